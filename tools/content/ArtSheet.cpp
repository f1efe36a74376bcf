// The tile sheet: every image of the artwork put into its slot, and the help pictures.
#include "ArtworkParts.h"

#include "Artwork.h"
#include "CaveText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace rk::art {

namespace {

void Put(Canvas& sheet, const Canvas& tile, int x, int y, bool mirror = false) {
    sheet.Blit(tile, 0, 0, tile.Width(), tile.Height(), x, y, mirror);
}

void Put(Canvas& sheet, const Canvas& tile, Slot slot, bool mirror = false) {
    const Rect place = SlotRect(slot);
    Put(sheet, tile, place.Left, place.Top, mirror);
}

// The slot `k` places after `first` (Slot::Blast1 + 2 is Slot::Blast3).
Slot Nth(Slot first, int k) {
    return static_cast<Slot>(static_cast<int>(first) + k);
}

} // namespace

Canvas BuildSheet() {
    using S = Slot;
    Canvas s(ScreenWidth, ScreenHeight);
    // The empty image stays black.
    for (int k = 0; k < 4; ++k)
        Put(s, DrawBlast(k + 1), Nth(S::Blast1, k));
    Put(s, DrawDirt(1.f), S::Dirt);
    Put(s, DrawDirt(0.6f), S::DirtDug1);
    Put(s, DrawDirt(0.25f), S::DirtDug2);
    Put(s, DrawSteelWall(), S::SteelWall);
    Put(s, DrawBrickWall(), S::Wall);
    // The gem, the gem being taken, the gem turning by eighths of a facet's turn.
    const float eighth = 2 * Pi / 8;
    Put(s, DrawGem(0), S::Gem);
    Put(s, DrawGemTaken(1), S::GemTaken1);
    Put(s, DrawGemTaken(2), S::GemTaken2);
    for (int k = 0; k < 3; ++k)
        Put(s, DrawGem(eighth * (k + 1) / 4.f), Nth(S::GemTurn1, k));
    // The boulder and its quarter turn (rolling right turns it clockwise).
    const float quarter = Pi / 2;
    Put(s, DrawBoulder(0), S::Boulder);
    for (int k = 0; k < 3; ++k)
        Put(s, DrawBoulder(quarter * (k + 1) / 4.f), Nth(S::BoulderTurn1, k));
    Put(s, DrawExit(false), S::ExitClosed);
    Put(s, DrawExit(true), S::ExitOpen);
    // The bomb at rest, then the frames of its burning fuse. A lit bomb shows
    // fuse frames 4, 3, 1, 2 in turn; a falling one flickers 1, 2. The two
    // frames a falling bomb shares with the lit one only spark, with a cold
    // shell, so that a falling bomb does not look about to go off; the lit
    // bomb's first two frames glow red hot.
    Put(s, DrawBomb(1.f, 0.f, false, 0), S::Bomb);
    Put(s, DrawBomb(0.55f, 0.f, true, 0), S::BombFuse1);
    Put(s, DrawBomb(0.55f, 0.f, true, 2), S::BombFuse2);
    Put(s, DrawBomb(0.7f, 1.f, true, 2), S::BombFuse3);
    Put(s, DrawBomb(0.85f, 0.9f, true, 1), S::BombFuse4);
    // The miner walking down, at rest, walking up, leaving.
    Put(s, DrawMiner(Facing::Front, 1), S::PlayerDown1);
    Put(s, DrawMiner(Facing::Front, 2), S::PlayerDown2);
    Put(s, DrawMiner(Facing::Front, 3), S::PlayerDown3);
    Put(s, DrawMiner(Facing::Front, 0), S::PlayerRest);
    Put(s, DrawMiner(Facing::Back, 2), S::PlayerUp1);
    Put(s, DrawMiner(Facing::Back, 1), S::PlayerUp2);
    Put(s, DrawMiner(Facing::Back, 3), S::PlayerUp3);
    Put(s, DrawMinerLeaving(1), S::PlayerLeaving1);
    // Walking right, and the same mirrored for walking left.
    for (int k = 0; k < 4; ++k) {
        const Canvas walk = DrawMiner(Facing::Right, (k + 1) % 4);
        Put(s, walk, Nth(S::PlayerRight1, k));
        Put(s, walk, Nth(S::PlayerLeft1, k), true);
    }
    // The monster looking down, at rest, down again, right, left, up twice;
    // and the miner nearly gone.
    Put(s, DrawMonster(0, 1, 0.f, 0.06f), S::MonsterDown1);
    Put(s, DrawMonster(0, 0, 0.6f, 0.f), S::MonsterRest);
    Put(s, DrawMonster(0, 1, 1.2f, -0.04f), S::MonsterDown2);
    Put(s, DrawMonster(1, 0, 1.2f, 0.f), S::MonsterRight);
    Put(s, DrawMonster(-1, 0, 1.2f, 0.f), S::MonsterLeft);
    Put(s, DrawMonster(0, -1, 0.f, -0.04f), S::MonsterUp1);
    Put(s, DrawMonster(0, -1, 1.2f, 0.06f), S::MonsterUp2);
    Put(s, DrawMinerLeaving(2), S::PlayerLeaving2);
    // The glyph block: the icon, then the digits in reading order.
    const Rect icon = GlyphAt(CounterIconGlyph);
    Put(s, DrawCounterIcon(), icon.Left, icon.Top);
    for (int d = 0; d <= 9; ++d)
        Put(s, DrawDigit(d), GlyphAt(d + 1).Left, GlyphAt(d + 1).Top);
    return s;
}

Picture DrawTileSheet() {
    return BuildSheet().Result();
}

const std::vector<SheetImage>& HelpImages() {
    const auto cell = [](const char* name, CellCode code, MoveCode move = Idle, int phase = 1) {
        const Rect image = ImageOnSheet(code, move, phase);
        return SheetImage{name, image.Left, image.Top, CellSize};
    };
    const Rect counter = GlyphAt(CounterIconGlyph);
    static const std::vector<SheetImage> images{
        cell("empty", Empty),
        cell("dirt", Dirt),
        cell("steel", SteelWall),
        cell("wall", Wall),
        cell("exit", Exit),
        cell("exit-open", Exit, Active),
        cell("boulder", Boulder),
        cell("gem", Gem),
        cell("bomb", Bomb),
        cell("bomb-lit", Bomb, Active, 2),
        cell("player", Player),
        cell("monster", Monster),
        cell("blast", Empty, Blast, 3),
        {"counter", counter.Left, counter.Top, GlyphSize},
    };
    return images;
}

} // namespace rk::art
