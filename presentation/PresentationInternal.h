// The drawing's own pieces, used by the frame and the wipes and by the
// white-box tests; not part of the drawing's interface (Presentation.h).
#pragma once

#include "Presentation.h"

namespace rk {

// The visible part of the cave: columns L..R, rows T..B, X0 the x of column L
// and Y0 the y of row B.
struct View {
    int L = 0, T = 0, R = 0, B = 0, X0 = 0, Y0 = 0;
};

// The view for phase 1..4 of the current step.
View ComputeView(int phase, const LevelMap& map, const WorldState& world);

// --- The pieces of a play frame ---

// Draws the image of a cell with `code` and `move` for the phase at screen
// position (x, y), moved by the image's offset. A moving object first clears
// its whole path for this step to the empty image and is then ORed onto it.
// Codes outside 1 to 10 draw nothing.
void DrawCell(const DrawTarget& target, int x, int y, int phase, CellCode code, MoveCode move);

// Paints the empty image at (x, y) and over the cells that `move` passes
// through. True for the motions (RollLeft to MoveDown); false, with nothing
// painted, for every other move code.
bool ClearTrail(const DrawTarget& target, int x, int y, MoveCode move);

// Draws the player, whose cell lies at screen position (x, y), with plain copy.
void DrawPlayer(const DrawTarget& target, int phase, int x, int y);

// Draws the objects just outside the view L..R, T..B that move into it: from
// the row above, the row below and the columns at either side. `yAbove` is
// the screen y of row T - 1. Border cells of the cave are never drawn.
void DrawEnteringMovers(const DrawTarget& target, int phase, int x0, int yAbove, int l, int t,
                        int r, int b);

} // namespace rk
