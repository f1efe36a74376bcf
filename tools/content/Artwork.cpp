// The game's artwork, drawn by code: every tile, glyph and the title picture.
#include "Artwork.h"

#include "Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace rk::art {

namespace {

constexpr float Pi = 3.14159265f;
constexpr int T = 24; // a cell image is T x T pixels

// Light falls from the upper left onto every round thing in the cave.
constexpr float LightX = -0.55f, LightY = -0.65f, LightZ = 0.52f;

// The palette, shared by all images so that the cave reads as one place.
const Rgb Black = Hex(0x000000);
const Rgb White = Hex(0xffffff);
// Dirt is kept darker than the brick wall and the wall's mortar light, so the
// two stay apart by brightness alone, also to eyes that cannot tell red from
// green.
const Rgb DirtDark = Hex(0x3e2410);
const Rgb DirtMid = Hex(0x68401e);
const Rgb DirtLight = Hex(0x936233);
const Rgb SteelDark = Hex(0x262c36);
const Rgb SteelMid = Hex(0x58657a);
const Rgb SteelLight = Hex(0xa9b6c8);
const Rgb Mortar = Hex(0xb4ab9c);
const Rgb Brick = Hex(0xb65a36);
const Rgb StoneDark = Hex(0x3c3a3e);
const Rgb Stone = Hex(0x8d8a86);
const Rgb GemDeep = Hex(0x08463e);
const Rgb GemDark = Hex(0x13806c);
const Rgb GemMid = Hex(0x35d0ac);
const Rgb GemLight = Hex(0xb6fff0);
const Rgb BombBody = Hex(0x30334a);
const Rgb Fuse = Hex(0xc8b48a);
const Rgb Spark = Hex(0xfff2a0);
const Rgb Flame = Hex(0xff9a1e);
const Rgb Ember = Hex(0xd23212);
const Rgb Helmet = Hex(0xf2c12e);
const Rgb HelmetDark = Hex(0xa8740e);
const Rgb Skin = Hex(0xf0b890);
const Rgb SkinDark = Hex(0xc07c58);
const Rgb Shirt = Hex(0x3b6fd8);
const Rgb ShirtDark = Hex(0x22428c);
const Rgb Trousers = Hex(0x2c3452);
const Rgb Boot = Hex(0x6a3a1a);
const Rgb Belt = Hex(0x4a2a10);
const Rgb MonsterBody = Hex(0xb03ad0);
const Rgb MonsterDark = Hex(0x4a0c6a);
const Rgb Gold = Hex(0xffe27a);
const Rgb GoldDark = Hex(0xb8741a);

// A blank cell image.
Canvas Tile() {
    return Canvas(T, T);
}

// Diffuse and specular light on a sphere point with normal (nx, ny, nz).
float Lambert(float nx, float ny, float nz) {
    return std::max(0.f, nx * LightX + ny * LightY + nz * LightZ);
}

float Specular(float nx, float ny, float nz, float power) {
    // Reflection of the light about the normal, seen from straight ahead.
    const float d = nx * LightX + ny * LightY + nz * LightZ;
    const float rz = 2 * d * nz - LightZ;
    return std::pow(std::max(0.f, rz), power);
}

// A soft, seamlessly tiling grain: the 3 x 3 average of the pixel noise,
// wrapped around the cell so neighbouring tiles meet without seams.
float TiledGrain(int x, int y, int seed) {
    float sum = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            sum += Noise((x + i + T) % T, (y + j + T) % T, seed);
    return sum / 9.f;
}

// A four-pointed twinkle of the given arm length.
void Twinkle(Canvas& c, int x, int y, int arm, Rgb col) {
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

// ---- Dirt ----

// Packed earth with a few pebbles; `keep` is the share of it left while it is
// being dug away (1 whole, 0 gone), crumbling from the top.
Canvas DrawDirt(float keep) {
    Canvas c = Tile();
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float g = TiledGrain(x, y, 11);
            const float fine = Noise(x, y, 12);
            Rgb col = g < 0.45f ? Mix(DirtDark, DirtMid, (g - 0.3f) / 0.15f)
                                : Mix(DirtMid, DirtLight, (g - 0.45f) / 0.25f);
            if (fine > 0.93f) col = Scale(col, 1.25f);
            if (fine < 0.06f) col = Scale(col, 0.7f);
            c.Set(x, y, col);
        }
    struct Pebble {
        float X, Y, Rx, Ry;
    };
    const std::array<Pebble, 4> pebbles{
        {{5, 6, 2.2f, 1.6f}, {16.5f, 4, 1.6f, 1.2f}, {13, 14, 2.6f, 1.8f}, {4.5f, 19, 1.5f, 1.2f}}};
    for (const Pebble& p : pebbles)
        for (int y = int(p.Y - p.Ry - 1); y <= int(p.Y + p.Ry + 1); ++y)
            for (int x = int(p.X - p.Rx - 1); x <= int(p.X + p.Rx + 1); ++x) {
                const float u = (x + 0.5f - p.X) / p.Rx, v = (y + 0.5f - p.Y) / p.Ry;
                if (u * u + v * v > 1) continue;
                const float l = 0.55f + 0.6f * std::max(0.f, -u * 0.6f - v * 0.8f);
                c.Set(x, y, Scale(Hex(0x8a7a66), l));
            }
    if (keep >= 1) return c;
    // Crumbling: the earth breaks into clods that shrink and sink to the floor.
    Canvas out = Tile();
    const int sink = int(std::lround((1.f - keep) * 7.f));
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float chunk = SmoothNoise(float(x), float(y), 2.5f, 13);
            if (chunk < 0.2f + 0.75f * (1.f - keep)) continue;
            const int ty =
                std::min(T - 1, y + sink + int(4.f * (1.f - keep) * Noise(x / 3, 0, 14)));
            out.Set(x, ty, Scale(c.Get(x, y), 0.55f + 0.45f * keep));
        }
    return out;
}

