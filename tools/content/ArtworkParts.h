// The pieces of the game's artwork shared by its parts: the light, the
// palette, the shading helpers and the images each part draws.
#pragma once

#include "Presentation.h"
#include "Raster.h"

#include <cmath>

namespace rk::art {

constexpr float Pi = 3.14159265f;
constexpr int T = CellSize; // a cell image is T x T pixels

// Light falls from the upper left onto every round thing in the cave.
constexpr float LightX = -0.55f, LightY = -0.65f, LightZ = 0.52f;

// The palette, shared by all images so that the cave reads as one place.
inline const Rgb Black = Hex(0x000000);
inline const Rgb White = Hex(0xffffff);
// Dirt is kept darker than the brick wall and the wall's mortar light, so the
// two stay apart by brightness alone, also to eyes that cannot tell red from
// green.
inline const Rgb DirtDark = Hex(0x3e2410);
inline const Rgb DirtMid = Hex(0x68401e);
inline const Rgb DirtLight = Hex(0x936233);
inline const Rgb SteelDark = Hex(0x262c36);
inline const Rgb SteelMid = Hex(0x58657a);
inline const Rgb SteelLight = Hex(0xa9b6c8);
inline const Rgb Mortar = Hex(0xb4ab9c);
inline const Rgb Brick = Hex(0xb65a36);
inline const Rgb StoneDark = Hex(0x3c3a3e);
inline const Rgb Stone = Hex(0x8d8a86);
inline const Rgb GemDeep = Hex(0x08463e);
inline const Rgb GemDark = Hex(0x13806c);
inline const Rgb GemMid = Hex(0x35d0ac);
inline const Rgb GemLight = Hex(0xb6fff0);
inline const Rgb BombBody = Hex(0x30334a);
inline const Rgb Fuse = Hex(0xc8b48a);
inline const Rgb Spark = Hex(0xfff2a0);
inline const Rgb Flame = Hex(0xff9a1e);
inline const Rgb Ember = Hex(0xd23212);
inline const Rgb Helmet = Hex(0xf2c12e);
inline const Rgb HelmetDark = Hex(0xa8740e);
inline const Rgb Skin = Hex(0xf0b890);
inline const Rgb SkinDark = Hex(0xc07c58);
inline const Rgb Shirt = Hex(0x3b6fd8);
inline const Rgb ShirtDark = Hex(0x22428c);
inline const Rgb Trousers = Hex(0x2c3452);
inline const Rgb Boot = Hex(0x6a3a1a);
inline const Rgb Belt = Hex(0x4a2a10);
inline const Rgb MonsterBody = Hex(0xb03ad0);
inline const Rgb MonsterDark = Hex(0x4a0c6a);
inline const Rgb Gold = Hex(0xffe27a);
inline const Rgb GoldDark = Hex(0xb8741a);

// A blank cell image.
inline Canvas Tile() {
    return Canvas(T, T);
}

// Diffuse and specular light on a sphere point with normal (nx, ny, nz).
inline float Lambert(float nx, float ny, float nz) {
    return std::max(0.f, nx * LightX + ny * LightY + nz * LightZ);
}

inline float Specular(float nx, float ny, float nz, float power) {
    // Reflection of the light about the normal, seen from straight ahead.
    const float d = nx * LightX + ny * LightY + nz * LightZ;
    const float rz = 2 * d * nz - LightZ;
    return std::pow(std::max(0.f, rz), power);
}

// A soft, seamlessly tiling grain: the 3 x 3 average of the pixel noise,
// wrapped around the cell so neighbouring tiles meet without seams.
inline float TiledGrain(int x, int y, int seed) {
    float sum = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            sum += Noise((x + i + T) % T, (y + j + T) % T, seed);
    return sum / 9.f;
}

// A four-pointed twinkle of the given arm length.
inline void Twinkle(Canvas& c, int x, int y, int arm, Rgb col) {
    c.Set(x, y, White);
    for (int k = 1; k <= arm; ++k) {
        const float a = 1.f - float(k) / (arm + 1);
        c.Add(x + k, y, col, a);
        c.Add(x - k, y, col, a);
        c.Add(x, y + k, col, a);
        c.Add(x, y - k, col, a);
    }
    if (arm >= 2) {
        c.Add(x + 1, y + 1, col, 0.3f);
        c.Add(x - 1, y - 1, col, 0.3f);
        c.Add(x + 1, y - 1, col, 0.3f);
        c.Add(x - 1, y + 1, col, 0.3f);
    }
}

// ---- The images, by subject ----

// Cave tiles (ArtTiles.cpp): dirt (`keep` the share left while it is dug
// away), the two walls, the blast frames 1 to 4 and the exit.
Canvas DrawDirt(float keep);
Canvas DrawSteelWall();
Canvas DrawBrickWall();
Canvas DrawBlast(int frame);
Canvas DrawExit(bool open);

// Round things (ArtThings.cpp): the boulder and the gem turned by `turn`
// radians, the gem being taken, and the bomb.
Canvas DrawBoulder(float turn);
void DrawGemAt(Canvas& c, float ox, float oy, float scale, float turn);
Canvas DrawGem(float turn);
Canvas DrawGemTaken(int frame);
Canvas DrawBomb(float fuse, float glow, bool spark, int flicker);

// Figures (ArtFigures.cpp): the miner and the monster.
enum class Facing { Front, Back, Right };
Canvas DrawMiner(Facing facing, int step);
Canvas DrawMinerLeaving(int fade);
Canvas DrawMonster(int lookX, int lookY, float pulse, float squash);

// The counter's glyphs (ArtGlyphs.cpp): a digit and the counter's icon, 16 x 16.
Canvas DrawDigit(int d);
Canvas DrawCounterIcon();

// The whole tile sheet, every image in its slot (ArtSheet.cpp).
Canvas BuildSheet();

} // namespace rk::art
