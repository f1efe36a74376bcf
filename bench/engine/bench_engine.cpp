// Benchmark of one game step (commit then plan) on a busy and on a quiet 40 x 30 cave.
#include "CaveText.h"
#include "CountAllocations.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// The two records the game owns, kept together so a state can be restored.
struct Game {
    rk::LevelMap Map;
    rk::WorldState World;
};

// A 40 x 30 steel-walled cave packed with boulders, gems, bombs, monsters and
// walls to roll off, over open space so that most of it moves at once.
rk::LevelMap BusyCave() {
    rk::LevelMap map;
    map.Width = 40;
    map.Height = 30;
    std::mt19937 random(1234);
    for (int col = 1; col <= 40; ++col) {
        for (int row = 1; row <= 30; ++row) {
            rk::CellCode code = rk::Empty;
            const int roll = static_cast<int>(random() % 100);
            if (col == 1 || col == 40 || row == 1 || row == 30)
                code = rk::SteelWall;
            else if (row < 12)
                code = roll < 35   ? rk::Boulder
                       : roll < 60 ? rk::Gem
                       : roll < 68 ? rk::Bomb
                                   : rk::Empty;
            else if (row < 22)
                code = roll < 8 ? rk::Wall : rk::Empty;
            else
                code = roll < 15 ? rk::Monster : roll < 20 ? rk::Wall : rk::Empty;
            rk::CellAt(map, col, row) = code;
        }
    }
    rk::CellAt(map, 20, 28) = rk::Player;
    rk::CellAt(map, 39, 29) = rk::Empty;
    rk::CellAt(map, 38, 28) = rk::Exit;
    return map;
}

// A 40 x 30 cave of dirt with a few boulders resting on it: nothing moves.
rk::LevelMap QuietCave() {
    rk::LevelMap map;
    map.Width = 40;
    map.Height = 30;
    for (int col = 1; col <= 40; ++col)
        for (int row = 1; row <= 30; ++row)
            rk::CellAt(map, col, row) = col == 1 || col == 40 || row == 1 || row == 30
                                            ? rk::SteelWall
                                        : (col * 7 + row * 3) % 11 == 0 ? rk::Boulder
                                                                        : rk::Dirt;
    rk::CellAt(map, 10, 10) = rk::Player;
    rk::CellAt(map, 30, 20) = rk::Exit;
    return map;
}

// Plays the cave for `steps` steps and keeps every state on the way.
std::vector<Game> StatesOf(const rk::LevelMap& cave, int steps) {
    std::vector<Game> states(steps + 1);
    states[0].Map = cave;
    if (rk::StartLevel(states[0].World, states[0].Map, 0) != rk::StepResult::Done) std::abort();
    for (int i = 1; i <= steps; ++i) {
        states[i] = states[i - 1];
        if (rk::Step(states[i].World, states[i].Map, {}) != rk::StepResult::Done) std::abort();
    }
    return states;
}

// Cells with something pending: how busy the next commit is.
int Pending(const Game& g) {
    int n = 0;
    for (int col = 1; col <= g.Map.Width; ++col)
        for (int row = 1; row <= g.Map.Height; ++row)
            n += rk::MoveAt(g.World, col, row) != rk::Idle;
    return n;
}

// Times restoring `from` and running one game step on it. The restore is a
// plain copy of both records; BM_RestoreOnly measures it alone.
void RunStep(benchmark::State& state, const Game& from) {
    auto game = std::make_unique<Game>(from);
    const long before = rk::AllocationCount();
    for (auto _ : state) {
        *game = from;
        benchmark::DoNotOptimize(rk::Step(game->World, game->Map, {rk::CommandRight, false}));
        benchmark::DoNotOptimize(game->World.Pool.FreeHead);
    }
    state.counters["allocations"] = static_cast<double>(rk::AllocationCount() - before);
    state.counters["pending_cells"] = Pending(from);
}

void BM_BusiestStep(benchmark::State& state) {
    static const std::vector<Game> states = StatesOf(BusyCave(), 40);
    std::size_t busiest = 0;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (Pending(states[i]) > Pending(states[busiest])) busiest = i;
    RunStep(state, states[busiest]);
}

void BM_QuietStep(benchmark::State& state) {
    static const std::vector<Game> states = StatesOf(QuietCave(), 2);
    RunStep(state, states.back());
}

void BM_RestoreOnly(benchmark::State& state) {
    static const std::vector<Game> states = StatesOf(QuietCave(), 0);
    auto game = std::make_unique<Game>(states[0]);
    for (auto _ : state) {
        *game = states[0];
        benchmark::DoNotOptimize(game->World.Pool.FreeHead);
    }
}

} // namespace

BENCHMARK(BM_BusiestStep);
BENCHMARK(BM_QuietStep);
BENCHMARK(BM_RestoreOnly);
BENCHMARK_MAIN();
