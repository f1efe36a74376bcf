// One play frame: cells in place, moving and entering objects, the player on top, the counter.
#include "PresentationInternal.h"
#include "Scene.h"

#include <memory>

namespace rk::test {
namespace {

constexpr std::uint32_t Stale = 0xff123456u; // what the previous frame left

struct Pos {
    int X, Y;
};

// The resting image of each cell code.
Pos RestingImage(CellCode code) {
    switch (code) {
    case Empty:
        return {0, 0};
    case Dirt:
        return {0, 24};
    case SteelWall:
        return {72, 24};
    case Wall:
        return {96, 24};
    case Exit:
        return {96, 72};
    case Boulder:
        return {0, 72};
    case Gem:
        return {0, 48};
    case Bomb:
        return {0, 96};
    case Player:
        return {72, 120};
    case Monster:
        return {24, 168};
    default:
        return {-1, -1};
    }
}

struct PlayFrameTest : testing::Test {
    std::unique_ptr<Scene> S = std::make_unique<Scene>();

    // A 40 x 30 cave of dirt with the player standing at (20, 15): the view
    // is columns 13..27 and rows 11..20, cell (col, row) at X(col), Y(row).
    void StandardCave() {
        S->Fill(40, 30, Dirt);
        S->Set(20, 15, Player);
    }
    static int X(int col) { return (col - 13) * 24; }
    static int Y(int row) { return (row - 11) * 24; }

    void Draw(int phase) { DrawPlayFrame(phase, S->Target()); }

    // The image and offset the object at (col, row) shows at this phase.
    void ImageOf(int col, int row, int phase, Rect& source, int& dx, int& dy) {
        ASSERT_TRUE(CellImage(CellAt(S->Map, col, row), MoveAt(S->World, col, row), phase, S->World,
                              source, dx, dy));
    }

