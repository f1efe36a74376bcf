// Engine helpers shared by the step's phases; not part of the engine's interface.
#pragma once

#include "RKbase.h"

namespace rk {

// True when (col, row) can be entered this step: an interior cell that is
// Empty in the cave and Idle in the move grid. The border never can, so
// nothing ever reaches the edge of the grid, whatever the cave's border holds.
inline bool IsFree(const WorldState& w, const LevelMap& map, int col, int row) {
    return IsInterior(w, col, row) && CellAt(map, col, row) == Empty && MoveAt(w, col, row) == Idle;
}

// Carries out the marks of the blast centred on (col, row).
void ExplodeAt(WorldState& w, LevelMap& map, int col, int row);

// Marks the 3 x 3 area of the blast centred on (col, row) with the centre's
// kind, lights the bombs in it and drops the objects in it from their lists.
void MarkBlastArea(WorldState& w, const LevelMap& map, int col, int row);

// True when a blast centre already queued in row + 2, one column or less
// away, covers the cell below (col, row).
bool BlastBelow(const WorldState& w, int col, int row);

} // namespace rk