// ---- Walls ----

Canvas DrawSteelWall() {
    Canvas c = Tile();
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float brushed = Noise(x, 0, 21) * 0.5f + Noise(x, y, 22) * 0.5f;
            Rgb col = Scale(SteelMid, 0.9f + 0.2f * brushed);
            if (x < 2 || y < 2) col = SteelLight;
            if (x >= T - 2 || y >= T - 2) col = SteelDark;
            if ((x == 0 && y == T - 1) || (x == T - 1 && y == 0)) col = SteelMid;
            if ((x < 2 && y >= T - 2 + (x == 1 ? 0 : 1)) ||
                (y < 2 && x >= T - 2 + (y == 1 ? 0 : 1)))
                col = SteelMid;
            c.Set(x, y, col);
        }
    // A darker seam inside the bevel frames the plate.
    for (int k = 3; k < T - 3; ++k) {
        c.Set(k, 3, Scale(SteelMid, 0.75f));
        c.Set(3, k, Scale(SteelMid, 0.75f));
        c.Set(k, T - 4, Scale(SteelMid, 1.18f));
        c.Set(T - 4, k, Scale(SteelMid, 1.18f));
    }
    for (int rx : {6, 17})
        for (int ry : {6, 17}) {
            c.Set(rx, ry, SteelLight);
            c.Set(rx + 1, ry, Scale(SteelLight, 0.85f));
            c.Set(rx, ry + 1, Scale(SteelLight, 0.85f));
            c.Set(rx + 1, ry + 1, SteelDark);
            c.Set(rx + 2, ry + 1, Scale(SteelDark, 1.3f));
            c.Set(rx + 1, ry + 2, Scale(SteelDark, 1.3f));
        }
    return c;
}

Canvas DrawBrickWall() {
    Canvas c = Tile();
    c.FillRect(0, 0, T, T, Mortar);
    for (int row = 0; row < 4; ++row) {
        const int y0 = row * 6;
        const int shift = (row % 2) * 6;
        for (int b = -1; b < 2; ++b) {
            const int x0 = b * 12 + shift;
            const float tint = 0.82f + 0.3f * Noise(b + 7, row, 31);
            for (int y = y0; y < y0 + 5; ++y)
                for (int x = x0; x < x0 + 11; ++x) {
                    if (x < 0 || x >= T) continue;
                    Rgb col = Scale(Brick, tint * (0.9f + 0.2f * Noise(x, y, 32)));
                    if (y == y0) col = Scale(col, 1.3f);
                    if (y == y0 + 4 || x == x0 + 10) col = Scale(col, 0.68f);
                    c.Set(x, y, col);
                }
        }
    }
    return c;
}

// ---- Round things ----

// A boulder turned by `turn` radians: the light stays, the markings turn with
// the stone, which is drawn with a four-fold pattern so a quarter turn brings
// it back to rest.
Canvas DrawBoulder(float turn) {
    Canvas c = Tile();
    const float cx = 11.5f, cy = 12.f;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float ang = std::atan2(dy, dx);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float rim =
                10.4f + 0.7f * std::cos(4 * (ang - turn)) + 0.3f * std::cos(8 * (ang - turn) + 1.f);
            if (r > rim) continue;
            const float nx = dx / rim, ny = dy / rim;
            const float nz = std::sqrt(std::max(0.f, 1 - nx * nx - ny * ny));
            float shade = 0.28f + 0.9f * Lambert(nx, ny, nz);
            // Pits and flecks, repeated every quarter turn.
            for (int k = 0; k < 4; ++k) {
                const float a = turn + k * Pi / 2;
                const float px = cx + 5.8f * std::cos(a + 0.35f),
                            py = cy + 5.8f * std::sin(a + 0.35f);
                const float d1 = std::hypot(x + 0.5f - px, y + 0.5f - py);
                if (d1 < 1.7f)
                    shade *= 0.62f;
                else if (d1 < 2.4f)
                    shade *= 1.08f;
                const float qx = cx + 2.6f * std::cos(a + 1.2f),
                            qy = cy + 2.6f * std::sin(a + 1.2f);
                if (std::hypot(x + 0.5f - qx, y + 0.5f - qy) < 0.9f) shade *= 0.75f;
            }
            shade *= 0.92f + 0.16f * Noise(x, y, 41);
            Rgb col = Mix(StoneDark, Stone, std::min(1.f, shade));
            if (shade > 1) col = Scale(col, shade);
            col = Mix(col, White, 0.35f * Specular(nx, ny, nz, 18));
            if (r > rim - 1.f) col = Scale(col, 0.7f);
            c.Set(x, y, col);
        }
    return c;
}

