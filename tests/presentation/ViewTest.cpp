// Which part of the cave the window shows, and how it scrolls with the player.
#include "PresentationInternal.h"
#include "Scene.h"

#include <algorithm>
#include <memory>

namespace rk::test {
namespace {

// One row of the placement table: a cave, the player's cell, move and Snap, and the view
// ComputeView must return. L, T, R and B do not change with the phase; only X0 and Y0 do.
struct ViewCase {
    const char* Name;
    int W, H;      // cave size
    int Px, Py;    // the player's cell
    MoveCode Move; // the player's move
    std::uint8_t Snap;
    int L, T, R, B;   // expected columns and rows
    // X0 is the screen x of column L. Y0 is the screen y of row B, the bottom row, so row r lies
    // at Y0 - (B - r) * 24.
    int X0[4], Y0[4]; // expected placement for phases 1 to 4
};

#define STILL_X                                                                                    \
    { 0, 0, 0, 0 }
// 216 is 9 * 24, which puts the bottom row of a still ten-row view at the bottom of the screen.
#define TEN_ROWS                                                                                   \
    { 216, 216, 216, 216 }
// A view scrolling right is 16 columns wide and slides 6 pixels left per phase. The player's image
// moves 6 right per phase, so it keeps its screen x.
#define SCROLL_RIGHT                                                                               \
    { -6, -12, -18, -24 }
// Scrolling left starts one column further left (L one lower) at -24 + 6p. The player's image
// still lands where a standing player's would: with px 20 and L 12, -24 + 6 + 8 * 24 - 6 = 168,
// the same as 0 + 7 * 24 for L 13.
#define SCROLL_LEFT                                                                                \
    { -18, -12, -6, 0 }
// Scrolling up adds a row above (T one lower), so the bottom row sits at 216 + 6p and moves down
// as the player's image moves up.
#define SCROLL_UP                                                                                  \
    { 222, 228, 234, 240 }
// Scrolling down adds a row below (B one higher), starting 24 pixels low at 240 - 6p and rising to
// 216 by phase 4.
#define SCROLL_DOWN                                                                                \
    { 234, 228, 222, 216 }

// The cases are grouped: the middle of a 40 x 30 cave; caves no bigger than the window, which stay
// at (1,1) whatever the move; one column or row more than the window; and each edge of the cave.
// In "16 columns, right from 8", columns 1..16 scroll. From 7 they stay at 1..15, and from 9 the
// view already stands at 2..16.
const ViewCase Cases[] = {
    {"middle, standing", 40, 30, 20, 15, Idle, 0, 13, 11, 27, 20, STILL_X, TEN_ROWS},
    {"middle, walking right", 40, 30, 20, 15, MoveRight, 0, 13, 11, 28, 20, SCROLL_RIGHT, TEN_ROWS},
    {"middle, walking left", 40, 30, 20, 15, MoveLeft, 0, 12, 11, 27, 20, SCROLL_LEFT, TEN_ROWS},
    {"middle, walking up", 40, 30, 20, 15, MoveUp, 0, 13, 10, 27, 20, STILL_X, SCROLL_UP},
    {"middle, walking down", 40, 30, 20, 15, MoveDown, 0, 13, 11, 27, 21, STILL_X, SCROLL_DOWN},
    {"snapping right does not scroll", 40, 30, 20, 15, MoveRight, 1, 13, 11, 27, 20, STILL_X,
     TEN_ROWS},
    {"snapping up does not scroll", 40, 30, 20, 15, MoveUp, 1, 13, 11, 27, 20, STILL_X, TEN_ROWS},
    {"caught in a blast", 40, 30, 20, 15, GemBlast, 0, 13, 11, 27, 20, STILL_X, TEN_ROWS},
    {"start mark", 40, 30, 20, 15, Active, 0, 13, 11, 27, 20, STILL_X, TEN_ROWS},

    {"small cave, right", 12, 8, 6, 4, MoveRight, 0, 1, 1, 15, 10, STILL_X, TEN_ROWS},
    {"small cave, down", 12, 8, 6, 4, MoveDown, 0, 1, 1, 15, 10, STILL_X, TEN_ROWS},
    {"small cave, left", 12, 8, 11, 7, MoveLeft, 0, 1, 1, 15, 10, STILL_X, TEN_ROWS},
    {"15 x 10 cave, right from 8", 15, 10, 8, 5, MoveRight, 0, 1, 1, 15, 10, STILL_X, TEN_ROWS},
    {"15 x 10 cave, left from 9", 15, 10, 9, 6, MoveLeft, 0, 1, 1, 15, 10, STILL_X, TEN_ROWS},
    {"15 x 10 cave, down from 5", 15, 10, 8, 5, MoveDown, 0, 1, 1, 15, 10, STILL_X, TEN_ROWS},

    {"16 columns, right from 8", 16, 10, 8, 5, MoveRight, 0, 1, 1, 16, 10, SCROLL_RIGHT, TEN_ROWS},
    {"16 columns, right from 7", 16, 10, 7, 5, MoveRight, 0, 1, 1, 15, 10, STILL_X, TEN_ROWS},
    {"16 columns, right from 9", 16, 10, 9, 5, MoveRight, 0, 2, 1, 16, 10, STILL_X, TEN_ROWS},
    {"16 columns, left from 9", 16, 10, 9, 5, MoveLeft, 0, 1, 1, 16, 10, SCROLL_LEFT, TEN_ROWS},
    {"16 columns, left from 10", 16, 10, 10, 5, MoveLeft, 0, 2, 1, 16, 10, STILL_X, TEN_ROWS},
    {"16 columns, left from 8", 16, 10, 8, 5, MoveLeft, 0, 1, 1, 15, 10, STILL_X, TEN_ROWS},
    {"11 rows, down from 5", 40, 11, 20, 5, MoveDown, 0, 13, 1, 27, 11, STILL_X, SCROLL_DOWN},
    {"11 rows, down from 6", 40, 11, 20, 6, MoveDown, 0, 13, 2, 27, 11, STILL_X, TEN_ROWS},
    {"11 rows, up from 6", 40, 11, 20, 6, MoveUp, 0, 13, 1, 27, 11, STILL_X, SCROLL_UP},
    {"11 rows, up from 7", 40, 11, 20, 7, MoveUp, 0, 13, 2, 27, 11, STILL_X, TEN_ROWS},

    {"left edge, right from 8", 40, 30, 8, 15, MoveRight, 0, 1, 11, 16, 20, SCROLL_RIGHT, TEN_ROWS},
    {"left edge, right from 7", 40, 30, 7, 15, MoveRight, 0, 1, 11, 15, 20, STILL_X, TEN_ROWS},
    {"left edge, left from 9", 40, 30, 9, 15, MoveLeft, 0, 1, 11, 16, 20, SCROLL_LEFT, TEN_ROWS},
    {"left edge, left from 8", 40, 30, 8, 15, MoveLeft, 0, 1, 11, 15, 20, STILL_X, TEN_ROWS},
    {"right edge, left with 8 to go", 40, 30, 33, 15, MoveLeft, 0, 25, 11, 40, 20, SCROLL_LEFT,
     TEN_ROWS},
    {"right edge, left with 7 to go", 40, 30, 34, 15, MoveLeft, 0, 26, 11, 40, 20, STILL_X,
     TEN_ROWS},
    {"right edge, right from 32", 40, 30, 32, 15, MoveRight, 0, 25, 11, 40, 20, SCROLL_RIGHT,
     TEN_ROWS},
    {"right edge, right from 33", 40, 30, 33, 15, MoveRight, 0, 26, 11, 40, 20, STILL_X, TEN_ROWS},
    {"top edge, up from 6", 40, 30, 20, 6, MoveUp, 0, 13, 1, 27, 11, STILL_X, SCROLL_UP},
    {"top edge, up from 5", 40, 30, 20, 5, MoveUp, 0, 13, 1, 27, 10, STILL_X, TEN_ROWS},
    {"top edge, down from 5", 40, 30, 20, 5, MoveDown, 0, 13, 1, 27, 11, STILL_X, SCROLL_DOWN},
    {"top edge, down from 4", 40, 30, 20, 4, MoveDown, 0, 13, 1, 27, 10, STILL_X, TEN_ROWS},
    {"bottom edge, up with 6 to go", 40, 30, 20, 25, MoveUp, 0, 13, 20, 27, 30, STILL_X, SCROLL_UP},
    {"bottom edge, up with 5 to go", 40, 30, 20, 26, MoveUp, 0, 13, 21, 27, 30, STILL_X, TEN_ROWS},
    {"bottom edge, down from 25", 40, 30, 20, 25, MoveDown, 0, 13, 21, 27, 30, STILL_X, TEN_ROWS},
    {"corner, down-right", 40, 30, 39, 29, MoveDown, 0, 26, 21, 40, 30, STILL_X, TEN_ROWS},
};

struct ViewTest : testing::Test {
    std::unique_ptr<Scene> S = std::make_unique<Scene>();

