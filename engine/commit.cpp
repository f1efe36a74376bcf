// The first half of a game step: carrying out what the last plan left pending.
#include "EngineInternal.h"

namespace rk {

namespace {

// Moves every object of `set` whose cell holds a motion. Objects that change
// rows wait in a pending set until the pass is over, so none is visited twice.
void CommitMoves(WorldState& w, LevelMap& map, RowLists& set) {
    RowLists pending; // objects that arrived in a row during this pass, last arrival first
    ClearRowLists(pending, w.Height);
    for (int row = 2; row <= w.Height - 1; ++row) {
        ListWalk walk = WalkRow(w, set, row);
        while (walk.Current != 0) {
            PoolEntry& entry = EntryAt(w, walk.Current);
            const int c = entry.Col;
            const MoveCode k = MoveAt(w, c, row);
            if (k == MoveLeft || k == MoveRight) {
                // A sideways move keeps the entry and its place in the row.
                const int dc = k == MoveLeft ? c - 1 : c + 1;
                entry.Col = static_cast<std::uint8_t>(dc);
                CellAt(map, dc, row) = CellAt(map, c, row);
                MoveAt(w, dc, row) = k;
                CellAt(map, c, row) = Empty;
                MoveAt(w, c, row) = Idle;
                Advance(w, walk);
            } else if (k == RollLeft || k == Fall || k == RollRight || k == MoveUp ||
                       k == MoveDown) {
                int dc = c;
                int dr = row + 1;
                MoveCode left = Fall; // every fall and roll arrives falling
                if (k == RollLeft) dc = c - 1;
                if (k == RollRight) dc = c + 1;
                if (k == MoveUp) dr = row - 1;
                if (k == MoveUp || k == MoveDown) left = k;
                // The freed entry is the one taken again: a move never needs a spare.
                UnlinkAndAdvance(w, walk);
                InsertObject(w, pending, dc, dr);
                CellAt(map, dc, dr) = CellAt(map, c, row);
                MoveAt(w, dc, dr) = left;
                CellAt(map, c, row) = Empty;
                MoveAt(w, c, row) = Idle;
                if (k == RollLeft || k == RollRight) MoveAt(w, dc, row) = Idle;
            } else {
                Advance(w, walk);
            }
        }
    }
    MergeRowLists(w, set, pending);
}

// Carries out every queued blast, row by row from the top, and empties the
// blast list.
void CommitBlasts(WorldState& w, LevelMap& map) {
    RowLists& blasts = w.Lists[BlastList];
    for (int row = 2; row <= w.Height - 1; ++row) {
        // A blast only ever adds to the falling list, never to this one.
        ListWalk walk = WalkRow(w, blasts, row);
        while (walk.Current != 0) {
            const int c = EntryAt(w, walk.Current).Col;
            UnlinkAndAdvance(w, walk);
            ExplodeAt(w, map, c, row);
        }
    }
}

// Carries out the player's planned action and refreshes PlayerPresent.
void CommitPlayer(WorldState& w, LevelMap& map) {
    const int pc = w.PlayerCol;
    const int pr = w.PlayerRow;
    int tc = pc;
    int tr = pr;
    switch (MoveAt(w, pc, pr)) {
    case Active:
        if (w.PlayerEnding) CellAt(map, pc, pr) = Empty; // out through the exit, no blast
        MoveAt(w, pc, pr) = Idle;
        break;
    case Blast:
        if (w.PlayerEnding) ExplodeAt(w, map, pc, pr);
        CellAt(map, pc, pr) = Empty;
        MoveAt(w, pc, pr) = Idle;
        break;
    case GemBlast:
        if (w.PlayerEnding) ExplodeAt(w, map, pc, pr);
        CellAt(map, pc, pr) = Gem;
        InsertObject(w, w.Lists[FallingList], pc, pr);
        MoveAt(w, pc, pr) = Idle;
        break;
    case MoveLeft:
        tc = pc - 1;
        break;
    case MoveRight:
        tc = pc + 1;
        break;
    case MoveUp:
        tr = pr - 1;
        break;
    case MoveDown:
        tr = pr + 1;
        break;
    default:
        break;
    }

    const MoveCode k = MoveAt(w, pc, pr);
    if (k >= MoveLeft && k <= MoveDown) {
        if (CellAt(map, tc, tr) == Gem) {
            DropObjectsInRect(w, w.Lists[FallingList], tc, tr, tc, tr, Active);
            CheckRange(w.GemsTaken, 0, 65534, "gem count overflow");
            ++w.GemsTaken;
            Report(EventKind::GemTaken, tc, tr, Gem);
            if (w.ExitPresent && w.GemsTaken >= w.GemsNeeded) {
                MoveCode& exit = MoveAt(w, w.ExitCol, w.ExitRow);
                if (exit != Active) Report(EventKind::ExitOpened, w.ExitCol, w.ExitRow, Exit);
                exit = Active;
            }
        }
        if (w.Snap) {
            // Snapping takes what lies in the target; the player stays.
            CellAt(map, tc, tr) = Empty;
            MoveAt(w, tc, tr) = Idle;
        } else {
            CellAt(map, tc, tr) = CellAt(map, pc, pr);
            MoveAt(w, tc, tr) = k;
            CellAt(map, pc, pr) = Empty;
            MoveAt(w, pc, pr) = Idle;
            w.PlayerCol = static_cast<std::uint8_t>(tc);
            w.PlayerRow = static_cast<std::uint8_t>(tr);
        }
    }
    w.PlayerPresent = CellAt(map, w.PlayerCol, w.PlayerRow) == Player ? 1 : 0;
}

} // namespace

void CommitStep(WorldState& w, LevelMap& map) {
    // Falling things all move before the first monster does.
    CommitMoves(w, map, w.Lists[FallingList]);
    CommitMoves(w, map, w.Lists[MonsterList]);
    CommitBlasts(w, map);
    if (w.PlayerPresent) CommitPlayer(w, map);
    // A cave whose exit lies on its border (or has none) never had it found:
    // its exit is never present and never opens.
    w.ExitPresent =
        IsInterior(w, w.ExitCol, w.ExitRow) && CellAt(map, w.ExitCol, w.ExitRow) == Exit ? 1 : 0;
}

} // namespace rk