// A cut gem at centre (ox + 12 * scale, ...), turned about its upright axis by
// `turn` radians; eight facets, so an eighth of a turn brings it back to rest.
void DrawGemAt(Canvas& c, float ox, float oy, float scale, float turn) {
    const float cx = ox + 12.f * scale;
    const float tableY = oy + 3.5f * scale, girdleY = oy + 9.f * scale, tipY = oy + 21.5f * scale;
    const float tableR = 5.5f * scale, girdleR = 10.f * scale;
    const float xs[] = {cx - tableR, cx + tableR, cx + girdleR, cx, cx - girdleR};
    const float ys[] = {tableY, tableY, girdleY, tipY, girdleY};
    const float facet = 2 * Pi / 8;
    for (int y = int(tableY) - 1; y <= int(tipY) + 1; ++y)
        for (int x = int(cx - girdleR) - 1; x <= int(cx + girdleR) + 1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (!InsidePolygon(xs, ys, 5, px, py)) continue;
            const bool crown = py < girdleY;
            const float radius =
                crown ? tableR + (girdleR - tableR) * (py - tableY) / (girdleY - tableY)
                      : girdleR * (tipY - py) / (tipY - girdleY);
            const float s = std::clamp((px - cx) / std::max(radius, 0.5f), -1.f, 1.f);
            const float a = std::asin(s);
            const float rel = a - turn;
            const float idx = std::floor(rel / facet);
            const float normalAngle = turn + (idx + 0.5f) * facet;
            const float edge = rel / facet - idx;
            // Facet normal: sideways by its angle, tilted up on the crown and
            // down on the pavilion.
            const float nx = std::sin(normalAngle) * 0.8f;
            const float ny = crown ? -0.55f : 0.5f;
            const float nz = std::cos(normalAngle) * 0.8f;
            float l = Lambert(nx, ny, nz) * 1.6f;
            Rgb col = crown ? Mix(GemDark, GemLight, std::min(1.f, l * 0.9f + 0.15f))
                            : Mix(GemDeep, GemMid, std::min(1.f, l * 1.2f + 0.1f));
            if (crown && py < tableY + 2.2f * scale && std::abs(px - cx) < tableR - 1.2f * scale)
                col = Mix(GemMid, GemLight, 0.7f);
            if (edge < 0.12f || edge > 0.88f) col = Scale(col, crown ? 1.25f : 1.35f);
            if (std::abs(py - girdleY) < 0.6f) col = Mix(col, GemLight, 0.45f);
            c.Set(x, y, col);
        }
}

Canvas DrawGem(float turn) {
    Canvas c = Tile();
    DrawGemAt(c, 0, 0, 1.f, turn);
    // The glint moves across the table as the gem turns.
    const int gx = 8 + int(std::lround(4.f * std::sin(turn * 4.f)));
    Twinkle(c, gx, 5, 2, GemLight);
    return c;
}

// A gem being picked up: it shrinks into a burst of light.
Canvas DrawGemTaken(int frame) {
    Canvas c = Tile();
    if (frame == 1) {
        DrawGemAt(c, 3.f, 4.f, 0.75f, 0.2f);
        Twinkle(c, 12, 12, 5, GemLight);
        Twinkle(c, 4, 5, 2, GemLight);
        Twinkle(c, 20, 18, 2, GemLight);
    } else {
        Twinkle(c, 12, 12, 8, GemLight);
        Twinkle(c, 5, 4, 2, GemLight);
        Twinkle(c, 19, 5, 3, GemLight);
        Twinkle(c, 4, 19, 3, GemLight);
        Twinkle(c, 20, 20, 2, GemLight);
    }
    return c;
}

// ---- Bomb ----

// The bomb with its fuse burnt down to `fuse` (1 whole, 0 gone); `glow` heats
// the shell red (a lit bomb about to go off), `spark` draws the burning tip,
// larger with `flicker`.
Canvas DrawBomb(float fuse, float glow, bool spark, int flicker) {
    Canvas c = Tile();
    const float cx = 11.f, cy = 13.5f, r = 8.8f;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
            const float d2 = dx * dx + dy * dy;
            if (d2 > 1) continue;
            const float nz = std::sqrt(1 - d2);
            const float l = 0.3f + 0.9f * Lambert(dx, dy, nz);
            Rgb col = Scale(BombBody, l);
            // The heat glows through the shell from its core, as in iron in a
            // forge: dull red at the rim, orange at the heart.
            const Rgb heat = Mix(Hex(0xb82010), Hex(0xffa040), nz * nz);
            col = Mix(col, heat, glow * (0.55f + 0.4f * nz));
            col = Mix(col, White, 0.75f * Specular(dx, dy, nz, 24));
            c.Set(x, y, col);
        }
    // The brass neck that holds the fuse.
    for (int y = 3; y < 6; ++y)
        for (int x = 14; x < 18; ++x)
            c.Set(x, y + (x - 14) / 3,
                  Scale(Hex(0xc09a4a), x == 14 ? 1.25f : (y == 5 ? 0.7f : 1.f)));
    // The fuse curls up and to the right from the neck.
    const std::array<std::array<int, 2>, 7> path{
        {{17, 3}, {18, 2}, {19, 2}, {20, 1}, {21, 1}, {22, 2}, {22, 3}}};
    const int len = int(std::lround(fuse * path.size()));
    for (int k = 0; k < len; ++k)
        c.Set(path[k][0], path[k][1], Scale(Fuse, k % 2 ? 0.8f : 1.f));
    if (spark) {
        const auto& tip = path[std::max(0, len - 1)];
        Twinkle(c, tip[0], tip[1], 2 + flicker, Flame);
        c.Add(tip[0] - 1, tip[1] + 1, Spark, 0.6f);
        // Sparks thrown off the burning tip, in a new place each frame.
        const int flyX[] = {-3, 3, -2, 2}, flyY[] = {2, 3, 4, 1};
        for (int k = 0; k < 2; ++k) {
            const int i = (flicker + 2 * k) % 4;
            c.Set(tip[0] + flyX[i], tip[1] + flyY[i], Spark);
        }
    }
    return c;
}

// ---- Blast ----

