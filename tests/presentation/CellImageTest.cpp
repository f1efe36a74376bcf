// The cell-image lookup: every code and move code with its frames and offsets.
#include "Scene.h"

#include <memory>

namespace rk::test {
namespace {

// Checks the lookup that turns a cell code, move code, animation phase and the world's LevelWon
// flag into a 24-pixel source square on the sprite sheet and a drawing offset. Each entry of the
// `Cases` table gives the expected top-left corner for phases 1 to 4 and a row number into `OffDx`
// and `OffDy` for the offset. One `WorldState` is shared by all calls in a test, and only LevelWon
// is set before each lookup. Further tests check resting images at phase 0, refusal of
// out-of-range phases, a sweep of every byte value, and the tile and glyph rectangle helpers.
struct Pos {
    int X, Y;
};

// Each frame is only the top-left corner, because the tests expect every source square to reach 24
// pixels right and down from it.
struct ImageCase {
    const char* Name;
    CellCode Code;
    MoveCode Move;
    bool Won;     // LevelWon
    Pos Frame[4]; // the image for phases 1 to 4
    int Offset;   // 0 none, 1 left, 2 right, 3 up, 4 down, 5 roll-left, 6 roll-right
};

// The row is chosen by `Offset` and the column by phase minus one. Each phase moves 6 pixels
// further, so phase 4 reaches a whole cell: left (row 1) at phase 3 gives -18.
constexpr int OffDx[7][4] = {{0, 0, 0, 0}, {-6, -12, -18, -24}, {6, 12, 18, 24}, {0, 0, 0, 0},
                             {0, 0, 0, 0}, {-6, -12, -18, -24}, {6, 12, 18, 24}};
// Rows 5 and 6 drop 0, 6, 15 and 24 while the matching `OffDx` rows move sideways, so a rolling
// piece ends one cell down and one across.
constexpr int OffDy[7][4] = {{0, 0, 0, 0},    {0, 0, 0, 0},   {0, 0, 0, 0},  {-6, -12, -18, -24},
                             {6, 12, 18, 24}, {0, 6, 15, 24}, {0, 6, 15, 24}};

// Four identical frames, for images that do not change with the phase.
#define SAME(x, y)                                                                                 \
    {                                                                                              \
        {x, y}, {x, y}, {x, y}, {                                                                  \
            x, y                                                                                   \
        }                                                                                          \
    }
// The blast frames lie along the sheet's top row from x 24 to 96, and every code that shows a
// blast expects these same four.
#define BLAST                                                                                      \
    {                                                                                              \
        {24, 0}, {48, 0}, {72, 0}, {                                                               \
            96, 0                                                                                  \
        }                                                                                          \
    }

// Frames of {0, 0} in later phases expect the empty image, as when dirt or a gem finishes
// clearing. Entries with Won true check that only a resting or active player turns into the
// leaving frames, while its moves, its blasts and all monsters keep their usual images.
const ImageCase Cases[] = {
    {"empty", Empty, Idle, false, SAME(0, 0), 0},
    {"empty blast", Empty, Blast, false, BLAST, 0},
    {"empty reserved", Empty, Reserved, false, SAME(0, 0), 0},
    {"dirt", Dirt, Idle, false, SAME(0, 24), 0},
    {"dirt gem blast", Dirt, GemBlast, false, BLAST, 0},
    {"dirt clearing", Dirt, Clearing, false, {{24, 24}, {48, 24}, {0, 0}, {0, 0}}, 0},
    {"steel wall", SteelWall, Idle, false, SAME(72, 24), 0},
    {"steel wall ignores blast", SteelWall, Blast, false, SAME(72, 24), 0},
    {"steel wall ignores gem blast", SteelWall, GemBlast, false, SAME(72, 24), 0},
    {"steel wall ignores motion", SteelWall, Fall, false, SAME(72, 24), 0},
    {"wall", Wall, Idle, false, SAME(96, 24), 0},
    {"wall blast", Wall, Blast, false, BLAST, 0},
    {"exit closed", Exit, Idle, false, SAME(96, 72), 0},
    {"exit reserved", Exit, Reserved, false, SAME(96, 72), 0},
    {"exit open", Exit, Active, false, SAME(120, 72), 0},
    {"exit blast", Exit, GemBlast, false, BLAST, 0},
    {"boulder", Boulder, Idle, false, SAME(0, 72), 0},
    {"boulder blast", Boulder, Blast, false, BLAST, 0},
    {"boulder roll left", Boulder, RollLeft, false, {{72, 72}, {48, 72}, {24, 72}, {0, 72}}, 5},
    {"boulder fall", Boulder, Fall, false, SAME(0, 72), 4},
    {"boulder roll right", Boulder, RollRight, false, {{24, 72}, {48, 72}, {72, 72}, {0, 72}}, 6},
    {"boulder pushed left", Boulder, MoveLeft, false, {{72, 72}, {48, 72}, {24, 72}, {0, 72}}, 1},
    {"boulder pushed right", Boulder, MoveRight, false, {{24, 72}, {48, 72}, {72, 72}, {0, 72}}, 2},
    {"boulder cannot go up", Boulder, MoveUp, false, SAME(0, 72), 0},
    {"boulder cannot go down", Boulder, MoveDown, false, SAME(0, 72), 0},
    {"gem", Gem, Idle, false, SAME(0, 48), 0},
    {"gem roll left", Gem, RollLeft, false, {{120, 48}, {96, 48}, {72, 48}, {0, 48}}, 5},
    {"gem fall", Gem, Fall, false, SAME(0, 48), 4},
    {"gem roll right", Gem, RollRight, false, {{0, 48}, {72, 48}, {96, 48}, {120, 48}}, 6},
    {"gem clearing", Gem, Clearing, false, {{24, 48}, {48, 48}, {0, 0}, {0, 0}}, 0},
    {"gem is never pushed", Gem, MoveLeft, false, SAME(0, 48), 0},
    {"gem moving down", Gem, MoveDown, false, SAME(0, 48), 0},
    {"gem blast", Gem, GemBlast, false, BLAST, 0},
    {"bomb", Bomb, Idle, false, SAME(0, 96), 0},
    {"bomb lit", Bomb, Active, false, {{96, 96}, {72, 96}, {24, 96}, {48, 96}}, 0},
    {"bomb blast", Bomb, Blast, false, BLAST, 0},
    {"bomb fall", Bomb, Fall, false, {{24, 96}, {48, 96}, {24, 96}, {48, 96}}, 4},
    {"bomb pushed left", Bomb, MoveLeft, false, SAME(0, 96), 1},
    {"bomb pushed right", Bomb, MoveRight, false, SAME(0, 96), 2},
    {"bomb never rolls", Bomb, RollLeft, false, SAME(0, 96), 0},
    {"bomb never rolls right", Bomb, RollRight, false, SAME(0, 96), 0},
    {"bomb up", Bomb, MoveUp, false, SAME(0, 96), 0},
    {"bomb clearing", Bomb, Clearing, false, SAME(0, 96), 0},
    {"player", Player, Idle, false, SAME(72, 120), 0},
    {"player start mark", Player, Active, false, SAME(72, 120), 0},
    {"player blast", Player, GemBlast, false, BLAST, 0},
    {"player left", Player, MoveLeft, false, {{168, 144}, {144, 144}, {120, 144}, {96, 144}}, 1},
    {"player right", Player, MoveRight, false, {{0, 144}, {24, 144}, {48, 144}, {72, 144}}, 2},
    {"player up", Player, MoveUp, false, {{120, 120}, {144, 120}, {144, 120}, {96, 120}}, 3},
    {"player down", Player, MoveDown, false, {{24, 120}, {0, 120}, {48, 120}, {0, 120}}, 4},
    {"player cannot fall", Player, Fall, false, SAME(72, 120), 0},
    {"player leaving", Player, Idle, true, {{72, 120}, {168, 120}, {168, 168}, {0, 0}}, 0},
    {"player leaving, active",
     Player,
     Active,
     true,
     {{72, 120}, {168, 120}, {168, 168}, {0, 0}},
     0},
    {"won player still walks",
     Player,
     MoveUp,
     true,
     {{120, 120}, {144, 120}, {144, 120}, {96, 120}},
     3},
    {"won player still blasts", Player, Blast, true, BLAST, 0},
    {"monster", Monster, Idle, false, SAME(24, 168), 0},
    {"monster blast", Monster, Blast, false, BLAST, 0},
    {"monster left", Monster, MoveLeft, false, {{96, 168}, {24, 168}, {96, 168}, {0, 168}}, 1},
    {"monster right", Monster, MoveRight, false, {{72, 168}, {24, 168}, {72, 168}, {0, 168}}, 2},
    {"monster up", Monster, MoveUp, false, {{120, 168}, {144, 168}, {120, 168}, {144, 168}}, 3},
    {"monster down", Monster, MoveDown, false, {{0, 168}, {48, 168}, {0, 168}, {48, 168}}, 4},
    {"monster cannot roll", Monster, RollRight, false, SAME(24, 168), 0},
    {"won level leaves monsters alone", Monster, Idle, true, SAME(24, 168), 0},
};

TEST(CellImage, EveryEntryGivesItsFramesAndOffsets) {
    auto world = std::make_unique<WorldState>();
    for (const ImageCase& c : Cases) {
        // The cases share one world, so LevelWon must be set again for each case or the previous
        // case's value would carry over.
        world->LevelWon = c.Won;
        for (int p = 1; p <= 4; ++p) {
            SCOPED_TRACE(testing::Message() << c.Name << ", phase " << p);
            // The source and offsets are preset to values no valid lookup gives, so a call that
            // leaves any output unwritten fails the checks below.
            Rect source{-1, -1, -1, -1};
            int dx = 99, dy = 99;
            ASSERT_TRUE(CellImage(c.Code, c.Move, p, *world, source, dx, dy));
            // Phases count from 1, while the frame array counts from 0.
            const Pos f = c.Frame[p - 1];
            EXPECT_EQ(source.Left, f.X);
            EXPECT_EQ(source.Top, f.Y);
            EXPECT_EQ(source.Right, f.X + 24);
            EXPECT_EQ(source.Bottom, f.Y + 24);
            EXPECT_EQ(dx, OffDx[c.Offset][p - 1]);
            EXPECT_EQ(dy, OffDy[c.Offset][p - 1]);
        }
    }
}

// Resting images are asked for with phase 0; they never depend on it.
TEST(CellImage, RestingImagesNeedNoPhase) {
    auto world = std::make_unique<WorldState>();
    for (const ImageCase& c : Cases) {
        // Moving entries and won entries are skipped because their images do depend on the phase;
        // a won, resting player at phase 0 is refused in the next test.
        if (c.Move != Idle || c.Won) continue;
        SCOPED_TRACE(c.Name);
        Rect source;
        // The offsets are preset to 5 so that the checks below prove the call writes zero rather
        // than leaving them alone.
        int dx = 5, dy = 5;
        ASSERT_TRUE(CellImage(c.Code, Idle, 0, *world, source, dx, dy));
        EXPECT_EQ(source.Left, c.Frame[0].X);
        EXPECT_EQ(source.Top, c.Frame[0].Y);
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 0);
    }
}

// A phase outside 1..4 where the image depends on it is refused, never
// looked up past the end of a table.
TEST(CellImage, AnimatedEntryRefusesAPhaseOutOfRange) {
    auto world = std::make_unique<WorldState>();
    Rect source;
    int dx, dy;
    // Refused even though a falling boulder shows one image in every phase, because its offset
    // still depends on the phase.
    EXPECT_THROW(CellImage(Boulder, Fall, 0, *world, source, dx, dy), CheckError);
    EXPECT_THROW(CellImage(Bomb, Active, 5, *world, source, dx, dy), CheckError);
    EXPECT_THROW(CellImage(Empty, Blast, -1, *world, source, dx, dy), CheckError);
    // With the level won, a resting player plays the leaving animation, so phase 0 is no longer
    // accepted.
    world->LevelWon = 1;
    EXPECT_THROW(CellImage(Player, Idle, 0, *world, source, dx, dy), CheckError);
}

// Every byte value of code and move: codes 1 to 10 give an image on the
// sheet's cell area with an offset of at most one cell, any other code gives
// nothing and a zero offset.
TEST(CellImage, EveryByteValueStaysOnTheSheet) {
    auto world = std::make_unique<WorldState>();
    // The sweep covers both LevelWon values, 256 codes, 256 moves and 4 phases: 524,288 lookups.
    for (int won = 0; won <= 1; ++won) {
        world->LevelWon = static_cast<std::uint8_t>(won);
        for (int code = 0; code < 256; ++code)
            for (int move = 0; move < 256; ++move)
                for (int p = 1; p <= 4; ++p) {
                    Rect source{-1, -1, -1, -1};
                    int dx = 99, dy = 99;
                    const bool drawn =
                        CellImage(static_cast<CellCode>(code), static_cast<MoveCode>(move), p,
                                  *world, source, dx, dy);
                    // The result must be true exactly for codes 1 to 10, whatever the move code.
                    ASSERT_EQ(drawn, code >= 1 && code <= 10) << code << " " << move;
                    if (!drawn) {
                        // A refused code must still zero the offsets, which the preset 99 would
                        // reveal if it were left alone.
                        ASSERT_EQ(dx, 0);
                        ASSERT_EQ(dy, 0);
                        continue;
                    }
                    // Corners lie on the 24-pixel grid from 0 to 168, which is eight columns and
                    // eight rows of cells.
                    ASSERT_TRUE(source.Left >= 0 && source.Left <= 168 && source.Left % 24 == 0 &&
                                source.Top >= 0 && source.Top <= 168 && source.Top % 24 == 0 &&
                                source.Right == source.Left + 24 &&
                                source.Bottom == source.Top + 24)
                        << code << " " << move << " " << p;
                    // An offset never exceeds one cell in either direction.
                    ASSERT_TRUE(dx >= -24 && dx <= 24 && dy >= -24 && dy <= 24);
                }
    }
}

TEST(CellImage, TileAndGlyphRectangles) {
    // A tile is a 24-pixel square at the given corner, even when the corner is negative: -5 + 24
    // gives 19.
    const Rect t = TileRect(-5, 7);
    EXPECT_EQ(t.Left, -5);
    EXPECT_EQ(t.Top, 7);
    EXPECT_EQ(t.Right, 19);
    EXPECT_EQ(t.Bottom, 31);
    // A glyph is 16 pixels square: 144 + 16 gives 160.
    const Rect g = GlyphRect(144, 48);
    EXPECT_EQ(g.Left, 144);
    EXPECT_EQ(g.Top, 48);
    EXPECT_EQ(g.Right, 160);
    EXPECT_EQ(g.Bottom, 64);
}

} // namespace
} // namespace rk::test