    // A moving object drawn at screen (x, y): every pixel of its trail cells
    // is black except where its image, placed at its offset, lies over them.
    testing::AssertionResult ShowsMover(int x, int y, const Rect& source, int dx, int dy,
                                        std::initializer_list<Pos> trail) {
        for (Pos cell : trail)
            for (int j = 0; j < 24; ++j)
                for (int i = 0; i < 24; ++i) {
                    const int px = cell.X + i, py = cell.Y + j;
                    if (px < 0 || py < 0 || px >= ScreenWidth || py >= ScreenHeight) continue;
                    const int ix = px - (x + dx), iy = py - (y + dy);
                    const bool inImage = ix >= 0 && ix < 24 && iy >= 0 && iy < 24;
                    const std::uint32_t want =
                        inImage ? SheetPixel(source.Left + ix, source.Top + iy) : Black;
                    if (PixelAt(S->Screen, px, py) != want)
                        return testing::AssertionFailure()
                               << "screen (" << px << "," << py << ") holds "
                               << Describe(PixelAt(S->Screen, px, py)) << ", expected "
                               << Describe(want);
                }
        return testing::AssertionSuccess();
    }
};

// A 12 x 8 cave: shown from column 1 and row 1, every cell in its resting
// image, steel wall past the cave's right and bottom edges, never scrolled.
TEST_F(PlayFrameTest, SmallCaveAtRestWithSteelWallAround) {
    S->Fill(12, 8, Empty);
    S->Put(1, 1,
           {"############", //
            "#P..*.O.=.E#", //
            "#..........#", //
            "#_M__B.....#", //
            "#..........#", //
            "#.........*#", //
            "#..O.......#", //
            "############"});
    S->World.GemsNeeded = 0;
    MoveAt(S->World, 2, 2) = MoveRight; // walking right, but the view never scrolls
    MoveAt(S->World, 3, 2) = Reserved;
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        Draw(p);
        for (int row = 1; row <= 10; ++row)
            for (int col = 1; col <= 15; ++col) {
                SCOPED_TRACE(testing::Message() << "cell " << col << "," << row);
                const int x = (col - 1) * 24, y = (row - 1) * 24;
                if (row == 2 && (col == 2 || col == 3)) continue; // the walking player
                const Pos image =
                    col > 12 || row > 8 ? Pos{72, 24} : RestingImage(CellAt(S->Map, col, row));
                ASSERT_TRUE(Shows(S->Screen, x, y, S->Sheet, image.X, image.Y));
            }
        // The player walks out of its own cell, which is cleared behind it.
        EXPECT_TRUE(Shows(S->Screen, 24 + 6 * p, 24, S->Sheet, 24 * (p - 1), 144));
        EXPECT_TRUE(Filled(S->Screen, 24, 24, 6 * p, 24, Black));
    }
}

// Objects moving in every direction, their targets and roll side cells
// Reserved: each shows its frame at its offset over a black trail, and
// nothing drawn later in the frame covers it.
TEST_F(PlayFrameTest, MovingObjectsOverTheirClearedTrails) {
    StandardCave();
    struct Mover {
        int Col, Row;
        CellCode Code;
        MoveCode Move;
        std::initializer_list<Pos> Reserve; // cells the move enters or passes, as cave cells
    };
    const Mover movers[] = {
        {15, 12, Boulder, Fall, {{15, 13}}},
        {18, 13, Monster, MoveUp, {{18, 12}}},
        {22, 13, Monster, MoveRight, {{23, 13}}},
        {26, 13, Monster, MoveLeft, {{25, 13}}},
        {15, 17, Monster, MoveDown, {{15, 18}}},
        {19, 17, Boulder, RollLeft, {{18, 17}, {18, 18}}},
        {23, 17, Gem, RollRight, {{24, 17}, {24, 18}}},
        {14, 19, Bomb, MoveRight, {{15, 19}}},
        {26, 19, Boulder, MoveLeft, {{25, 19}}},
        {17, 15, Gem, Fall, {{17, 16}}},
        {24, 15, Bomb, Fall, {{24, 16}}},
    };
    for (const Mover& m : movers) {
        S->Set(m.Col, m.Row, m.Code, m.Move);
        for (Pos r : m.Reserve)
            S->Set(r.X, r.Y, Empty, Reserved);
    }
    S->Set(19, 18, Wall); // what the rolling boulder rolls off
    S->Set(23, 18, Wall);

    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        S->Screen.Pixels.fill(Stale);
        Draw(p);
        for (const Mover& m : movers) {
            SCOPED_TRACE(testing::Message() << "mover at " << m.Col << "," << m.Row);
            Rect source;
            int dx, dy;
            ImageOf(m.Col, m.Row, p, source, dx, dy);
            std::vector<Pos> trail{{X(m.Col), Y(m.Row)}};
            for (Pos r : m.Reserve)
                trail.push_back({X(r.X), Y(r.Y)});
            for (Pos cell : trail)
                EXPECT_TRUE(ShowsMover(X(m.Col), Y(m.Row), source, dx, dy, {cell}));
        }
        // A roll's image reaches into the cell below its own, which was drawn
        // earlier in the frame; there the two combine.
        Rect source;
        int dx, dy;
        ImageOf(19, 17, p, source, dx, dy);
        for (int j = 0; j < 24; ++j)
            for (int i = 0; i < 24; ++i) {
                const int px = X(19) + dx + i, py = Y(17) + dy + j;
                if (px < X(19) || py < Y(18)) continue;
                ASSERT_EQ(PixelAt(S->Screen, px, py),
                          SheetPixel(source.Left + i, source.Top + j) |
                              SheetPixel(96 + px - X(19), 24 + py - Y(18)))
                    << px << "," << py;
            }
        // Cells around the movers are untouched dirt.
        EXPECT_TRUE(Shows(S->Screen, X(16), Y(12), S->Sheet, 0, 24));
        EXPECT_TRUE(Shows(S->Screen, X(20), Y(17), S->Sheet, 0, 24));
        EXPECT_TRUE(Shows(S->Screen, X(20), Y(18), S->Sheet, 0, 24));
    }
}