// Four frames of an explosion: a white flash and then a fireball, both filling
// the whole cell so that the nine cells of a blast merge into one; then fire
// breaking up, and smoke with embers.
Canvas DrawBlast(int frame) {
    Canvas c = Tile();
    const float radius[] = {0, 21.f, 23.f, 15.f, 17.f};
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float dx = x + 0.5f - 12.f, dy = y + 0.5f - 12.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The flames lick inwards but never darken the cell's edge, where
            // it meets the neighbouring blast.
            const float edge = std::min({x + 0.5f, y + 0.5f, T - x - 0.5f, T - y - 0.5f});
            const float lick = std::min(1.f, edge / 4.f);
            const float wobble = 2.2f * lick * SmoothNoise(float(x), float(y), 4.f, 50 + frame);
            const float t = (d + wobble) / radius[frame];
            if (frame == 1) {
                c.Set(x, y,
                      t < 0.5f ? Mix(White, Spark, t / 0.5f)
                               : Mix(Spark, Flame, 0.7f * (t - 0.5f) / 0.5f));
            } else if (frame < 4) {
                if (t > 1.f) continue;
                Rgb col;
                if (t < 0.3f)
                    col = Mix(White, Spark, t / 0.3f);
                else if (t < 0.65f)
                    col = Mix(Spark, Flame, (t - 0.3f) / 0.35f);
                else
                    col = Mix(Flame, Ember, (t - 0.65f) / 0.35f);
                if (frame == 3)
                    col = Mix(col, Ember, 0.25f * SmoothNoise(float(x), float(y), 3.f, 57));
                c.Set(x, y, col);
            } else {
                const float smoke = SmoothNoise(float(x), float(y), 3.f, 58);
                if (t > 1.f || smoke < 0.35f) continue;
                Rgb col = Mix(Hex(0x301818), Hex(0x6a4a44), smoke);
                if (Noise(x, y, 59) > 0.93f) col = Flame;
                c.Set(x, y, col);
            }
        }
    return c;
}

// ---- Exit ----

// A door in a steel frame; open, it is full of light.
Canvas DrawExit(bool open) {
    Canvas c = DrawSteelWall();
    // The arch: a rectangle with a round top.
    auto inArch = [](int x, int y) {
        const float px = x + 0.5f, py = y + 0.5f;
        if (px < 5 || px > 19 || py > 21) return false;
        if (py >= 11) return true;
        return std::hypot(px - 12.f, py - 11.f) <= 7.f;
    };
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            if (!inArch(x, y)) {
                // A dark rim just outside the arch.
                for (int k = 0; k < 4; ++k)
                    if (inArch(x + (k == 0) - (k == 1), y + (k == 2) - (k == 3)))
                        c.Set(x, y, SteelDark);
                continue;
            }
            if (open) {
                const float d = std::hypot(x + 0.5f - 12.f, (y + 0.5f - 13.f) * 0.8f) / 9.f;
                Rgb col = d < 0.35f ? Mix(White, Spark, d / 0.35f)
                                    : Mix(Spark, Hex(0xffb640), (d - 0.35f) / 0.65f);
                c.Set(x, y, col);
            } else {
                Rgb col = Hex(0x3a2c22);
                if (x % 4 == 1) col = Hex(0x24190f);
                if (y == 14 || y == 15) col = Hex(0x707a88);
                if (y == 14) col = Hex(0x9aa6b6);
                c.Set(x, y, col);
            }
        }
    if (open) {
        Twinkle(c, 9, 9, 2, White);
        Twinkle(c, 15, 17, 2, White);
    } else {
        c.Set(16, 17, Hex(0xf2c12e));
        c.Set(16, 18, Hex(0xa8740e));
    }
    return c;
}

// ---- The player: a miner in a lamp helmet ----

enum class Facing { Front, Back, Right };

