// The level intro and outro: the row-by-row wipe between a picture and the cave.
#include "PresentationInternal.h"

namespace rk {

namespace {

constexpr int Cell = 24;
constexpr int ViewColumns = 15;
const Rect SteelWallImage{72, 24, 96, 48};

} // namespace

void DrawTransition(int& frameCounter, int direction, const DrawTarget& target) {
    const int c = frameCounter;
    CheckRange(c, 0, ViewColumns - 1, "transition frame out of range");
    const LevelMap& map = target.Map;
    const View v = ComputeView(1, map, target.World);

    // The side a row fills from follows the parity of its cave row, not of its
    // place on the screen: odd rows from the left, even rows from the right.
    for (int r = v.T; r <= v.B; ++r) {
        const int y = (r - v.T) * Cell;
        int n; // the view column (1..15) that receives the new cell
        if (r % 2 == 1) {
            n = c + 1;
            // The old picture slides right over columns n..14; column 15 drops off.
            if (n <= ViewColumns - 1)
                CopyRect(target.Screen, n * Cell, y, target.Screen,
                         Rect{(n - 1) * Cell, y, (ViewColumns - 1) * Cell, y + Cell},
                         CopyMode::Plain);
        } else {
            n = ViewColumns - c;
            // The old picture slides left over columns 2..n; column 1 drops off.
            if (n >= 2)
                CopyRect(target.Screen, 0, y, target.Screen, Rect{Cell, y, n * Cell, y + Cell},
                         CopyMode::Plain);
        }

        const int x = (n - 1) * Cell;
        if (direction != 0) {
            // Intro: the cave at rest, with steel wall past a small cave.
            const int col = v.L + n - 1;
            if (col > map.Width || r > map.Height) {
                CopyRect(target.Screen, x, y, target.Sheet, SteelWallImage, CopyMode::Plain);
            } else {
                Rect source;
                int dx = 0, dy = 0;
                if (CellImage(CellAt(map, col, r), Idle, 0, target.World, source, dx, dy))
                    CopyRect(target.Screen, x, y, target.Sheet, source, CopyMode::Plain);
            }
        } else {
            // Outro: the picture's own square at the same place.
            CopyRect(target.Screen, x, y, target.Sheet, TileRect(x, y), CopyMode::Plain);
        }
    }

    frameCounter = c == ViewColumns - 1 ? -1 : c + 1;
}

} // namespace rk