// Where two moving images overlap outside the later one's trail, the pixels
// are the bitwise OR of both: the gem rolling left over (21, 14) into the
// monster's old cell lands on the part of the monster that is walking on.
TEST_F(PlayFrameTest, OverlappingMovingImagesAreCombined) {
    StandardCave();
    S->Set(20, 14, Monster, MoveRight);
    S->Set(21, 14, Empty, Reserved);
    S->Set(21, 13, Gem, RollLeft);
    S->Set(20, 13, Empty, Reserved);
    const int p = 3;
    Draw(p);
    Rect monster, gem;
    int mdx, mdy, gdx, gdy;
    ImageOf(20, 14, p, monster, mdx, mdy);
    ImageOf(21, 13, p, gem, gdx, gdy);
    ASSERT_EQ(mdx, 18);
    ASSERT_EQ(gdx, -18);
    ASSERT_EQ(gdy, 15);
    // The gem at (X(21) - 18, Y(13) + 15) and the monster at (X(20) + 18, Y(14))
    // overlap over x X(21)..X(21)+6 and y Y(14)..Y(14)+15.
    for (int y = Y(14); y < Y(14) + 15; ++y)
        for (int x = X(21); x < X(21) + 6; ++x) {
            const std::uint32_t m =
                SheetPixel(monster.Left + x - (X(20) + 18), monster.Top + y - Y(14));
            const std::uint32_t g =
                SheetPixel(gem.Left + x - (X(21) - 18), gem.Top + y - (Y(13) + 15));
            ASSERT_NE(m, Black);
            ASSERT_EQ(PixelAt(S->Screen, x, y), m | g) << x << "," << y;
        }
}

// Objects just outside the view that move into it are drawn from outside the
// bitmap, so their images and cleared trails reach into the view.
TEST_F(PlayFrameTest, EnteringMoversOnEverySide) {
    StandardCave(); // view 13..27 x 11..20
    struct Entering {
        int Col, Row;
        CellCode Code;
        MoveCode Move;
        std::initializer_list<Pos> Reserve;
    };
    const Entering entering[] = {
        {16, 10, Boulder, Fall, {{16, 11}}},                // from above
        {20, 10, Gem, RollRight, {{21, 10}, {21, 11}}},     // from above, rolling
        {24, 10, Monster, MoveDown, {{24, 11}}},            // from above, walking
        {18, 21, Monster, MoveUp, {{18, 20}}},              // from below
        {12, 14, Monster, MoveRight, {{13, 14}}},           // from the left
        {12, 18, Boulder, RollRight, {{13, 18}, {13, 19}}}, // from the left, rolling
        {28, 16, Monster, MoveLeft, {{27, 16}}},            // from the right
        {28, 12, Gem, RollLeft, {{27, 12}, {27, 13}}},      // from the right, rolling
    };
    for (const Entering& e : entering) {
        S->Set(e.Col, e.Row, e.Code, e.Move);
        for (Pos r : e.Reserve)
            S->Set(r.X, r.Y, Empty, Reserved);
    }
    S->Set(12, 19, Wall);
    S->Set(28, 13, Wall);
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        S->Screen.Pixels.fill(Stale);
        Draw(p);
        for (const Entering& e : entering) {
            SCOPED_TRACE(testing::Message() << "entering from " << e.Col << "," << e.Row);
            Rect source;
            int dx, dy;
            ImageOf(e.Col, e.Row, p, source, dx, dy);
            for (Pos r : e.Reserve)
                EXPECT_TRUE(ShowsMover(X(e.Col), Y(e.Row), source, dx, dy, {{X(r.X), Y(r.Y)}}));
        }
    }
    // At phase 1 the boulder falling from above shows its bottom 6 rows.
    Draw(1);
    EXPECT_TRUE(Shows(S->Screen, X(16), 0, S->Sheet, 0, 72 + 18, 24, 6));
    EXPECT_TRUE(Filled(S->Screen, X(16), 6, 24, 18, Black));
}