// One figure of the miner. `step` picks the pose of the legs and arms: 0
// standing, 1 and 3 striding (opposite legs), 2 legs passing.
Canvas DrawMiner(Facing facing, int step) {
    Canvas c = Tile();
    const int bob = (step == 1 || step == 3) ? 1 : 0; // the body dips on a stride
    const int top = 1 + bob;
    if (facing != Facing::Right) {
        // Helmet: a dome with a brim.
        for (int y = top; y < top + 5; ++y)
            for (int x = 6; x < 18; ++x) {
                const float u = (x + 0.5f - 12.f) / 6.f, v = (y + 0.5f - (top + 5.f)) / 5.f;
                if (u * u + v * v > 1) continue;
                c.Set(x, y,
                      Mix(HelmetDark, Helmet, std::clamp(0.9f - u * 0.5f - v * 0.3f, 0.f, 1.f)));
            }
        for (int x = 5; x < 19; ++x)
            c.Set(x, top + 5, x < 7 ? Helmet : HelmetDark);
        if (facing == Facing::Front) {
            c.FillRect(11, top + 1, 3, 3, Hex(0xfff4c0));
            c.Set(11, top + 1, White);
            // Face.
            c.FillRect(8, top + 6, 8, 5, Skin);
            c.FillRect(8, top + 10, 8, 1, SkinDark);
            c.Set(10, top + 8, Hex(0x1a1020));
            c.Set(13, top + 8, Hex(0x1a1020));
            c.Set(11, top + 9, SkinDark);
            c.Set(12, top + 9, SkinDark);
        } else {
            c.FillRect(8, top + 6, 8, 4, Hex(0x5a3418)); // hair under the helmet
            c.FillRect(9, top + 10, 6, 1, SkinDark);     // neck
            c.Set(11, top + 2, HelmetDark);
            c.Set(12, top + 2, HelmetDark);
        }
        // Body with braces, arms at the sides swinging with the stride.
        const int by = top + 11;
        c.FillRect(7, by, 10, 6, Shirt);
        c.FillRect(7, by, 1, 6, ShirtDark);
        c.FillRect(16, by, 1, 6, ShirtDark);
        if (facing == Facing::Front) {
            c.FillRect(9, by, 1, 6, Belt);
            c.FillRect(14, by, 1, 6, Belt);
        } else {
            c.FillRect(9, by + 1, 6, 4, Hex(0x7a5a2a)); // the rucksack
            c.FillRect(9, by + 1, 6, 1, Hex(0x9a7a44));
        }
        const int swingL = step == 1 ? -1 : (step == 3 ? 1 : 0);
        c.FillRect(5, by + 1 + swingL, 2, 5, Shirt);
        c.FillRect(17, by + 1 - swingL, 2, 5, Shirt);
        c.FillRect(5, by + 6 + swingL, 2, 1, Skin);
        c.FillRect(17, by + 6 - swingL, 2, 1, Skin);
        c.FillRect(7, by + 6, 10, 1, Belt);
        c.Set(12, by + 6, Gold);
        // Legs: a lifted leg is shorter and its boot higher.
        const int ly = by + 7;
        const int liftL = step == 1 ? 2 : 0, liftR = step == 3 ? 2 : 0;
        const int legEnd = 22;
        c.FillRect(8, ly, 3, legEnd - ly - liftL, Trousers);
        c.FillRect(13, ly, 3, legEnd - ly - liftR, Trousers);
        c.FillRect(7, legEnd - liftL, 4, 2, Boot);
        c.FillRect(13, legEnd - liftR, 4, 2, Boot);
        return c;
    }
    // Seen from the side, walking to the right.
    for (int y = top; y < top + 5; ++y)
        for (int x = 6; x < 18; ++x) {
            const float u = (x + 0.5f - 11.5f) / 5.5f, v = (y + 0.5f - (top + 5.f)) / 5.f;
            if (u * u + v * v > 1) continue;
            c.Set(x, y, Mix(HelmetDark, Helmet, std::clamp(0.9f - u * 0.3f - v * 0.3f, 0.f, 1.f)));
        }
    for (int x = 6; x < 19; ++x)
        c.Set(x, top + 5, HelmetDark);
    c.FillRect(16, top + 2, 2, 3, Hex(0xfff4c0)); // the lamp
    c.Add(19, top + 3, Spark, 0.6f);
    c.Add(20, top + 3, Spark, 0.3f);
    c.FillRect(9, top + 6, 7, 5, Skin);
    c.FillRect(8, top + 6, 2, 4, Hex(0x5a3418));
    c.Set(16, top + 8, Skin); // nose
    c.Set(14, top + 7, Hex(0x1a1020));
    c.FillRect(10, top + 10, 5, 1, SkinDark);
    const int by = top + 11;
    c.FillRect(8, by, 8, 6, Shirt);
    c.FillRect(8, by, 1, 6, ShirtDark);
    c.FillRect(6, by + 1, 2, 4, Hex(0x7a5a2a)); // rucksack on the back
    c.FillRect(8, by + 6, 8, 1, Belt);
    // The arm swings against the leading leg.
    const int armX[] = {12, 14, 12, 10};
    c.FillRect(armX[step], by + 1, 2, 4, ShirtDark);
    c.FillRect(armX[step], by + 5, 2, 1, Skin);
    const int ly = by + 7;
    // Where each foot lands, relative to the hips, and how high it is lifted,
    // for the four poses: feet apart, passing, apart the other way, passing.
    const int frontX[] = {-1, 4, 1, -3}, backX[] = {1, -3, 0, 4};
    const int frontLift[] = {0, 0, 1, 0}, backLift[] = {1, 0, 0, 0};
    for (int leg = 0; leg < 2; ++leg) {
        const int foot = leg == 0 ? backX[step] : frontX[step];
        const int lift = leg == 0 ? backLift[step] : frontLift[step];
        const Rgb trousers = leg == 0 ? Scale(Trousers, 0.7f) : Trousers;
        const Rgb boot = leg == 0 ? Scale(Boot, 0.7f) : Boot;
        const int footY = 22 - lift;
        for (int y = ly; y < footY; ++y) {
            const int x = 11 + foot * (y - ly) / std::max(1, footY - 1 - ly);
            c.FillRect(x, y, 2, 1, trousers);
        }
        c.FillRect(10 + foot, footY, 4, 2, boot);
    }
    return c;
}

// The miner leaving through the exit: `fade` 1 half gone, 2 nearly gone.
Canvas DrawMinerLeaving(int fade) {
    Canvas base = DrawMiner(Facing::Front, 0);
    Canvas c = Tile();
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const Rgb p = base.Get(x, y);
            if (p.R + p.G + p.B == 0) continue;
            if (fade == 1) {
                // Thinning out into light, keeping the shape.
                if (Noise(x, y, 70) < 0.3f) continue;
                c.Set(x, y, Mix(p, Spark, 0.45f));
            } else if (Noise(x, y, 71) > 0.72f) {
                c.Set(x, y, Mix(p, White, 0.7f));
            }
        }
    if (fade == 1) {
        Twinkle(c, 4, 8, 2, Spark);
        Twinkle(c, 20, 14, 2, Spark);
    } else {
        Twinkle(c, 12, 10, 4, Spark);
        Twinkle(c, 6, 16, 2, Spark);
        Twinkle(c, 18, 4, 2, Spark);
    }
    return c;
}

// ---- The monster: a bristly cave lurker with big eyes ----