    // Fill leaves the move grid alone, so the moves are cleared here. Otherwise a move left by an
    // earlier case could be picked up. Set also records the player's position.
    void Place(int w, int h, int px, int py, MoveCode move, std::uint8_t snap) {
        S->Fill(w, h, Dirt);
        S->World.Moves.fill(Idle);
        S->Set(px, py, Player, move);
        S->World.Snap = snap;
    }
};

// Each case is checked in all four phases, and the scope names the case and phase on failure.
TEST_F(ViewTest, PlacementTable) {
    for (const ViewCase& c : Cases) {
        Place(c.W, c.H, c.Px, c.Py, c.Move, c.Snap);
        for (int p = 1; p <= 4; ++p) {
            SCOPED_TRACE(testing::Message() << c.Name << ", phase " << p);
            const View v = ComputeView(p, S->Map, S->World);
            EXPECT_EQ(v.L, c.L);
            EXPECT_EQ(v.T, c.T);
            EXPECT_EQ(v.R, c.R);
            EXPECT_EQ(v.B, c.B);
            EXPECT_EQ(v.X0, c.X0[p - 1]);
            EXPECT_EQ(v.Y0, c.Y0[p - 1]);
        }
    }
}

// Whatever the cave and the move: the player's cell is in view, the view
// stays on the grid, a walking player who makes the view scroll stays at one
// screen position, and phase 4 lines up exactly with the next step's view
// around the player's new cell.
TEST_F(ViewTest, ScrollingHandsOverSeamlesslyToTheNextStep) {
    // Sizes straddle the window's 15 x 10 and one past it, with larger caves as well.
    const int widths[] = {4, 12, 15, 16, 17, 23, 40};
    const int heights[] = {4, 8, 10, 11, 12, 19, 30};
    const MoveCode moves[] = {MoveLeft, MoveRight, MoveUp, MoveDown};
    for (int w : widths)
        for (int h : heights)
            for (int px = 2; px <= w - 1; ++px)
                for (int py = 2; py <= h - 1; ++py)
                    for (MoveCode m : moves) {
                        SCOPED_TRACE(testing::Message() << w << "x" << h << " player " << px << ","
                                                        << py << " move " << int(m));
                        Place(w, h, px, py, m, 0);
                        const View first = ComputeView(1, S->Map, S->World);
                        for (int p = 1; p <= 4; ++p) {
                            const View v = ComputeView(p, S->Map, S->World);
                            // A cave smaller than the window is still shown 15 x 10, so the limit
                            // is the larger of the cave and the window.
                            ASSERT_TRUE(v.L >= 1 && v.T >= 1 && v.R <= std::max(w, 15) &&
                                        v.B <= std::max(h, 10));
                            ASSERT_TRUE(v.R - v.L == 14 || v.R - v.L == 15);
                            ASSERT_TRUE(v.B - v.T == 9 || v.B - v.T == 10);
                            ASSERT_TRUE(px >= v.L && px <= v.R && py >= v.T && py <= v.B);
                            // L and B are the anchors that X0 and Y0 measure from, so they must
                            // not change between phases.
                            ASSERT_EQ(v.L, first.L);
                            ASSERT_EQ(v.B, first.B);
                            // The player's image moves 6p with the move; a view
                            // that scrolls moves 6p against it.
                            const int step = 6 * p;
                            // The screen x of the player's image in this phase: the column's place
                            // plus the image's own 6-pixel steps.
                            const int imageX = v.X0 + (px - v.L) * 24 +
                                               (m == MoveLeft    ? -step
                                                : m == MoveRight ? step
                                                                 : 0);
                            // Rows are measured upward from the bottom row at Y0.
                            const int imageY = v.Y0 - (v.B - py) * 24 +
                                               (m == MoveUp     ? -step
                                                : m == MoveDown ? step
                                                                : 0);
                            // The same position in phase 1, where the image has moved 6 pixels.
                            const int firstX = first.X0 + (px - first.L) * 24 +
                                               (m == MoveLeft    ? -6
                                                : m == MoveRight ? 6
                                                                 : 0);
                            const int firstY = first.Y0 - (first.B - py) * 24 +
                                               (m == MoveUp     ? -6
                                                : m == MoveDown ? 6
                                                                : 0);
                            // Only a scrolling view has to hold the player's image still; in a
                            // still view the image walks across the screen.
                            if (v.R - v.L == 15) {
                                ASSERT_EQ(imageX, firstX);
                            }
                            if (v.B - v.T == 10) {
                                ASSERT_EQ(imageY, firstY);
                            }
                        }
                        // The last phase must hand over to phase 1 of the next step, with the
                        // player standing on the new cell. For the middle walking right, -24 - 13
                        // * 24 = -336 and 0 - 14 * 24 = -336, so nothing jumps.
                        const View last = ComputeView(4, S->Map, S->World);
                        const int nx = px + (m == MoveLeft ? -1 : m == MoveRight ? 1 : 0);
                        const int ny = py + (m == MoveUp ? -1 : m == MoveDown ? 1 : 0);
                        // Idle, because the comparison is with the view around a player who has
                        // arrived.
                        Place(w, h, nx, ny, Idle, 0);
                        const View next = ComputeView(1, S->Map, S->World);
                        // The x of column 0 and the y of row 0, extrapolated.
                        ASSERT_EQ(last.X0 - last.L * 24, next.X0 - next.L * 24);
                        ASSERT_EQ(last.Y0 - last.B * 24, next.Y0 - next.B * 24);
                    }
}

// A cave whose player was never found keeps PlayerCol and PlayerRow at 0:
// the view stands at column 1 and row 1 without looking at any move.
TEST_F(ViewTest, PlayerNeverFoundShowsTheTopLeftCorner) {
    // Fill does not touch the player fields, so they are zeroed by hand.
    S->Fill(40, 30, Dirt);
    S->World.PlayerCol = 0;
    S->World.PlayerRow = 0;
    for (int p = 1; p <= 4; ++p) {
        // The view is declared apart so that ASSERT_NO_THROW can wrap the assignment alone.
        View v;
        ASSERT_NO_THROW(v = ComputeView(p, S->Map, S->World));
        EXPECT_EQ(v.L, 1);
        EXPECT_EQ(v.T, 1);
        EXPECT_EQ(v.R, 15);
        EXPECT_EQ(v.B, 10);
        EXPECT_EQ(v.X0, 0);
        EXPECT_EQ(v.Y0, 216);
    }
}

// A stale position outside the cave (but on the 40 x 30 grid) is not
// followed: whatever move the grid holds there belongs to no one.
TEST_F(ViewTest, PositionOutsideTheCaveIsNotFollowed) {
    // The player column of 30 lies outside this 20 x 20 cave but inside the 40 x 30 grid, where a
    // move can still be stored.
    S->Fill(20, 20, Dirt);
    S->World.PlayerCol = 30;
    S->World.PlayerRow = 8;
    MoveAt(S->World, 30, 8) = MoveUp;
    // Phase 2 of a followed MoveUp would put Y0 at 228. A Y0 of 216 shows the stored move was
    // ignored, while rows 4..13 are still centred on row 8, as row 15 gives rows 11..20.
    const View v = ComputeView(2, S->Map, S->World);
    EXPECT_EQ(v.T, 4);
    EXPECT_EQ(v.B, 13);
    EXPECT_EQ(v.Y0, 216);
}

} // namespace
} // namespace rk::test
