// The level intro and outro wipes: frames 0, middle and last, for rows of both parities.
#include "PresentationInternal.h"
#include "Scene.h"

#include <memory>

namespace rk::test {
namespace {

struct TransitionTest : testing::Test {
    std::unique_ptr<Scene> S = std::make_unique<Scene>();
    std::unique_ptr<Bitmap> Title = std::make_unique<Bitmap>();

    // A 40 x 30 cave whose cell (col, row) holds a code that varies along
    // both axes, so every square of the view is told apart by its image
    // together with its place. The player stands at (px, py).
    void Cave(int px, int py) {
        S->Fill(40, 30, Dirt);
        for (int col = 2; col <= 39; ++col)
            for (int row = 2; row <= 29; ++row)
                S->Set(col, row,
                       (col + 2 * row) % 3 == 0 ? Empty
                       : (col + row) % 4 == 0   ? Wall
                                                : Dirt);
        S->Set(px, py, Player, Active);
        FillTitle(*Title);
        S->Screen = *Title; // the window shows the title picture when the intro starts
    }

    // The resting image of the cave cell (col, row), steel wall past the cave.
    void Resting(int col, int row, int& x, int& y) {
        if (col > S->Map.Width || row > S->Map.Height) {
            x = 72;
            y = 24;
            return;
        }
        Rect source;
        int dx, dy;
        ASSERT_TRUE(CellImage(CellAt(S->Map, col, row), Idle, 0, S->World, source, dx, dy));
        x = source.Left;
        y = source.Top;
    }

    // Checks the screen after frames 0..c of the intro: in the row of an odd
    // cave row the cave has come in from the left over view columns 1..c+1,
    // the title sliding right; in the row of an even one from the right.
    void ExpectIntroAfter(int c, int l, int t) {
        for (int r = t; r < t + 10; ++r) {
            const int y = (r - t) * 24;
            for (int k = 1; k <= 15; ++k) {
                SCOPED_TRACE(testing::Message()
                             << "frame " << c << ", row " << r << ", column " << k);
                const int x = (k - 1) * 24;
                const bool fromLeft = r % 2 == 1;
                const bool arrived = fromLeft ? k <= c + 1 : k >= 15 - c;
                if (arrived) {
                    int sx = 0, sy = 0;
                    Resting(l + k - 1, r, sx, sy);
                    ASSERT_TRUE(Shows(S->Screen, x, y, S->Sheet, sx, sy));
                } else {
                    const int shift = (c + 1) * 24;
                    ASSERT_TRUE(
                        Shows(S->Screen, x, y, *Title, fromLeft ? x - shift : x + shift, y));
                }
            }
        }
    }

