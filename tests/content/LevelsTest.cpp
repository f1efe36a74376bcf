// Tests of the shipped levels: every source compiles into the level file the
// game finds, and its solution wins the level when rokkadu-sim replays it.
#include "CaveText.h"
#include "LevelSource.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    return rk::ReadWholeFile(path.string());
}

// LEVEL01 .. LEVELnn, the sources under data/levels in order.
std::vector<std::string> LevelNames() {
    std::vector<std::string> names;
    for (int n = 1; n <= 99; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "LEVEL%02d", n);
        if (!fs::exists(fs::path(ROKKADU_SOURCE_DIR) / "data/levels" /
                        (std::string(name) + ".txt")))
            break;
        names.push_back(name);
    }
    return names;
}

// Replays `steps` on the level file through rokkadu-sim; returns its output.
// Step strings hold only step letters and white space, which is dropped, so
// they pass safely as one quoted argument.
std::string Replay(const fs::path& levelFile, const std::string& steps) {
    std::string compact;
    for (char c : steps)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    const std::string command =
        std::string("'") + ROKKADU_SIM + "' '" + levelFile.string() + "' '" + compact + "'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

TEST(Levels, TwentyOrMoreNumberedWithoutGaps) {
    const std::vector<std::string> names = LevelNames();
    EXPECT_GE(names.size(), 20u);
    int sources = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ROKKADU_SOURCE_DIR) / "data/levels"))
        sources += entry.path().extension() == ".txt";
    EXPECT_EQ(sources, int(names.size())) << "a level source is numbered out of sequence";
}

class ShippedLevel : public testing::TestWithParam<std::string> {};

TEST_P(ShippedLevel, IsSoundAndItsSolutionWins) {
    const std::string name = GetParam();
    rk::LevelSource source;
    std::string error;
    ASSERT_TRUE(rk::ParseLevelSource(
        ReadText(fs::path(ROKKADU_SOURCE_DIR) / "data/levels" / (name + ".txt")), source, error))
        << error;
    EXPECT_FALSE(source.Title.empty());
    auto map = std::make_unique<rk::LevelMap>();
    ASSERT_TRUE(rk::ParseCave(source.Cave, *map, error)) << error;
    ASSERT_TRUE(rk::CheckShippedCave(*map, error)) << error;

    // The game's working directory holds exactly this cave, and the game's
    // loader takes it.
    const fs::path levelFile = fs::path(ROKKADU_BINARY_DIR) / "GAME" / (name + ".MAP");
    const std::string bytes = ReadText(levelFile);
    const std::vector<std::uint8_t> expected = rk::LevelFileBytes(*map);
    EXPECT_EQ(bytes, std::string(expected.begin(), expected.end()));
    auto loaded = std::make_unique<rk::LevelMap>();
    rk::ResetBufferedFiles();
    EXPECT_EQ(rk::LoadLevelMap(levelFile.c_str(), *loaded), 0);

    const std::string output = Replay(levelFile, source.Solution);
    EXPECT_NE(output.find("\nresult: won\n"), std::string::npos)
        << "the solution of " << name << " does not win:\n"
        << output;
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedLevel, testing::ValuesIn(LevelNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

TEST(LevelSource, ReadsSectionsAndSkipsComments) {
    rk::LevelSource source;
    std::string error;
    ASSERT_TRUE(rk::ParseLevelSource("; a note\ntitle: Malá jeskyně\ncave:\n####\n#PE#\n"
                                     "  #*.#  \n####\nsolution:\nRr\n ..\n",
                                     source, error))
        << error;
    EXPECT_EQ(source.Title, "Malá jeskyně");
    EXPECT_EQ(source.Cave, "####\n#PE#\n#*.#\n####\n");
    EXPECT_EQ(source.Solution, "Rr\n..\n");
}

TEST(LevelSource, RefusesMalformedSources) {
    const char* cases[] = {
        "title: x\ncave:\n####\nsteps:\nR\n", // unknown section
        "####\ncave:\n#PE#\nsolution:\nR\n",  // text before any section
        "title: x\nsolution:\nR\n",           // no cave
        "cave:\n####\n#PE#\n####\n",          // no solution
        "cave: ####\n#PE#\nsolution:\nR\n",   // cave text on its header line
    };
    for (const char* text : cases) {
        rk::LevelSource source;
        std::string error;
        EXPECT_FALSE(rk::ParseLevelSource(text, source, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(LevelSource, ShippedCavesNeedClosedSteelBorderOnePlayerOneExitAndGems) {
    struct Case {
        const char* Cave;
        bool Sound;
    };
    const Case cases[] = {
        {"#####\n#P*E#\n#...#\n#####\n", true},
        {"#####\n#P*E=\n#...#\n#####\n", false},     // border of ordinary wall
        {"#####\n#P*E_\n#...#\n#####\n", false},     // border open
        {"#####\nP.*E#\n#...#\n#####\n", false},     // player in the border
        {"######\n#P*EP#\n#....#\n######\n", false}, // two players
        {"######\n#P*..#\n#....#\n######\n", false}, // no exit
        {"#####\n#P.E#\n#...#\n#####\n", false},     // no gem
        {"###\n#P#\n#*#\n#E#\n###\n", false},        // narrower than 4
    };
    for (const Case& c : cases) {
        auto map = std::make_unique<rk::LevelMap>();
        std::string error;
        ASSERT_TRUE(rk::ParseCave(c.Cave, *map, error)) << c.Cave << error;
        EXPECT_EQ(rk::CheckShippedCave(*map, error), c.Sound) << c.Cave << error;
    }
}

} // namespace