// `lookX`, `lookY` move the pupils (-1..1); `pulse` breathes the bristles.
Canvas DrawMonster(int lookX, int lookY, float pulse, float squash) {
    Canvas c = Tile();
    const float cx = 12.f, cy = 12.5f;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) / (1.f - squash);
            const float a = std::atan2(dy, dx);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float rim = 8.6f + 1.6f * std::pow(std::abs(std::sin(5 * a + pulse)), 3.f);
            if (r > rim) continue;
            const float nx = dx / 10.f, ny = dy / 10.f;
            const float nz = std::sqrt(std::max(0.f, 1 - nx * nx - ny * ny));
            const float l = 0.35f + 0.85f * Lambert(nx, ny, nz);
            Rgb col = Mix(MonsterDark, MonsterBody, std::min(1.f, l));
            if (r > rim - 1.2f) col = Scale(col, 0.65f);
            c.Set(x, y, col);
        }
    // Eyes: two white ovals; pupils look where it goes.
    for (int side = -1; side <= 1; side += 2) {
        const float ex = cx + side * 3.6f, ey = cy - 2.f;
        for (int y = int(ey - 4); y <= int(ey + 4); ++y)
            for (int x = int(ex - 3); x <= int(ex + 3); ++x) {
                const float u = (x + 0.5f - ex) / 2.7f, v = (y + 0.5f - ey) / 3.3f;
                if (u * u + v * v <= 1) c.Set(x, y, u < -0.3f && v < -0.3f ? White : Hex(0xe8e4f0));
            }
        const int px = int(std::floor(ex)) - 1 + lookX, py = int(std::floor(ey)) - 1 + lookY;
        c.FillRect(px, py, 2, 2, Hex(0x160a1c));
    }
    // A jagged mouth.
    const int my = int(cy + 4.5f);
    for (int x = 8; x <= 15; ++x)
        c.Set(x, my + ((x % 2) ? 0 : 1), Hex(0x1a0622));
    c.Set(9, my + 2, White);
    c.Set(14, my + 2, White);
    return c;
}

// ---- Glyphs ----

// The digits 0 to 9 in a 5 x 7 pixel font, drawn twice as large.
constexpr std::array<std::array<std::string_view, 7>, 10> DigitFont{{
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "..##.", ".#...", "#....", "#####"},
    {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
}};

// A digit in gold with a dark outline on black, 16 x 16.
Canvas DrawDigit(int d) {
    Canvas c(16, 16);
    auto on = [d](int x, int y) {
        // (x, y) in the 10 x 14 doubled glyph placed at (3, 1).
        const int gx = (x - 3), gy = (y - 1);
        if (gx < 0 || gy < 0 || gx >= 10 || gy >= 14) return false;
        return DigitFont[d][gy / 2][gx / 2] == '#';
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (on(x, y)) {
                c.Set(x, y, Mix(Gold, GoldDark, (y - 1) / 14.f));
                if (!on(x, y - 1)) c.Set(x, y, Mix(White, Gold, 0.3f));
            } else if (on(x - 1, y - 1)) {
                c.Set(x, y, Hex(0x3a2008));
            }
        }
    return c;
}

// The counter's icon: a small gem.
Canvas DrawCounterIcon() {
    Canvas c(16, 16);
    DrawGemAt(c, 0.5f, 0.5f, 0.63f, 0.f);
    c.Set(5, 4, White);
    return c;
}

// ---- The sheet ----

void Put(Canvas& sheet, const Canvas& tile, int x, int y, bool mirror = false) {
    sheet.Blit(tile, 0, 0, tile.Width(), tile.Height(), x, y, mirror);
}

Canvas BuildSheet() {
    Canvas s(360, 240);
    // Row 0: empty (black) and the four blast frames.
    for (int k = 1; k <= 4; ++k)
        Put(s, DrawBlast(k), 24 * k, 0);
    // Row 24: dirt, dirt being dug, steel wall, wall.
    Put(s, DrawDirt(1.f), 0, 24);
    Put(s, DrawDirt(0.6f), 24, 24);
    Put(s, DrawDirt(0.25f), 48, 24);
    Put(s, DrawSteelWall(), 72, 24);
    Put(s, DrawBrickWall(), 96, 24);
    // Row 48: gem, gem being taken, the gem turning.
    const float eighth = 2 * Pi / 8;
    Put(s, DrawGem(0), 0, 48);
    Put(s, DrawGemTaken(1), 24, 48);
    Put(s, DrawGemTaken(2), 48, 48);
    for (int k = 1; k <= 3; ++k)
        Put(s, DrawGem(eighth * k / 4.f), 48 + 24 * k, 48);
    // Row 72: boulder and its quarter turn (rolling right turns it clockwise),
    // then the closed and the open exit.
    const float quarter = Pi / 2;
    Put(s, DrawBoulder(0), 0, 72);
    for (int k = 1; k <= 3; ++k)
        Put(s, DrawBoulder(quarter * k / 4.f), 24 * k, 72);
    Put(s, DrawExit(false), 96, 72);
    Put(s, DrawExit(true), 120, 72);
    // Row 96: the bomb at rest, then the frames of its burning fuse. A lit
    // bomb shows 96, 72, 24, 48 in turn; a falling one flickers 24, 48.
    // The two frames a falling bomb shares with the lit one only spark, with
    // a cold shell, so that a falling bomb does not look about to go off; the
    // lit bomb's first two frames glow red hot.
    Put(s, DrawBomb(1.f, 0.f, false, 0), 0, 96);
    Put(s, DrawBomb(0.55f, 0.f, true, 0), 24, 96);
    Put(s, DrawBomb(0.55f, 0.f, true, 2), 48, 96);
    Put(s, DrawBomb(0.7f, 1.f, true, 2), 72, 96);
    Put(s, DrawBomb(0.85f, 0.9f, true, 1), 96, 96);
    // Row 120: the miner walking down, at rest, walking up, leaving.
    Put(s, DrawMiner(Facing::Front, 1), 0, 120);
    Put(s, DrawMiner(Facing::Front, 2), 24, 120);
    Put(s, DrawMiner(Facing::Front, 3), 48, 120);
    Put(s, DrawMiner(Facing::Front, 0), 72, 120);
    Put(s, DrawMiner(Facing::Back, 2), 96, 120);
    Put(s, DrawMiner(Facing::Back, 1), 120, 120);
    Put(s, DrawMiner(Facing::Back, 3), 144, 120);
    Put(s, DrawMinerLeaving(1), 168, 120);
    // Row 144: walking right, then the same mirrored, walking left, in the
    // order the left walk shows them (168, 144, 120, 96).
    for (int k = 0; k < 4; ++k) {
        const Canvas walk = DrawMiner(Facing::Right, (k + 1) % 4);
        Put(s, walk, 24 * k, 144);
        Put(s, walk, 168 - 24 * k, 144, true);
    }
    // Row 168: the monster looking down, at rest, down again, right, left,
    // up twice; and the miner nearly gone.
    Put(s, DrawMonster(0, 1, 0.f, 0.06f), 0, 168);
    Put(s, DrawMonster(0, 0, 0.6f, 0.f), 24, 168);
    Put(s, DrawMonster(0, 1, 1.2f, -0.04f), 48, 168);
    Put(s, DrawMonster(1, 0, 1.2f, 0.f), 72, 168);
    Put(s, DrawMonster(-1, 0, 1.2f, 0.f), 96, 168);
    Put(s, DrawMonster(0, -1, 0.f, -0.04f), 120, 168);
    Put(s, DrawMonster(0, -1, 1.2f, 0.06f), 144, 168);
    Put(s, DrawMinerLeaving(2), 168, 168);
    // The glyph block: the icon, then the digits in reading order.
    Put(s, DrawCounterIcon(), 144, 0);
    for (int d = 0; d <= 9; ++d)
        Put(s, DrawDigit(d), 144 + 16 * ((d + 1) % 3), 16 * ((d + 1) / 3));
    return s;
}