    void RunIntro(int& counter, int frames) {
        for (int i = 0; i < frames; ++i)
            DrawTransition(counter, 1, S->Target());
    }
};

// A view starting at an odd cave row (1) and one at an even cave row (2):
// the side a screen row fills from follows the cave row, not the screen row.
TEST_F(TransitionTest, IntroFirstMiddleAndLastFramesForBothParities) {
    struct Case {
        int Px, Py; // the player, which places the view
        int L, T;
    };
    for (Case v : {Case{20, 5, 13, 1}, Case{20, 6, 13, 2}, Case{30, 17, 23, 13}}) {
        SCOPED_TRACE(testing::Message() << "view from row " << v.T);
        Cave(v.Px, v.Py);
        int counter = 0;
        RunIntro(counter, 1);
        EXPECT_EQ(counter, 1);
        ExpectIntroAfter(0, v.L, v.T);
        RunIntro(counter, 7);
        EXPECT_EQ(counter, 8);
        ExpectIntroAfter(7, v.L, v.T);
        RunIntro(counter, 6);
        EXPECT_EQ(counter, 14);
        ExpectIntroAfter(13, v.L, v.T);
        RunIntro(counter, 1);
        EXPECT_EQ(counter, -1);
        ExpectIntroAfter(14, v.L, v.T);
    }
}

// The intro shows every cell at rest: the player standing, the open exit
// closed, a lit bomb still, a blast as what it is in; a small cave has steel
// wall past its edges.
TEST_F(TransitionTest, IntroShowsSmallCaveAtRest) {
    S->Fill(12, 8, Dirt);
    S->Put(1, 1,
           {"############", //
            "#P.E_BO*M==#", //
            "############"},
           {"............", //
            ".A.A.Af/<xg.", //
            "............"});
    for (int row = 4; row <= 8; ++row)
        S->Set(1, row, SteelWall);
    S->Screen.Pixels.fill(0xff123456u);
    int counter = 0;
    for (int i = 0; i < 15; ++i)
        DrawTransition(counter, 1, S->Target());
    EXPECT_EQ(counter, -1);
    const int restX[] = {72, 0, 96, 0, 0, 0, 0, 24, 96, 96};
    const int restY[] = {120, 24, 72, 0, 96, 72, 48, 168, 24, 24};
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Shows(S->Screen, (i + 1) * 24, 24, S->Sheet, restX[i], restY[i])) << i;
    for (int row = 1; row <= 10; ++row)
        for (int col = 13; col <= 15; ++col)
            EXPECT_TRUE(Shows(S->Screen, (col - 1) * 24, (row - 1) * 24, S->Sheet, 72, 24));
    for (int col = 1; col <= 15; ++col) {
        EXPECT_TRUE(Shows(S->Screen, (col - 1) * 24, 8 * 24, S->Sheet, 72, 24));
        EXPECT_TRUE(Shows(S->Screen, (col - 1) * 24, 9 * 24, S->Sheet, 72, 24));
    }
}

// The outro lays the picture in the sheet (the title by then) square by
// square over the last frame of the cave, each square at its own place.
TEST_F(TransitionTest, OutroEndsOnTheTitlePicture) {
    for (int py : {15, 16}) {
        S->Fill(40, 30, Dirt);
        S->Set(20, py, Player);
        FillTitle(S->Sheet);
        S->Screen.Pixels.fill(0xff123456u);
        int counter = 0;
        DrawTransition(counter, 0, S->Target());
        // Frame 0: odd cave rows get the title's first square at x 0, even
        // ones its last at x 336; the old frame slides aside.
        const int t = py - 4;
        for (int r = t; r < t + 10; ++r) {
            const int y = (r - t) * 24;
            const int x = r % 2 == 1 ? 0 : 336;
            EXPECT_TRUE(Shows(S->Screen, x, y, S->Sheet, x, y)) << r;
            EXPECT_TRUE(Filled(S->Screen, r % 2 == 1 ? 24 : 0, y, 336, 24, 0xff123456u)) << r;
        }
        for (int i = 1; i < 15; ++i)
            DrawTransition(counter, 0, S->Target());
        EXPECT_EQ(counter, -1);
        EXPECT_TRUE(Shows(S->Screen, 0, 0, S->Sheet, 0, 0, ScreenWidth, ScreenHeight));
    }
}

// A vertically scrolling view at phase 1 spans eleven rows; the eleventh
// falls below the screen and is clipped away.
TEST_F(TransitionTest, EleventhRowIsClipped) {
    S->Fill(40, 30, Dirt);
    S->Set(20, 15, Player, MoveDown);
    ASSERT_EQ(ComputeView(1, S->Map, S->World).B - ComputeView(1, S->Map, S->World).T, 10);
    S->Screen.Pixels.fill(0xff123456u);
    int counter = 0;
    for (int i = 0; i < 15; ++i)
        ASSERT_NO_THROW(DrawTransition(counter, 1, S->Target()));
    EXPECT_EQ(counter, -1);
    EXPECT_TRUE(Shows(S->Screen, 168, 96, S->Sheet, 72, 120));
}

TEST_F(TransitionTest, FrameCounterOutOfRangeIsRefused) {
    S->Fill(40, 30, Dirt);
    S->Set(20, 15, Player);
    S->Screen.Pixels.fill(0xff123456u);
    for (int bad : {-1, 15, 100}) {
        int counter = bad;
        EXPECT_THROW(DrawTransition(counter, 1, S->Target()), CheckError) << bad;
        EXPECT_EQ(counter, bad);
    }
    EXPECT_TRUE(Filled(S->Screen, 0, 0, ScreenWidth, ScreenHeight, 0xff123456u));
}

} // namespace
} // namespace rk::test
