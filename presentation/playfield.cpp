// The playfield: the visible part of the cave and one frame of it, a quarter step per phase.
#include "PresentationInternal.h"

#include <algorithm>

namespace rk {

namespace {

// The player's place in an unscrolled view, counted from 1: the middle
// column, and the row above the middle.
constexpr int PlayerViewColumn = ViewColumns / 2 + 1; // 8 of 15
constexpr int PlayerViewRow = ViewRows / 2;           // 5 of 10

// A moving image travels a quarter of a cell in each of the four phases.
constexpr int PhaseStep = CellSize / 4;

bool IsMotion(MoveCode move) {
    return move >= RollLeft && move <= MoveDown;
}

} // namespace

View ComputeView(int phase, const LevelMap& map, const WorldState& world) {
    const int w = map.Width;
    const int h = map.Height;
    const int px = world.PlayerCol;
    const int py = world.PlayerRow;

    int left = px - (PlayerViewColumn - 1);
    int top = py - (PlayerViewRow - 1);

    // The view follows a walking player; a player who only reaches into the
    // next cell (snap) stays put. A position outside the cave (0, 0 when no
    // player was ever found) has no move to follow.
    int hl = 0, hr = 0, vu = 0, vd = 0;
    if (!world.Snap && px >= 1 && px <= w && py >= 1 && py <= h) {
        switch (MoveAt(world, px, py)) {
        case MoveLeft:
            hl = -1;
            break;
        case MoveRight:
            hr = 1;
            break;
        case MoveUp:
            vu = -1;
            break;
        case MoveDown:
            vd = 1;
            break;
        default:
            break;
        }
    }

    // Keep the view inside the cave; a cave no wider (higher) than the window
    // shows from its first column (row) and never scrolls that way.
    if (left + ViewColumns - 1 + hr > w) {
        left = w - (ViewColumns - 1);
        hr = 0;
    }
    if (left + hl < 1 || w <= ViewColumns) {
        left = 1;
        hl = 0;
    }
    if (top + ViewRows - 1 + vd > h) {
        top = h - (ViewRows - 1);
        vd = 0;
    }
    if (top + vu < 1 || h <= ViewRows) {
        top = 1;
        vu = 0;
    }

    // A view standing against an edge does not follow a player who walks back
    // towards its middle.
    if (hl == -1 && w - px + 1 < ViewColumns - PlayerViewColumn + 1) hl = 0;
    if (hr == 1 && px < PlayerViewColumn) hr = 0;
    if (vu == -1 && h - py + 1 < ViewRows - PlayerViewRow + 1) vu = 0;
    if (vd == 1 && py < PlayerViewRow) vd = 0;

    // A scrolling view spans one more column or row: the one coming in.
    View v;
    v.R = left + ViewColumns - 1 + hr;
    v.L = left + hl;
    v.B = top + ViewRows - 1 + vd;
    v.T = top + vu;
    if (hl == -1 || vu == -1) {
        v.X0 = -hl * (PhaseStep * phase - CellSize);
        v.Y0 = (v.B - v.T) * CellSize - vu * (PhaseStep * phase - CellSize);
    } else {
        v.X0 = -PhaseStep * phase * hr;
        v.Y0 = (v.B - v.T) * CellSize - PhaseStep * phase * vd;
    }
    return v;
}

bool ClearTrail(const DrawTarget& target, int x, int y, MoveCode move) {
    if (!IsMotion(move)) return false;
    CopyRect(target.Screen, x, y, target.Sheet, EmptyImage, CopyMode::Plain);
    switch (move) {
    case RollLeft:
        CopyRect(target.Screen, x - CellSize, y, target.Sheet, EmptyImage, CopyMode::Plain);
        CopyRect(target.Screen, x - CellSize, y + CellSize, target.Sheet, EmptyImage,
                 CopyMode::Plain);
        break;
    case RollRight:
        CopyRect(target.Screen, x + CellSize, y, target.Sheet, EmptyImage, CopyMode::Plain);
        CopyRect(target.Screen, x + CellSize, y + CellSize, target.Sheet, EmptyImage,
                 CopyMode::Plain);
        break;
    case Fall:
    case MoveDown:
        CopyRect(target.Screen, x, y + CellSize, target.Sheet, EmptyImage, CopyMode::Plain);
        break;
    case MoveLeft:
        CopyRect(target.Screen, x - CellSize, y, target.Sheet, EmptyImage, CopyMode::Plain);
        break;
    case MoveRight:
        CopyRect(target.Screen, x + CellSize, y, target.Sheet, EmptyImage, CopyMode::Plain);
        break;
    case MoveUp:
        CopyRect(target.Screen, x, y - CellSize, target.Sheet, EmptyImage, CopyMode::Plain);
        break;
    default:
        break;
    }
    return true;
}

void DrawCell(const DrawTarget& target, int x, int y, int phase, CellCode code, MoveCode move) {
    Rect source;
    int dx = 0, dy = 0;
    if (!CellImage(code, move, phase, target.World, source, dx, dy)) return;
    // A moving object is ORed over its cleared path, so where two moving
    // images meet both stay visible.
    const bool moving = ClearTrail(target, x, y, move);
    CopyRect(target.Screen, x + dx, y + dy, target.Sheet, source,
             moving ? CopyMode::Or : CopyMode::Plain);
}

void DrawPlayer(const DrawTarget& target, int phase, int x, int y) {
    const WorldState& world = target.World;
    const MoveCode move = MoveAt(world, world.PlayerCol, world.PlayerRow);
    Rect source;
    int dx = 0, dy = 0;
    CellImage(Player, move, phase, world, source, dx, dy);
    if (move >= MoveLeft && move <= MoveDown) {
        if (world.Snap) {
            // Reaching into the next cell without leaving its own.
            dx = dy = 0;
        } else {
            CopyRect(target.Screen, x, y, target.Sheet, EmptyImage, CopyMode::Plain);
        }
    }
    CopyRect(target.Screen, x + dx, y + dy, target.Sheet, source, CopyMode::Plain);
}

void DrawEnteringMovers(const DrawTarget& target, int phase, int x0, int yAbove, int l, int t,
                        int r, int b) {
    const LevelMap& map = target.Map;
    const WorldState& world = target.World;
    const int w = map.Width;
    const int h = map.Height;
    r = std::min(r, w);
    b = std::min(b, h);
    // Only interior cells ever move, so the border is never looked at: the
    // scans of the rows above and below skip columns 1 and W, and those of
    // the side columns skip rows 1 and H.
    const int firstCol = std::max(l, 2);
    const int lastCol = std::min(r, w - 1);
    const int firstRow = std::max(t, 2);
    const int lastRow = std::min(b, h - 1);

    const auto draw = [&](int col, int row, int x, int y) {
        DrawCell(target, x, y, phase, CellAt(map, col, row), MoveAt(world, col, row));
    };

    if (t - 1 >= 2) {
        const int row = t - 1;
        for (int col = firstCol; col <= lastCol; ++col) {
            const MoveCode m = MoveAt(world, col, row);
            if (m == RollLeft || m == Fall || m == RollRight || m == MoveDown)
                draw(col, row, x0 + (col - l) * CellSize, yAbove);
        }
    }
    if (b + 1 <= h - 1) {
        const int row = b + 1;
        for (int col = firstCol; col <= lastCol; ++col) {
            if (MoveAt(world, col, row) == MoveUp)
                draw(col, row, x0 + (col - l) * CellSize, yAbove + (b - t + 2) * CellSize);
        }
    }
    if (l - 1 >= 2) {
        const int col = l - 1;
        for (int row = firstRow; row <= lastRow; ++row) {
            const MoveCode m = MoveAt(world, col, row);
            if (m == RollRight || m == MoveRight)
                draw(col, row, x0 - CellSize, yAbove + (row - t + 1) * CellSize);
        }
    }
    if (r + 1 <= w - 1) {
        const int col = r + 1;
        for (int row = firstRow; row <= lastRow; ++row) {
            const MoveCode m = MoveAt(world, col, row);
            if (m == RollLeft || m == MoveLeft)
                draw(col, row, x0 + (r - l + 1) * CellSize, yAbove + (row - t + 1) * CellSize);
        }
    }
}

void DrawPlayFrame(int phase, const DrawTarget& target) {
    const LevelMap& map = target.Map;
    const WorldState& world = target.World;
    const View v = ComputeView(phase, map, world);
    const int w = map.Width;
    const int h = map.Height;
    const bool playerShown = world.PlayerPresent != 0;

    // Bottom row first and left to right: an object moving up or right is
    // drawn before its target cell comes up, one moving down, left or
    // diagonally after it; the target is Reserved and skipped either way, so
    // nothing is ever drawn over a moving image.
    bool playerSeen = false;
    int playerX = 0, playerY = 0;
    for (int row = v.B; row >= v.T; --row) {
        const int y = v.Y0 - (v.B - row) * CellSize;
        for (int col = v.L; col <= v.R; ++col) {
            const int x = v.X0 + (col - v.L) * CellSize;
            if (col > w || row > h) {
                CopyRect(target.Screen, x, y, target.Sheet, SteelWallImage, CopyMode::Plain);
            } else if (playerShown && col == world.PlayerCol && row == world.PlayerRow) {
                playerSeen = true;
                playerX = x;
                playerY = y;
            } else {
                const MoveCode move = MoveAt(world, col, row);
                // A Reserved cell is painted by the trail of what moves into it.
                if (move != Reserved) DrawCell(target, x, y, phase, CellAt(map, col, row), move);
            }
        }
    }

    DrawEnteringMovers(target, phase, v.X0, v.Y0 - (v.B - v.T + 1) * CellSize, v.L, v.T, v.R, v.B);

    // The player goes on top of everything, with plain copy.
    if (playerSeen) DrawPlayer(target, phase, playerX, playerY);

    DrawCounter(target.Screen, target.Sheet, 0, ScreenHeight - GlyphSize,
                static_cast<int>(world.GemsNeeded) - static_cast<int>(world.GemsTaken));
}

void ViewOrigin(int phase, const LevelMap& map, const WorldState& world, int& left, int& top) {
    const View v = ComputeView(phase, map, world);
    left = v.L;
    top = v.T;
}

} // namespace rk
