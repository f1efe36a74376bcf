// The second half of a game step: giving up, impacts, then every next move.
#include "EngineInternal.h"

namespace rk {

const std::array<Turn, 16> TurnTable = {{
    // Going left: straight on, then up before down, then back.
    {-1, 0, MoveLeft},
    {0, -1, MoveUp},
    {0, 1, MoveDown},
    {1, 0, MoveRight},
    // Going right.
    {1, 0, MoveRight},
    {0, -1, MoveUp},
    {0, 1, MoveDown},
    {-1, 0, MoveLeft},
    // Going up: straight on, then left before right, then back.
    {0, -1, MoveUp},
    {-1, 0, MoveLeft},
    {1, 0, MoveRight},
    {0, 1, MoveDown},
    // Going down, or standing.
    {0, 1, MoveDown},
    {-1, 0, MoveLeft},
    {1, 0, MoveRight},
    {0, -1, MoveUp},
}};

bool InRoundSet(CellCode code) {
    return code == Wall || code == Boulder || code == Gem || code == Bomb;
}

void PlanRoundObject(WorldState& w, const LevelMap& map, int c, int r) {
    MoveCode& move = MoveAt(w, c, r);
    if (move == Blast || move == GemBlast) return; // caught in a blast
    const bool wasFalling = move == Fall;
    if (IsFree(w, map, c, r + 1)) {
        move = Fall;
        MoveAt(w, c, r + 1) = Reserved;
    } else if (InRoundSet(CellAt(map, c, r + 1))) {
        if (IsFree(w, map, c + 1, r) && IsFree(w, map, c + 1, r + 1)) {
            move = RollRight;
            MoveAt(w, c + 1, r) = Reserved;
            MoveAt(w, c + 1, r + 1) = Reserved;
        } else if (IsFree(w, map, c - 1, r) && IsFree(w, map, c - 1, r + 1)) {
            move = RollLeft;
            MoveAt(w, c - 1, r) = Reserved;
            MoveAt(w, c - 1, r + 1) = Reserved;
        } else {
            move = Idle;
        }
    } else {
        move = Idle; // a falling object that stops here has landed
    }
    // It struck what lies below, unless it only waits above an open cell
    // that something else has claimed. The cell below is inside the grid:
    // the object stands in the interior.
    const CellCode below = CellAt(map, c, r + 1);
    if (wasFalling && move != Fall && below != Empty)
        Report(EventKind::Landed, c, r, CellAt(map, c, r), below);
}

void PlanBomb(WorldState& w, const LevelMap& map, int c, int r) {
    MoveCode& move = MoveAt(w, c, r);
    if (move == Active) return; // lit: it goes off in the next step
    if (IsFree(w, map, c, r + 1)) {
        move = Fall;
        MoveAt(w, c, r + 1) = Reserved;
    } else {
        move = Idle;
    }
}

namespace {

// Visits one list set row by row from the top, in list order.
void PlanList(WorldState& w, LevelMap& map, const RowLists& set) {
    for (int r = 2; r <= w.Height - 1; ++r) {
        for (std::uint16_t e = HeadAt(set, r); e != 0; e = EntryAt(w, e).Next) {
            const int c = EntryAt(w, e).Col;
            switch (CellAt(map, c, r)) {
            case Boulder:
            case Gem:
                PlanRoundObject(w, map, c, r);
                break;
            case Bomb:
                PlanBomb(w, map, c, r);
                break;
            case Monster:
                if (MoveAt(w, c, r) != Blast && MoveAt(w, c, r) != GemBlast)
                    SteerMonster(c, r, map, w);
                break;
            default:
                break;
            }
        }
    }
}

} // namespace

void SteerMonster(int col, int row, LevelMap& map, WorldState& w) {
    MoveCode& move = MoveAt(w, col, row);
    int group = 3;
    if (move == MoveLeft) group = 0;
    if (move == MoveRight) group = 1;
    if (move == MoveUp) group = 2;
    for (int i = 0; i < 4; ++i) {
        const Turn& turn = TurnTable[group * 4 + i];
        const int c = col + turn.Dx;
        const int r = row + turn.Dy;
        if (IsFree(w, map, c, r)) {
            move = turn.Move;
            MoveAt(w, c, r) = Reserved;
            return;
        }
    }
    move = Idle;
}

void PlanStep(WorldState& w, LevelMap& map, CommandCode command, bool snap) {
    if (command == CommandGiveUp && w.PlayerPresent) {
        MoveAt(w, w.PlayerCol, w.PlayerRow) = Blast;
        w.PlayerEnding = 1;
    }
    ResolveImpacts(w, map);
    // Falling things reserve before monsters, and monsters before the player.
    PlanList(w, map, w.Lists[FallingList]);
    PlanList(w, map, w.Lists[MonsterList]);
    PlanPlayerMove(w, map, command, snap);
#ifdef RK_CHECK_EVERY_STEP
    CheckWorld(w, map);
#endif
}

} // namespace rk
