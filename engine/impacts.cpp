// Impacts and blasts: what goes off in this step, and the areas it claims.
#include "EngineInternal.h"

namespace rk {

namespace {

// Phase A over one list set: bottom row first, each row in list order.
void FindImpacts(WorldState& w, LevelMap& map, RowLists& set) {
    RowLists& blasts = w.Lists[BlastList];
    for (int r = w.Height - 1; r >= 2; --r) {
        ListWalk walk = WalkRow(w, set, r);
        while (walk.Current != 0) {
            const int c = EntryAt(w, walk.Current).Col;
            MoveCode& move = MoveAt(w, c, r);
            bool goesOff = false;
            switch (CellAt(map, c, r)) {
            case Bomb:
                // A bomb lands on anything but an open cell, and on the
                // border, which is shut like steel whatever it holds.
                goesOff = move == Active ||
                          (move == Fall && (CellAt(map, c, r + 1) != Empty ||
                                            !IsInterior(w, c, r + 1) || BlastBelow(w, c, r)));
                if (goesOff) {
                    if (move == Fall &&
                        (CellAt(map, c, r + 1) != Empty || !IsInterior(w, c, r + 1)))
                        Report(EventKind::Landed, c, r, Bomb, CellAt(map, c, r + 1));
                    Report(EventKind::BombExploded, c, r, Bomb);
                    UnlinkAndAdvance(w, walk);
                    InsertObject(w, blasts, c, r); // bombs go to the front of their row
                    move = Blast;
                }
                break;
            case Boulder:
            case Gem:
                // Whatever stands on the border is out of reach, as behind steel.
                if (move == Fall && IsInterior(w, c, r + 1)) {
                    const CellCode below = CellAt(map, c, r + 1);
                    // A struck cell's blast catches the striker too, so its
                    // landing is told here rather than when it is planned.
                    if (below == Monster || below == Player)
                        Report(EventKind::Landed, c, r, CellAt(map, c, r), below);
                    if (below == Monster) MoveAt(w, c, r + 1) = GemBlast;
                    if (below == Player) {
                        MoveAt(w, c, r + 1) = GemBlast;
                        w.PlayerEnding = 1;
                    }
                }
                break;
            case Monster:
                if (move == GemBlast) {
                    goesOff = true; // struck by a falling boulder or gem just now
                    Report(EventKind::MonsterCrushed, c, r, Monster);
                } else if (CellAt(map, c - 1, r) == Player || CellAt(map, c + 1, r) == Player ||
                           CellAt(map, c, r - 1) == Player || CellAt(map, c, r + 1) == Player) {
                    goesOff = true;
                    move = Blast;
                    Report(EventKind::MonsterExploded, c, r, Monster);
                }
                if (goesOff) {
                    UnlinkAndAdvance(w, walk);
                    AppendObject(w, blasts, c, r); // monsters go to the back of their row
                }
                break;
            default:
                break;
            }
            if (!goesOff) Advance(w, walk);
        }
    }
}

} // namespace

void ResolveImpacts(WorldState& w, LevelMap& map) {
    // The falling list first, so a monster struck by a boulder is marked
    // before the monsters are visited.
    FindImpacts(w, map, w.Lists[FallingList]);
    FindImpacts(w, map, w.Lists[MonsterList]);

    // Areas from the bottom row up, each row in list order: the first blast
    // to reach a cell decides what it becomes.
    const RowLists& blasts = w.Lists[BlastList];
    for (int r = w.Height - 1; r >= 2; --r) {
        std::uint16_t e = HeadAt(blasts, r);
        while (e != 0) {
            const int c = EntryAt(w, e).Col;
            const std::uint16_t next = EntryAt(w, e).Next;
            MarkBlastArea(w, map, c, r);
            e = next;
        }
    }

    if (w.PlayerPresent && w.PlayerEnding) MarkBlastArea(w, map, w.PlayerCol, w.PlayerRow);

    // Given up, struck, or caught in any blast of this step: the player's
    // cell is marked by now, whichever way it came about.
    if (w.PlayerPresent) {
        const MoveCode own = MoveAt(w, w.PlayerCol, w.PlayerRow);
        if (own == Blast || own == GemBlast)
            Report(EventKind::PlayerDied, w.PlayerCol, w.PlayerRow, Player);
    }
}

void MarkBlastArea(WorldState& w, const LevelMap& map, int col, int row) {
    const MoveCode kind = MoveAt(w, col, row);
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            MoveCode& move = MoveAt(w, c, r);
            if (move == Blast || move == GemBlast) continue; // claimed by an earlier blast
            if (CellAt(map, c, r) == Bomb && !(c == col && r == row))
                move = Active; // lit: goes off in the next step
            else
                move = kind;
        }
    }
    DropObjectsInRect(w, w.Lists[FallingList], col - 1, row - 1, col + 1, row + 1, Active);
    DropObjectsInRect(w, w.Lists[MonsterList], col - 1, row - 1, col + 1, row + 1, Active);
}

bool BlastBelow(const WorldState& w, int col, int row) {
    if (row + 2 >= w.Height) return false;
    for (std::uint16_t e = HeadAt(w.Lists[BlastList], row + 2); e != 0; e = EntryAt(w, e).Next) {
        const int c = EntryAt(w, e).Col;
        if (c >= col - 1 && c <= col + 1) return true;
    }
    return false;
}

void ExplodeAt(WorldState& w, LevelMap& map, int col, int row) {
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            const CellCode code = CellAt(map, c, r);
            MoveCode& move = MoveAt(w, c, r);
            // The border withstands a blast as steel does, so no gem is ever
            // made on it and no list gets a row it does not have.
            if (code == SteelWall || !IsInterior(w, c, r)) {
                move = Idle;
            } else if (code == Player) {
                // The player's own cell is settled with the player's action.
            } else if (move == Blast) {
                CellAt(map, c, r) = Empty;
                move = Idle;
            } else if (move == GemBlast) {
                CellAt(map, c, r) = Gem;
                InsertObject(w, w.Lists[FallingList], c, r);
                move = Idle;
            }
        }
    }
}

} // namespace rk
