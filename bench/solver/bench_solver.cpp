// Benchmark of the solver: one game step against one searched state (step,
// canonical form, hash, packed copy), and whole searches of small caves, so
// that the cost of a search reads as a number of game steps.
#include "CaveText.h"
#include "Solver.h"
#include "State.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A cave of 16 x 9 cells with dirt, boulders and gems, as the first levels are.
constexpr const char* SmallCave = "################\n"
                                  "#P......=......#\n"
                                  "#..*..O.=...*..#\n"
                                  "#.......=......#\n"
                                  "#.====..=..==..#\n"
                                  "#..*...O.......#\n"
                                  "#.......*...=.E#\n"
                                  "#*.....===..=..#\n"
                                  "################\n";

std::unique_ptr<rk::LevelMap> Map() {
    auto map = std::make_unique<rk::LevelMap>();
    std::string error;
    rk::ParseCave(SmallCave, *map, error);
    return map;
}

// One game step from a copy of a started game, the unit the others are read in.
void BM_GameStep(benchmark::State& state) {
    auto map = Map();
    auto start = std::make_unique<rk::Game>();
    rk::StartGame(*start, *map);
    rk::PlayStep(*start, 'D');
    auto game = std::make_unique<rk::Game>();
    for (auto _ : state) {
        *game = *start;
        rk::PlayStep(*game, 'R');
        benchmark::DoNotOptimize(game->World.PlayerCol);
    }
}
BENCHMARK(BM_GameStep);

// What the search does for every state it steps to besides the step itself.
void BM_SearchedState(benchmark::State& state) {
    auto map = Map();
    auto start = std::make_unique<rk::Game>();
    rk::StartGame(*start, *map);
    rk::StateCodec codec(*start);
    auto game = std::make_unique<rk::Game>();
    std::string canonical, packed;
    rk::StateCounts counts;
    for (auto _ : state) {
        *game = *start;
        rk::PlayStep(*game, 'R');
        codec.Canonical(*game, canonical, counts);
        benchmark::DoNotOptimize(rk::StateCodec::KeyOf(canonical));
        codec.Pack(canonical, packed);
        codec.Unpack(packed, *game);
    }
}
BENCHMARK(BM_SearchedState);

// A whole search with a fixed budget: its time per state stepped to.
void BM_SearchBudget(benchmark::State& state) {
    auto map = Map();
    rk::SolveOptions options;
    options.MaxNodes = state.range(0);
    long nodes = 0;
    for (auto _ : state) {
        const rk::SolveResult result = rk::Solve(*map, options);
        nodes += result.Nodes;
        benchmark::DoNotOptimize(result.Steps.data());
    }
    state.SetItemsProcessed(nodes);
}
BENCHMARK(BM_SearchBudget)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
