// Playing step strings on a cave, and the checks a shipped level must pass.
#include "CaveText.h"
#include "Solver.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rk {

namespace {

// The command and snap flag of every step character, read once through the
// cave alphabet's own parser.
struct StepTable {
    // Indexed by character code. Valid marks the characters that read as exactly one step.
    std::array<StepInput, 128> Input{};
    std::array<bool, 128> Valid{};
    StepTable() {
        // Only printable characters from 33 to 126 are tried. Whitespace is handled by IsSpace,
        // and every other code stays invalid.
        for (int c = 33; c < 127; ++c) {
            std::vector<StepInput> steps;
            std::string error;
            // A character counts only when parsing it alone gives exactly one step. Characters
            // that parse to no step, or to several, stay invalid.
            if (ParseSteps(std::string(1, char(c)), steps, error) && steps.size() == 1) {
                Input[c] = steps.front();
                Valid[c] = true;
            }
        }
    }
};

// Built once, on the first call, as a function-local static; C++ makes that first construction
// safe when several threads call at once.
const StepTable& Steps() {
    static const StepTable table;
    return table;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// True when (col, row) is queued in the blast list.
bool IsBlastCentre(const WorldState& w, int col, int row) {
    // Rows outside FirstListRow..LastListRow have no list heads, so nothing can be queued there.
    if (row < FirstListRow || row > LastListRow) return false;
    // Follows the row's chain of pool entries; index 0 ends a chain.
    for (std::uint16_t e = w.Lists[BlastList].Heads[row]; e != 0; e = w.Pool.Entries[e].Next)
        if (w.Pool.Entries[e].Col == col) return true;
    return false;
}

// Counts over the whole map, border cells included.
int CountCells(const LevelMap& map, CellCode code) {
    int n = 0;
    for (int col = 1; col <= map.Width; ++col)
        for (int row = 1; row <= map.Height; ++row)
            n += CellAt(map, col, row) == code;
    return n;
}

} // namespace

void StartGame(Game& game, const LevelMap& map) {
    // Play changes only this copy of the map, never the caller's.
    game.Map = map;
    game.World = WorldState{};
    StartLevel(game.World, game.Map, 0);
}

// Whitespace succeeds without playing anything, and an unknown character returns false with the
// game untouched. A valid step first carries out what the previous step planned, then plans the
// new command, so a step's effects show in the world only as the next step is played.
bool PlayStep(Game& game, char step) {
    if (IsSpace(step)) return true;
    const auto c = static_cast<unsigned char>(step);
    // Codes of 128 and up, which are negative chars, are rejected before they can index the
    // 128-entry table.
    if (c >= 128 || !Steps().Valid[c]) return false;
    const StepInput& in = Steps().Input[c];
    CommitStep(game.World, game.Map);
    PlanStep(game.World, game.Map, in.Command, in.Snap);
    return true;
}

bool IsStep(char step) {
    const auto c = static_cast<unsigned char>(step);
    return IsSpace(step) || (c < 128 && Steps().Valid[c]);
}

bool Wins(const LevelMap& map, std::string_view steps) {
    auto game = std::make_unique<Game>();
    StartGame(*game, map);
    for (char c : steps)
        if (!PlayStep(*game, c)) return false;
    // The miner is gone only after the step that follows his entering the exit, so a winning
    // string needs one step more than the walk itself.
    return !game->World.PlayerPresent && game->World.LevelWon;
}

// Only inner cells are scanned, by rows and then columns, and the first motion found is reported.
// For example, a boulder at column 4, row 3 that is planned to fall at the start gives "O at
// column 4, row 3 falls in step 1 while the miner stands still", with the boulder's own character
// in place of O.
bool IsSettled(const LevelMap& map, int steps, std::string& what) {
    auto game = std::make_unique<Game>();
    StartGame(*game, map);
    // The state after step k holds what step k + 1 carries out: a fall or a
    // roll planned now is motion in the next step.
    for (int step = 0; step < steps; ++step) {
        const WorldState& w = game->World;
        for (int row = 2; row <= w.Height - 1; ++row)
            for (int col = 2; col <= w.Width - 1; ++col) {
                const auto move = MoveAt(w, col, row);
                const auto cell = CellAt(game->Map, col, row);
                const bool object = cell == Boulder || cell == Gem || cell == Bomb;
                const char* does = nullptr;
                // A blast counts whatever the cell holds. Falls and rolls count only for boulders,
                // gems and bombs, so monsters moving about do not unsettle a cave.
                if (move == Blast || move == GemBlast)
                    does = "blows up";
                else if (object && move == Fall)
                    does = "falls";
                else if (object && (move == RollLeft || move == RollRight))
                    does = "rolls";
                if (does) {
                    what = std::string(1, CellChar(cell)) + " at column " + std::to_string(col) +
                           ", row " + std::to_string(row) + " " + does + " in step " +
                           std::to_string(step + 1) + " while the miner stands still";
                    return false;
                }
            }
        // A standing step is played only after the state has been looked at, so loop round k
        // checks the motion of step k + 1.
        PlayStep(*game, '.');
    }
    return true;
}

// Returns the first step (1 to `steps`) after which the miner is gone, is leaving, or stands in a
// blast, or 0 when he survives them all.
int StillDeathStep(const LevelMap& map, int steps) {
    auto game = std::make_unique<Game>();
    StartGame(*game, map);
    for (int step = 1; step <= steps; ++step) {
        PlayStep(*game, '.');
        const WorldState& w = game->World;
        if (!w.PlayerPresent) return step;
        const auto own = MoveAt(w, w.PlayerCol, w.PlayerRow);
        if (w.PlayerEnding || own == Blast || own == GemBlast) return step;
    }
    return 0;
}

const char* MechanicName(Mechanic m) {
    switch (m) {
    case Mechanic::Snap:
        return "snap";
    case Mechanic::Push:
        return "push";
    case Mechanic::Wait:
        return "wait";
    case Mechanic::Crush:
        return "crush";
    case Mechanic::Blast:
        return "blast";
    case Mechanic::Bomb:
        return "bomb";
    }
    // Any value that is not one of the six mechanics names as "?".
    return "?";
}

std::string MechanicNames(MechanicSet set) {
    std::string out;
    // Each single bit up to AllMechanics is tried in order, and the names of the set bits are
    // joined with ", ".
    for (unsigned bit = 1; bit <= AllMechanics; bit <<= 1)
        if (set & bit) {
            if (!out.empty()) out += ", ";
            out += MechanicName(static_cast<Mechanic>(bit));
        }
    return out;
}

bool ParseMechanics(std::string_view text, MechanicSet& out, std::string& error) {
    // `out` is reset first. On an unknown word it still holds the mechanics read before that word,
    // and empty text gives an empty set and true.
    out = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Any run of commas and whitespace separates words, so "snap,, push" reads as snap and
        // push. A word given twice just sets its bit again.
        if (text[pos] == ',' || IsSpace(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && text[end] != ',' && !IsSpace(text[end]))
            ++end;
        const std::string_view word = text.substr(pos, end - pos);
        bool known = false;
        for (unsigned bit = 1; bit <= AllMechanics; bit <<= 1)
            if (word == MechanicName(static_cast<Mechanic>(bit))) {
                out |= bit;
                known = true;
            }
        if (!known) {
            error = "unknown mechanic \"" + std::string(word) +
                    "\" (snap, push, wait, crush, blast or bomb)";
            return false;
        }
        pos = end;
    }
    return true;
}

// Reads the state after a PlayStep. What that step's command planned for the miner, and the blasts
// queued for the step after it, tell which mechanics the step used.
MechanicSet StepMechanics(const Game& after) {
    const WorldState& w = after.World;
    const LevelMap& map = after.Map;
    MechanicSet used = 0;
    // The miner's plan for the next step is what this step's command made of
    // him: his move code and the cell it aims at.
    if (w.PlayerPresent && !w.PlayerEnding) {
        const int pc = w.PlayerCol, pr = w.PlayerRow;
        const MoveCode own = MoveAt(w, pc, pr);
        if (own >= MoveLeft && own <= MoveDown) {
            const int tc = pc + (own == MoveLeft ? -1 : own == MoveRight ? 1 : 0);
            const int tr = pr + (own == MoveUp ? -1 : own == MoveDown ? 1 : 0);
            const CellCode target = CellAt(map, tc, tr);
            // A push shows as the boulder or bomb ahead carrying the miner's own move code,
            // meaning it moves along with him.
            if ((target == Boulder || target == Bomb) && MoveAt(w, tc, tr) == own)
                used |= Bit(Mechanic::Push) | (w.Snap ? Bit(Mechanic::Snap) : 0);
            else if (w.Snap)
                // Shift at an empty cell, or at something rolling away, leaves
                // everything as it is.
                used |= target == Dirt || target == Gem ? Bit(Mechanic::Snap) : Bit(Mechanic::Wait);
        } else if (own != Active) {
            used |= Bit(Mechanic::Wait); // no command, or blocked
        }
    }
    // Everything that blows up in the next step is queued or marked now: the
    // centres in the blast list, lit bombs and caught monsters in their areas.
    const RowLists& blasts = w.Lists[BlastList];
    // Rows are bounded both by the inner rows of the cave and by the rows that have lists.
    for (int row = FirstListRow; row <= w.Height - 1 && row <= LastListRow; ++row)
        for (std::uint16_t e = blasts.Heads[row]; e != 0; e = w.Pool.Entries[e].Next) {
            const int col = w.Pool.Entries[e].Col;
            const CellCode centre = CellAt(map, col, row);
            // A bomb as centre means a bomb went off. A monster as centre marked GemBlast was
            // crushed, and any other monster centre is a blast.
            if (centre == Bomb) used |= Bit(Mechanic::Bomb);
            if (centre == Monster)
                used |=
                    MoveAt(w, col, row) == GemBlast ? Bit(Mechanic::Crush) : Bit(Mechanic::Blast);
            // Looks at the eight cells around each centre, for lit bombs and for monsters caught
            // in the area.
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = col - 1; c <= col + 1; ++c) {
                    if (c == col && r == row) continue;
                    const CellCode cell = CellAt(map, c, r);
                    const MoveCode move = MoveAt(w, c, r);
                    if (cell == Bomb && move == Active) used |= Bit(Mechanic::Bomb);
                    // A monster that is a centre of its own is marked like
                    // one caught; only one caught has a centre beside it
                    // that is not itself.
                    if (cell == Monster && move == Blast) used |= Bit(Mechanic::Blast);
                    if (cell == Monster && move == GemBlast && !IsBlastCentre(w, c, r))
                        used |= Bit(Mechanic::Blast);
                }
        }
    return used;
}