// Only these moves enter: a thing above moving sideways or up, one below
// moving down or sideways, a side column's object moving away or along the
// edge, and the corners diagonally outside are not drawn.
TEST_F(PlayFrameTest, ObjectsNotMovingInAreNotDrawn) {
    StandardCave(); // view 13..27 x 11..20
    S->Set(17, 10, Monster, MoveLeft);
    S->Set(17, 11, Empty, Reserved);
    S->Set(19, 21, Monster, MoveDown);
    S->Set(19, 20, Empty, Reserved);
    S->Set(12, 15, Monster, MoveUp);
    S->Set(13, 15, Empty, Reserved);
    S->Set(28, 17, Boulder, RollRight);
    S->Set(27, 17, Empty, Reserved);
    S->Set(12, 10, Gem, RollRight); // the corner diagonally outside
    S->Set(13, 11, Empty, Reserved);
    for (int p = 1; p <= 4; ++p) {
        S->Screen.Pixels.fill(Stale);
        Draw(p);
        for (Pos r : {Pos{17, 11}, Pos{19, 20}, Pos{13, 15}, Pos{27, 17}, Pos{13, 11}})
            EXPECT_TRUE(Filled(S->Screen, X(r.X), Y(r.Y), 24, 24, Stale)) << r.X << "," << r.Y;
    }
}

// The cave's border cells are never drawn as entering, whatever their moves.
TEST_F(PlayFrameTest, BorderCellsNeverEnter) {
    // A 20 x 12 cave with the view at columns 1..15 and rows 2..11: the
    // border rows 1 and 12 lie just above and below it, column 16 (interior)
    // just right of it.
    S->Fill(20, 12, Dirt);
    S->Set(5, 6, Player);
    S->Set(6, 12, Monster, MoveUp);
    S->Set(6, 11, Empty, Reserved);
    S->Set(4, 1, Boulder, Fall);
    S->Set(4, 2, Empty, Reserved);
    S->Set(16, 4, Monster, MoveLeft);
    S->Set(15, 4, Empty, Reserved);
    const View v = ComputeView(2, S->Map, S->World);
    ASSERT_EQ(v.T, 2);
    ASSERT_EQ(v.B, 11);
    ASSERT_EQ(v.R, 15);
    Draw(2);
    EXPECT_TRUE(Filled(S->Screen, 5 * 24, 9 * 24, 24, 24, Stale));
    EXPECT_TRUE(Filled(S->Screen, 3 * 24, 0, 24, 24, Stale));
    EXPECT_TRUE(Shows(S->Screen, 360 - 12, 2 * 24, S->Sheet, 24, 168, 12, 24));

    // A 40 x 30 cave with the view at columns 1..15 and rows 2..11: the
    // row below is interior, but its cell in border column 1 is not.
    auto t = std::make_unique<Scene>();
    t->Fill(40, 30, Dirt);
    t->Set(8, 6, Player);
    t->Set(1, 12, Monster, MoveUp);
    t->Set(1, 11, Empty, Reserved);
    t->Set(2, 12, Monster, MoveUp);
    t->Set(2, 11, Empty, Reserved);
    DrawPlayFrame(2, t->Target());
    EXPECT_TRUE(Filled(t->Screen, 0, 9 * 24, 24, 24, Stale));
    EXPECT_TRUE(Shows(t->Screen, 24, 240 - 12, t->Sheet, 144, 168, 24, 12));
}

TEST_F(PlayFrameTest, PlayerIsDrawnLastAndStaysPutWhileTheViewScrolls) {
    StandardCave();
    S->Set(20, 15, Player, MoveRight);
    S->Set(21, 15, Empty, Reserved);
    S->Set(20, 16, Boulder, RollRight); // its image would cover the player's square
    S->Set(21, 16, Empty, Reserved);
    S->Set(21, 17, Empty, Reserved);
    S->Set(20, 17, Wall);
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        S->Screen.Pixels.fill(Stale);
        Draw(p);
        // The view scrolls right by 6p, the player walks 6p: it stays at 168, 96.
        EXPECT_TRUE(Shows(S->Screen, 168, 96, S->Sheet, 24 * (p - 1), 144));
        // Its own cell, now 6p further left, is cleared where the image leaves it.
        EXPECT_TRUE(Filled(S->Screen, 168 - 6 * p, 96, 6 * p, 24, Black));
        // The Reserved target is left to what moves into it.
        EXPECT_TRUE(Filled(S->Screen, 192, 96, 24 - 6 * p, 24, Stale));
    }
}

