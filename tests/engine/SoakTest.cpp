// Long randomised play: caves the loader accepts, random commands, and the
// whole world checked after every step.
#include "CaveFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace rk::test {
namespace {

// A small generator with the same sequence everywhere, so a failing seed can
// be replayed.
struct Rng {
    std::uint64_t State;
    std::uint32_t Next() {
        State = State * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(State >> 33);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

// How a cave's cells are drawn: weights per cell character.
struct Mix {
    const char* Name;
    const char* Cells;
    const int* Weights;
};

const int Quiet[] = {30, 30, 6, 10, 10, 8, 3, 3}; // _ . # = O * B M
const int Busy[] = {40, 10, 2, 8, 14, 10, 8, 8};  // plenty of falls, bombs and monsters
const Mix Mixes[] = {{"quiet", "_.#=O*BM", Quiet}, {"busy", "_.#=O*BM", Busy}};

char Pick(Rng& rng, const Mix& mix) {
    int total = 0;
    for (int i = 0; i < 8; ++i)
        total += mix.Weights[i];
    int r = rng.Below(total);
    for (int i = 0; i < 8; ++i) {
        if (r < mix.Weights[i]) return mix.Cells[i];
        r -= mix.Weights[i];
    }
    return '_';
}

// A random cave with exactly one player and one exit, each on the border now
// and then; the border is steel, wall, dirt, empty or a jumble of everything.
LevelMap RandomCave(Rng& rng, const Mix& mix) {
    const int w = 4 + rng.Below(37), h = 4 + rng.Below(27);
    const char borders[] = "#=._*";
    const int kind = rng.Below(6);
    LevelMap map;
    map.Width = static_cast<std::uint8_t>(w);
    map.Height = static_cast<std::uint8_t>(h);
    for (int c = 1; c <= w; ++c)
        for (int r = 1; r <= h; ++r) {
            const bool border = c == 1 || c == w || r == 1 || r == h;
            char cell = border ? (kind < 5 ? borders[kind] : Pick(rng, mix)) : Pick(rng, mix);
            Put(map, c, r, cell);
        }
    auto place = [&](char what, bool onBorder) {
        int c, r;
        do {
            c = 1 + rng.Below(w);
            r = 1 + rng.Below(h);
        } while ((c == 1 || c == w || r == 1 || r == h) != onBorder ||
                 CellAt(map, c, r) == Player || CellAt(map, c, r) == Exit);
        Put(map, c, r, what);
    };
    place('P', rng.Below(8) == 0);
    place('E', rng.Below(8) == 0);
    return map;
}

char RandomStep(Rng& rng) {
    const char steps[] = "LRUDLRUDLRUDlrud..,";
    if (rng.Below(400) == 0) return rng.Below(2) ? 'X' : 'x';
    return steps[rng.Below(sizeof steps - 1)];
}

class Soak : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Dir = std::filesystem::path(::testing::TempDir()) /
              ("rk-soak-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
    std::filesystem::path Dir;
};

// Every cave is written as a level file and read back through the loader, and
// all caves of one run share one world, as the game's levels do.
TEST_P(Soak, RandomCavesPlayWithoutAFailedCheck) {
    const Mix& mix = Mixes[GetParam() % 2];
    // Seeds up to 8 play many short levels; the later ones a few long ones,
    // where monsters wander far and blasts pile up.
    const bool longRuns = GetParam() > 8;
    const int levels = longRuns ? 4 : 60;
    Rng rng{0x5eed0000u + static_cast<std::uint64_t>(GetParam())};
    const std::string file = (Dir / "LEVEL01.MAP").string();
    WorldState world;
    LevelMap map;
    long steps = 0;
    // What the run went through, so a generator that stopped producing
    // blasts or collected gems would not go unnoticed.
    int blastSteps = 0, gemsTaken = 0, levelsWon = 0;
    for (int level = 0; level < levels; ++level) {
        const LevelMap cave = RandomCave(rng, mix);
        ASSERT_TRUE(WriteLevelFile(file, cave));
        ASSERT_EQ(LoadLevelMap(file.c_str(), map), 0) << "level " << level;
        ASSERT_EQ(FormatCells(map), FormatCells(cave));
        ASSERT_EQ(StartLevel(world, map,
                             static_cast<std::uint16_t>(rng.Below(3) == 0 ? rng.Below(4) : 0)),
                  StepResult::Done);
        const int length = longRuns ? 3000 : 20 + rng.Below(200);
        for (int s = 0; s < length; ++s, ++steps) {
            const char step = RandomStep(rng);
            ASSERT_EQ(Step(world, map, Steps(std::string(1, step)).at(0)), StepResult::Done);
            ASSERT_NO_THROW(CheckWorld(world, map))
                << mix.Name << " seed " << GetParam() << " level " << level << " step " << s << "\n"
                << FormatState(s + 1, world, map);
            for (int row = 2; row <= 29; ++row)
                if (HeadAt(world.Lists[BlastList], row) != 0) {
                    ++blastSteps;
                    break;
                }
        }
        gemsTaken += world.GemsTaken;
        levelsWon += world.LevelWon;
    }
    RecordProperty("steps", static_cast<int>(steps));
    RecordProperty("blast_steps", blastSteps);
    RecordProperty("gems_taken", gemsTaken);
    RecordProperty("levels_won", levelsWon);
    EXPECT_GT(blastSteps, 0);
    if (!longRuns) { // a few long levels may all end before any gem
        EXPECT_GT(gemsTaken, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(1, 13));

} // namespace
} // namespace rk::test
