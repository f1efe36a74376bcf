// The player's action: the command turned into a planned walk, dig, push or exit.
#include "EngineInternal.h"

namespace rk {

namespace {

// The player's move for a command: each direction is its own move code and
// the empty command is Idle, so the command byte is the move byte. Giving up
// never gets here: PlanStep has marked the player's cell with a blast by then.
constexpr MoveCode PlayerMoveOf(CommandCode command) {
    return static_cast<MoveCode>(command);
}
static_assert(PlayerMoveOf(CommandNone) == Idle);
static_assert(PlayerMoveOf(CommandLeft) == MoveLeft);
static_assert(PlayerMoveOf(CommandRight) == MoveRight);
static_assert(PlayerMoveOf(CommandUp) == MoveUp);
static_assert(PlayerMoveOf(CommandDown) == MoveDown);

} // namespace

void PlanPlayerMove(WorldState& w, LevelMap& map, CommandCode command, bool snap) {
    if (!w.PlayerPresent) return;
    const int pc = w.PlayerCol;
    const int pr = w.PlayerRow;
    MoveCode& own = MoveAt(w, pc, pr);
    if (own == Blast || own == GemBlast) return; // caught in a blast, or given up

    own = PlayerMoveOf(command);
    w.Snap = snap;

    int dx = 0;
    int dy = 0;
    if (command == CommandLeft) dx = -1;
    if (command == CommandRight) dx = 1;
    if (command == CommandUp) dy = -1;
    if (command == CommandDown) dy = 1;
    const int tc = pc + dx;
    const int tr = pr + dy;
    if (dx == 0 && dy == 0) return; // no direction: the move keeps the command byte

    bool blocked = true;
    // The border stops the player as steel does, whatever it holds.
    if (IsInterior(w, tc, tr)) {
        MoveCode& target = MoveAt(w, tc, tr);
        switch (CellAt(map, tc, tr)) {
        case Empty:
            if (target == Idle) {
                target = Reserved;
                blocked = false;
            }
            break;
        case Dirt:
        case Gem:
            if (target == Idle) {
                target = Clearing;
                blocked = false;
                if (CellAt(map, tc, tr) == Dirt) Report(EventKind::Dug, tc, tr, Dirt);
            }
            break;
        case Exit:
            if (target == Active) { // the exit is open
                w.LevelWon = 1;
                w.PlayerEnding = 1;
                own = Active;
                blocked = false;
                Report(EventKind::LevelWon, tc, tr, Player, Exit);
            }
            break;
        case Boulder:
        case Bomb:
            if (dy != 0) break; // nothing is pushed up or down
            if (target == Idle && IsFree(w, map, tc + dx, tr)) {
                MoveAt(w, tc + dx, tr) = Reserved;
                target = own; // the pushed thing moves along with the player
                blocked = false;
                Report(EventKind::Pushed, tc, tr, CellAt(map, tc, tr));
            } else if (target == RollLeft || target == RollRight) {
                // It rolls away from the player this step; the player follows
                // into the cell it leaves.
                blocked = false;
            }
            break;
        default:
            break;
        }
    }
    if (blocked) own = Idle;
}

} // namespace rk