MechanicSet MechanicsUsed(const LevelMap& map, std::string_view steps) {
    auto game = std::make_unique<Game>();
    StartGame(*game, map);
    MechanicSet used = 0;
    for (char c : steps) {
        if (IsSpace(c)) continue;
        // Counting stops at the first unknown character or once the miner has gone, so steps
        // played after the level is won add nothing.
        if (!game->World.PlayerPresent) break;
        if (!PlayStep(*game, c)) break;
        used |= StepMechanics(*game);
    }
    return used;
}

SolutionFigures AnalyseSolution(const LevelMap& map, std::string_view steps) {
    SolutionFigures f;
    auto game = std::make_unique<Game>();
    StartGame(*game, map);
    int bombs = CountCells(game->Map, Bomb);
    int monsters = CountCells(game->Map, Monster);
    int gems = CountCells(game->Map, Gem);
    for (char c : steps) {
        if (IsSpace(c)) continue;
        const int taken = game->World.GemsTaken;
        const auto before = game->World.Moves;
        // Any unknown step makes every figure the default, so no partial count is returned.
        if (!PlayStep(*game, c)) return SolutionFigures{};
        const WorldState& w = game->World;
        ++f.Steps;
        // What the miner planned this step: his own move code and its target.
        const int pc = w.PlayerCol, pr = w.PlayerRow;
        auto own = MoveAt(w, pc, pr);
        // Once the miner has gone, the code on his last cell is not his, so it is treated as Idle.
        if (!w.PlayerPresent) own = Idle;
        int dx = 0, dy = 0;
        if (own == MoveLeft) dx = -1;
        if (own == MoveRight) dx = 1;
        if (own == MoveUp) dy = -1;
        if (own == MoveDown) dy = 1;
        // Counted by the step's command, not by what happened, so a standing step counts as a wait
        // even when something else moves.
        f.Waits += Steps().Input[static_cast<unsigned char>(c)].Command == CommandNone;
        if (dx != 0 || dy != 0) {
            const auto target = CellAt(game->Map, pc + dx, pr + dy);
            if ((target == Boulder || target == Bomb) && MoveAt(w, pc + dx, pr + dy) == own)
                ++f.Pushes;
            else if (w.Snap && (target == Dirt || target == Gem))
                ++f.ShiftTakes;
        }
        // Monsters struck by something falling are marked before they go.
        for (int col = 2; col < w.Width; ++col)
            for (int row = 2; row < w.Height; ++row)
                if (MoveAt(w, col, row) == GemBlast && before[GridIndex(col, row)] != GemBlast &&
                    CellAt(game->Map, col, row) == Monster)
                    ++f.MonstersCrushed;
        const int bombsNow = CountCells(game->Map, Bomb);
        const int monstersNow = CountCells(game->Map, Monster);
        const int gemsNow = CountCells(game->Map, Gem);
        // Counts are compared from one step to the next, and max(0, …) ignores rises. For example,
        // bombs going from 3 to 2 adds 1.
        f.BombsBlown += std::max(0, bombs - bombsNow);
        f.MonstersGone += std::max(0, monsters - monstersNow);
        // Gems appear only where a blast leaves them; taken ones vanish.
        f.GemsMade += std::max(0, gemsNow - (gems - (w.GemsTaken - taken)));
        bombs = bombsNow;
        monsters = monstersNow;
        gems = gemsNow;
    }
    f.Won = !game->World.PlayerPresent && game->World.LevelWon;
    return f;
}

} // namespace rk
