// The world engine's own helpers, shared by the phases of a step and used by
// the white-box tests; not part of the engine's interface (RKbase.h).
#pragma once

#include "RKbase.h"

namespace rk {

// --- The two halves of a step (commit.cpp, plan.cpp) and the start ---

// First half of a game step: carries out every move, blast and player action
// that the last plan left pending, then refreshes PlayerPresent and ExitPresent.
// Throws PoolExhausted when the pool runs out.
void CommitStep(WorldState& w, LevelMap& map);

// Second half of a game step: takes the player's command and the snap flag,
// resolves impacts and blasts, and plans every next move. Throws
// PoolExhausted when the pool runs out.
void PlanStep(WorldState& w, LevelMap& map, CommandCode command, bool snap);

// StartLevel's work; throws PoolExhausted when the pool runs out.
void BuildLevel(WorldState& w, const LevelMap& map, std::uint16_t gemsNeeded);

// --- Pool and row lists (pool.cpp) ---

// Thrown when an object needs a pool entry and none is free; Step and
// StartLevel turn it into StepResult::PoolFull.
struct PoolExhausted {};

// A walk along one row list that can take out the entry it stands on. The
// walk reads an entry's successor on arriving at it, so the entry may be
// unlinked and its pool entry taken again before the walk moves on.
struct ListWalk {
    RowLists* Set = nullptr;   // the list set being walked
    int Row = 0;               // the row being walked
    std::uint16_t Current = 0; // the entry being handled, 0 once past the end
    std::uint16_t Prev = 0;    // the last entry of the walk still in the list, 0 if none
    std::uint16_t Next = 0;    // Current's Next, read on arriving at Current
};

// A walk standing on the first entry of row `row` (2..29) of `set`.
ListWalk WalkRow(const WorldState& w, RowLists& set, int row);

// Leaves the walk's current entry in its list and moves on to the next.
void Advance(const WorldState& w, ListWalk& walk);

// Takes the walk's current entry out of its list (UnlinkObject) and moves on
// to the next.
void UnlinkAndAdvance(WorldState& w, ListWalk& walk);

// Takes a free entry for the object in (col, row) and puts it at the front of
// that row's list. Throws PoolExhausted when the pool is empty.
void InsertObject(WorldState& w, RowLists& set, int col, int row);

// The same, at the back of the row's list.
void AppendObject(WorldState& w, RowLists& set, int col, int row);

// Empties rows 2..height-1 of the set; nothing when height-1 < 2.
void ClearRowLists(RowLists& set, int height);

// Takes the walk's current entry out of its row list and returns it to the
// free list; the walk's previous entry stays as it was.
void UnlinkObject(WorldState& w, const ListWalk& walk);

// Removes from `set` every object inside columns c1..c2, rows r1..r2 (clamped
// to 2..39 and 2..29) whose move code is not `keep`, freeing its entry.
void DropObjectsInRect(WorldState& w, RowLists& set, int c1, int r1, int c2, int r2, MoveCode keep);

// Appends each pending row list (rows 2..Height-1) to the live one and leaves
// the pending set empty.
void MergeRowLists(WorldState& w, RowLists& live, RowLists& pending);

// --- Planning (plan.cpp) ---

// True when (col, row) can be entered this step: an interior cell that is
// Empty in the cave and Idle in the move grid. The border never can, so
// nothing ever reaches the edge of the grid, whatever the cave's border holds.
inline bool IsFree(const WorldState& w, const LevelMap& map, int col, int row) {
    return IsInterior(w, col, row) && CellAt(map, col, row) == Empty && MoveAt(w, col, row) == Idle;
}

// True for the codes off which a resting boulder or gem rolls.
bool InRoundSet(CellCode code);

// One entry of a monster's order of preference.
struct Turn {
    std::int8_t Dx;
    std::int8_t Dy;
    MoveCode Move;
};

// Four groups of four: a monster's order of preference by its last move.
extern const std::array<Turn, 16> TurnTable;

// Plans the boulder or gem in (col, row): a fall, else a roll off something
// round, to the right before the left; nothing when a blast has caught it.
void PlanRoundObject(WorldState& w, const LevelMap& map, int col, int row);

// Plans the bomb in (col, row): it only ever falls straight down, and a lit
// one waits to go off.
void PlanBomb(WorldState& w, const LevelMap& map, int col, int row);

// Plans the next move of the monster in (col, row).
void SteerMonster(int col, int row, LevelMap& map, WorldState& w);

// --- Impacts and blasts (impacts.cpp) ---

// Detonations, strikes and blast marking; the second phase of PlanStep.
void ResolveImpacts(WorldState& w, LevelMap& map);

// Carries out the marks of the blast centred on (col, row).
void ExplodeAt(WorldState& w, LevelMap& map, int col, int row);

// Marks the 3 x 3 area of the blast centred on (col, row) with the centre's
// kind, lights the bombs in it and drops the objects in it from their lists.
void MarkBlastArea(WorldState& w, const LevelMap& map, int col, int row);

// True when a blast centre already queued in row + 2, one column or less
// away, covers the cell below (col, row).
bool BlastBelow(const WorldState& w, int col, int row);

// --- The player (player.cpp) ---

// Turns the command into the player's planned action; the last phase of PlanStep.
void PlanPlayerMove(WorldState& w, LevelMap& map, CommandCode command, bool snap);

} // namespace rk