// ---- The title ----

// Capital letters for the name, 5 x 7.
constexpr std::array<std::string_view, 7> LetterR{"####.", "#...#", "#...#", "####.",
                                                  "#.#..", "#..#.", "#...#"};
constexpr std::array<std::string_view, 7> LetterO{".###.", "#...#", "#...#", "#...#",
                                                  "#...#", "#...#", ".###."};
constexpr std::array<std::string_view, 7> LetterK{"#...#", "#..#.", "#.#..", "##...",
                                                  "#.#..", "#..#.", "#...#"};
constexpr std::array<std::string_view, 7> LetterA{".###.", "#...#", "#...#", "#####",
                                                  "#...#", "#...#", "#...#"};
constexpr std::array<std::string_view, 7> LetterD{"####.", "#...#", "#...#", "#...#",
                                                  "#...#", "#...#", "####."};
constexpr std::array<std::string_view, 7> LetterU{"#...#", "#...#", "#...#", "#...#",
                                                  "#...#", "#...#", ".###."};

// The invitation's letters, in the style of the counter's digits: 5 x 7 on an
// eight-row grid whose top row holds accents. Each glyph is as wide as its
// rows.
struct InviteGlyph {
    char32_t Letter;
    std::array<std::string_view, 8> Rows;
};
constexpr std::array<InviteGlyph, 13> InviteFont{{
    {U'K', {".....", "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {U'l', {"...", "##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {U'i', {"...", ".#.", "...", "##.", ".#.", ".#.", ".#.", "###"}},
    {U'k', {"....", "#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"}},
    {U'n', {".....", ".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {U'e', {".....", ".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {U'b', {".....", "#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."}},
    {U'o', {".....", ".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {U's', {".....", ".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    {U't', {"....", ".#..", ".#..", "###.", ".#..", ".#..", ".#..", "..##"}},
    {U'\u00e1', {"...#.", "..#..", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {U'v', {".....", ".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {U'u', {".....", ".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
}};

// What the title asks the player to do; the window's menu opens on either.
constexpr std::u32string_view Invitation = U"Klikni nebo stiskni kl\u00e1vesu";

constexpr const InviteGlyph* FindInviteGlyph(char32_t letter) {
    for (const InviteGlyph& g : InviteFont)
        if (g.Letter == letter) return &g;
    return nullptr;
}

constexpr bool InvitationFitsFont() {
    for (char32_t ch : Invitation)
        if (ch != U' ' && !FindInviteGlyph(ch)) return false;
    return true;
}
static_assert(InvitationFitsFont(), "every letter of the invitation needs a glyph");

// The invitation's width in font pixels: a gap of one between letters, three
// for a space.
constexpr int InvitationWidth() {
    int w = 0;
    for (char32_t ch : Invitation) {
        const InviteGlyph* g = FindInviteGlyph(ch);
        w += g ? int(g->Rows[0].size()) + 1 : 3;
    }
    return w - 1;
}

// The invitation on a plaque set into the bottom row of the title's frame.
// It keeps to that one row of cells, so the wipes between the title and a cave,
// which move whole rows of cells, carry it whole.
void DrawInvitation(Canvas& c) {
    constexpr int scale = 2, rowTop = 216;
    const int width = InvitationWidth() * scale;
    const int x0 = (360 - width) / 2, y0 = rowTop + 3;
    // The plaque: a dark recess with a bevel, lit from the upper left.
    const int px = x0 - 9, py = rowTop + 2, pw = width + 18, ph = T - 4;
    c.FillRect(px, py, pw, ph, Hex(0x120c08));
    c.FillRect(px, py, pw, 1, SteelDark);
    c.FillRect(px, py, 1, ph, SteelDark);
    c.FillRect(px, py + ph - 1, pw, 1, SteelLight);
    c.FillRect(px + pw - 1, py, 1, ph, SteelLight);
    // Which font pixel is set at picture pixel (x, y).
    std::vector<bool> on(std::size_t(width) * 8 * scale);
    int fx = 0;
    for (char32_t ch : Invitation) {
        const InviteGlyph* g = FindInviteGlyph(ch);
        if (!g) {
            fx += 3;
            continue;
        }
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < int(g->Rows[gy].size()); ++gx)
                if (g->Rows[gy][gx] == '#')
                    for (int j = 0; j < scale; ++j)
                        for (int i = 0; i < scale; ++i)
                            on[std::size_t(gy * scale + j) * width + (fx + gx) * scale + i] = true;
        fx += int(g->Rows[0].size()) + 1;
    }
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < 8 * scale && on[std::size_t(y) * width + x];
    };
    for (int y = 0; y < 8 * scale + 1; ++y)
        for (int x = 0; x < width + 1; ++x) {
            if (at(x, y)) {
                Rgb col = Mix(Gold, GoldDark, float(y) / (8 * scale));
                if (!at(x, y - 1)) col = Mix(White, Gold, 0.3f);
                c.Set(x0 + x, y0 + y, col);
            } else if (at(x - 1, y - 1)) {
                c.Set(x0 + x, y0 + y, Hex(0x3a2008));
            }
        }
}

Canvas BuildTitle(const Canvas& sheet) {
    Canvas c(360, 240);
    // The cave, 15 x 10 cells, drawn with the sheet's own tiles.
    constexpr std::array<std::string_view, 10> scene{
        "###############", "#_____________#", "#_____________#", "#_____________#",
        "#O.._*..O=*O..#", "#=.*_..._..._.#", "#._P_..O*__M_O#", "#.._OB*..B..E=#",
        "#.====..O.*O..#", "###############",
    };
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 15; ++col) {
            int sx = 0, sy = 0;
            switch (scene[row][col]) {
            case '#':
                sx = 72, sy = 24;
                break;
            case '=':
                sx = 96, sy = 24;
                break;
            case '.':
                sx = 0, sy = 24;
                break;
            case '*':
                sx = 0, sy = 48;
                break;
            case 'O':
                sx = 0, sy = 72;
                break;
            case 'E':
                sx = 120, sy = 72;
                break;
            case 'B':
                sx = 0, sy = 96;
                break;
            case 'P':
                sx = 72, sy = 120;
                break;
            case 'M':
                sx = 24, sy = 168;
                break;
            default:
                continue;
            }
            c.Blit(sheet, sx, sy, T, T, col * T, row * T);
        }
    // The cavern behind the name: a faint glow of the gems' colour.
    for (int y = 24; y < 96; ++y)
        for (int x = 24; x < 336; ++x) {
            const float d = std::hypot((x - 180.f) / 150.f, (y - 58.f) / 40.f);
            if (d < 1) c.Set(x, y, Mix(Hex(0x0c2a2a), Black, d));
        }
    // The name in solid gold letters, bevelled along their outline, with a
    // dark edge and a drop shadow so it stands out from the cave.
    const std::array<const std::array<std::string_view, 7>*, 7> name{
        &LetterR, &LetterO, &LetterK, &LetterK, &LetterA, &LetterD, &LetterU};
    const int size = 6, gap = 7, x0 = (360 - (7 * 5 * size + 6 * gap)) / 2, y0 = 34;
    auto on = [&](int x, int y) {
        const int rx = x - x0, ry = y - y0;
        if (rx < 0 || ry < 0 || ry >= 7 * size) return false;
        const int i = rx / (5 * size + gap), lx = rx % (5 * size + gap);
        if (i >= 7 || lx >= 5 * size) return false;
        return (*name[i])[ry / size][lx / size] == '#';
    };
    for (int y = y0 - 2; y < y0 + 7 * size + 5; ++y)
        for (int x = x0 - 2; x < 360 - x0 + 5; ++x) {
            if (on(x, y)) {
                Rgb col = Mix(Hex(0xfff0a0), Hex(0xd07a14), float(y - y0) / (7 * size));
                if (!on(x - 1, y) || !on(x, y - 1))
                    col = Mix(col, White, 0.6f);
                else if (!on(x + 1, y) || !on(x, y + 1))
                    col = Scale(col, 0.6f);
                else if (!on(x - 2, y) || !on(x, y - 2))
                    col = Mix(col, White, 0.25f);
                c.Set(x, y, col);
            } else if (on(x - 3, y - 3) || on(x - 2, y - 2)) {
                c.Set(x, y, Hex(0x1a0c04));
            } else if (on(x - 1, y) || on(x + 1, y) || on(x, y - 1) || on(x, y + 1) ||
                       on(x - 1, y - 1)) {
                c.Set(x, y, Hex(0x3a1c06));
            }
        }
    // Sparkles on the lettering.
    for (auto [x, y] : std::array<std::array<int, 2>, 4>{
             {{x0 + 2, y0 + 1}, {x0 + 150, y0 + 2}, {x0 + 260, y0 + 30}, {x0 + 95, y0 + 38}}})
        Twinkle(c, x, y, 3, Spark);
    DrawInvitation(c);
    return c;
}

} // namespace

Picture DrawTileSheet() {
    return BuildSheet().Result();
}

Picture DrawTitlePicture() {
    return BuildTitle(BuildSheet()).Result();
}

const std::vector<SheetImage>& HelpImages() {
    static const std::vector<SheetImage> images{
        {"empty", 0, 0},  {"dirt", 0, 24},         {"steel", 72, 24},   {"wall", 96, 24},
        {"exit", 96, 72}, {"exit-open", 120, 72},  {"boulder", 0, 72},  {"gem", 0, 48},
        {"bomb", 0, 96},  {"bomb-lit", 72, 96},    {"player", 72, 120}, {"monster", 24, 168},
        {"blast", 72, 0}, {"counter", 144, 0, 16},
    };
    return images;
}

} // namespace rk::art
