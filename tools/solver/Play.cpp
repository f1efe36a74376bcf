// Playing step strings on a cave, and the checks a shipped level must pass.
#include "CaveText.h"
#include "Solver.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rk {

namespace {

int CountCells(const LevelMap& map, CellCode code) {
    int n = 0;
    for (int col = 1; col <= map.Width; ++col)
        for (int row = 1; row <= map.Height; ++row)
            n += CellAt(map, col, row) == code;
    return n;
}

} // namespace

void StartGame(Game& game, const LevelMap& map) {
    game.Map = map;
    game.World = WorldState{};
    game.TooFull = StartLevel(game.World, game.Map, 0) == StepResult::PoolFull;
}

bool PlayStep(Game& game, char step) {
    if (IsStepSpace(step)) return true;
    const std::optional<StepInput> in = StepFromChar(step);
    if (!in) return false;
    // A world whose pool ran out stays as it was: it is no game any more.
    if (!game.TooFull) game.TooFull = Step(game.World, game.Map, *in) == StepResult::PoolFull;
    return true;
}

bool IsStep(char step) {
    return IsStepSpace(step) || StepFromChar(step).has_value();
}

bool Wins(const LevelMap& map, std::string_view steps) {
    auto game = std::make_unique<Game>();
    StartGame(*game, map);
    for (char c : steps)
        if (!PlayStep(*game, c)) return false;
    return !game->TooFull && !game->World.PlayerPresent && game->World.LevelWon;
}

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
        PlayStep(*game, '.');
    }
    return true;
}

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

SolutionFigures AnalyseSolution(const LevelMap& map, std::string_view steps) {
    SolutionFigures f;
    auto game = std::make_unique<Game>();
    StartGame(*game, map);
    int bombs = CountCells(game->Map, Bomb);
    int monsters = CountCells(game->Map, Monster);
    int gems = CountCells(game->Map, Gem);
    for (char c : steps) {
        if (IsStepSpace(c)) continue;
        const int taken = game->World.GemsTaken;
        const auto before = game->World.Moves;
        if (!PlayStep(*game, c)) return SolutionFigures{};
        const WorldState& w = game->World;
        ++f.Steps;
        // What the miner planned this step: his own move code and its target.
        const int pc = w.PlayerCol, pr = w.PlayerRow;
        auto own = MoveAt(w, pc, pr);
        if (!w.PlayerPresent) own = Idle;
        int dx = 0, dy = 0;
        if (own == MoveLeft) dx = -1;
        if (own == MoveRight) dx = 1;
        if (own == MoveUp) dy = -1;
        if (own == MoveDown) dy = 1;
        f.Waits += StepFromChar(c)->Command == CommandNone;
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