// Snapping: the view stays, the player reaches without moving and without
// its cell being cleared, and the cell it reaches into shows being cleared.
TEST_F(PlayFrameTest, SnappingPlayerStaysInItsCell) {
    StandardCave();
    S->Set(20, 15, Player, MoveRight);
    S->Set(21, 15, Dirt, Clearing);
    S->World.Snap = 1;
    const Pos clearing[] = {{24, 24}, {48, 24}, {0, 0}, {0, 0}};
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        Draw(p);
        EXPECT_TRUE(Shows(S->Screen, X(20), Y(15), S->Sheet, 24 * (p - 1), 144));
        EXPECT_TRUE(Shows(S->Screen, X(21), Y(15), S->Sheet, clearing[p - 1].X, clearing[p - 1].Y));
        EXPECT_TRUE(Shows(S->Screen, X(19), Y(15), S->Sheet, 0, 24));
    }
}

TEST_F(PlayFrameTest, PlayerLeavingThroughTheExit) {
    StandardCave();
    S->Set(20, 15, Player, Active);
    S->World.LevelWon = 1;
    const Pos leaving[] = {{72, 120}, {168, 120}, {168, 168}, {0, 0}};
    for (int p = 1; p <= 4; ++p) {
        Draw(p);
        EXPECT_TRUE(Shows(S->Screen, X(20), Y(15), S->Sheet, leaving[p - 1].X, leaving[p - 1].Y))
            << p;
    }
}

// Without the player the view still centres on its last cell, which is drawn
// from the cave like any other.
TEST_F(PlayFrameTest, GonePlayerCellIsAnOrdinaryCell) {
    StandardCave();
    S->Set(20, 15, Empty, GemBlast);
    S->World.PlayerPresent = 0;
    for (int p = 1; p <= 4; ++p) {
        Draw(p);
        EXPECT_TRUE(Shows(S->Screen, X(20), Y(15), S->Sheet, 24 * p, 0)) << p;
    }
}

TEST_F(PlayFrameTest, ReservedCellKeepsWhatThePreviousFrameLeft) {
    StandardCave();
    S->Set(14, 12, Empty, Reserved);
    S->Screen.Pixels.fill(Stale);
    Draw(1);
    EXPECT_TRUE(Filled(S->Screen, X(14), Y(12), 24, 24, Stale));
    EXPECT_TRUE(Shows(S->Screen, X(15), Y(12), S->Sheet, 0, 24));
}

// Codes outside 1 to 10 draw nothing and never reach past a table.
TEST_F(PlayFrameTest, UnknownCodesDrawNothing) {
    StandardCave();
    S->Set(14, 12, CellCode{0}, Fall);
    S->Set(15, 12, CellCode{11}, MoveLeft);
    S->Set(16, 12, CellCode{255}, Idle);
    S->Screen.Pixels.fill(Stale);
    ASSERT_NO_THROW(Draw(3));
    EXPECT_TRUE(Filled(S->Screen, X(14), Y(12), 72, 24, Stale));
}

TEST_F(PlayFrameTest, CounterGoesOverTheBottomLeftCells) {
    StandardCave();
    S->World.GemsNeeded = 12;
    S->World.GemsTaken = 5;
    Draw(1);
    EXPECT_TRUE(Shows(S->Screen, 0, 224, S->Sheet, 144, 0, 16, 16));
    EXPECT_TRUE(Shows(S->Screen, 16, 224, S->Sheet, 176, 32, 16, 16));
    EXPECT_TRUE(Shows(S->Screen, 0, 216, S->Sheet, 0, 24, 24, 8));
    EXPECT_TRUE(Shows(S->Screen, 32, 224, S->Sheet, 8, 24 + 8, 16, 16));

    // More gems taken than needed: nothing covers the cells.
    S->World.GemsTaken = 15;
    Draw(1);
    EXPECT_TRUE(Shows(S->Screen, 0, 216, S->Sheet, 0, 24));
    EXPECT_TRUE(Shows(S->Screen, 24, 216, S->Sheet, 0, 24));
}

} // namespace
} // namespace rk::test
