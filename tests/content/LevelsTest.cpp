// Tests of the shipped levels: every source compiles into the level file the
// game finds, its solution wins the level when rokkadu-sim replays it, the
// level passes the checks and no solution is longer than the solver's; the
// summary table and the signature of the solutions are up to date.
#include "CaveText.h"
#include "ContentChecks.h"
#include "LevelChecks.h"
#include "LevelSource.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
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
    // Counts up from 1 and stops at the first missing number, so a gap cuts the list short. The
    // two-digit names allow at most 99 levels.
    std::vector<std::string> names;
    for (int n = 1; n <= 99; ++n) {
        char name[16];
        // Example: n = 7 gives "LEVEL07".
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
    // Dropping white space lets a multi-line solution go as one shell argument; each argument is
    // wrapped in single quotes.
    std::string compact;
    for (char c : steps)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    const std::string command =
        std::string("'") + ROKKADU_SIM + "' '" + levelFile.string() + "' '" + compact + "'";
    std::string output;
    // If the pipe cannot be opened, the output stays empty and the caller's search for a won
    // result fails. Otherwise everything is read until fread returns 0.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// Counts every .txt file in the folder, adding each comparison as 0 or 1. A gap in the numbering
// or an oddly named source makes this count exceed the numbered list.
TEST(Levels, TwentyOrMoreNumberedWithoutGaps) {
    const std::vector<std::string> names = LevelNames();
    EXPECT_GE(names.size(), 20u);
    int sources = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ROKKADU_SOURCE_DIR) / "data/levels"))
        sources += entry.path().extension() == ".txt";
    EXPECT_EQ(sources, int(names.size())) << "a level source is numbered out of sequence";
}

// Parameterised by a level name such as "LEVEL01". The same name picks both the source text and
// the compiled .MAP file.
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
    // The loader's return value must be 0 for the test to pass.
    EXPECT_EQ(rk::LoadLevelMap(levelFile.c_str(), *loaded), 0);

    const std::string output = Replay(levelFile, source.Solution);
    // The simulator's output must contain the line "result: won", with a newline on each side.
    EXPECT_NE(output.find("\nresult: won\n"), std::string::npos)
        << "the solution of " << name << " does not win:\n"
        << output;
}

TEST_P(ShippedLevel, PassesTheLevelChecks) {
    rk::ShippedLevel level;
    std::string error;
    ASSERT_TRUE(rk::LoadShippedLevel(
        (fs::path(ROKKADU_SOURCE_DIR) / "data/levels" / (GetParam() + ".txt")).string(), level,
        error))
        << error;
    for (const std::string& fault : rk::LevelFaults(level))
        ADD_FAILURE() << GetParam() << ": " << fault;
}

TEST_P(ShippedLevel, SolutionIsNoLongerThanTheSolvers) {
    rk::ShippedLevel level;
    std::string error;
    ASSERT_TRUE(rk::LoadShippedLevel(
        (fs::path(ROKKADU_SOURCE_DIR) / "data/levels" / (GetParam() + ".txt")).string(), level,
        error))
        << error;
    // A level marked hand-made is skipped, and its marker text is shown as the reason.
    if (!level.Source.HandMade.empty()) GTEST_SKIP() << "hand-made: " << level.Source.HandMade;
    // An empty return means the solver found nothing shorter within QuickLengthBudget; otherwise
    // the shorter solution is printed with its length.
    const std::string shorter = rk::ShorterSolution(level, rk::QuickLengthBudget);
    EXPECT_TRUE(shorter.empty()) << GetParam() << " is won in " << shorter.size()
                                 << " steps: " << shorter;
}

// Each instance is named after its level name, so a failure names the level that failed.
INSTANTIATE_TEST_SUITE_P(Data, ShippedLevel, testing::ValuesIn(LevelNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// EXPECT rather than ASSERT: a level that fails to load records a failure but stays in the vector,
// and the caller goes on.
std::vector<rk::ShippedLevel> AllLevels() {
    std::vector<rk::ShippedLevel> levels;
    for (const std::string& name : LevelNames()) {
        levels.emplace_back();
        std::string error;
        EXPECT_TRUE(rk::LoadShippedLevel(
            (fs::path(ROKKADU_SOURCE_DIR) / "data/levels" / (name + ".txt")).string(),
            levels.back(), error))
            << error;
    }
    return levels;
}

// Each fault of a level is found and named; a marker excuses only a start
// that moves, and only the one it names.
TEST(LevelChecks, NameEachFaultOfALevel) {
    // The first case is the baseline: RRR takes the gem and reaches the exit. Each later case
    // changes one thing, such as one step fewer, a changed cell, an added marker, an unaccented
    // title or a missing idea, so that exactly one fault appears or, with the fitting marker,
    // none.
    struct Case {
        const char* Source;
        const char* Fault; // a part of the one fault expected, or "" for none
    };
    const Case cases[] = {
        {"title: Malá\n; idea: a\ncave:\n######\n#P*.E#\n#....#\n######\nsolution:\nRRR.\n", ""},
        {"title: Malá\n; idea: a\ncave:\n######\n#P*.E#\n#....#\n######\nsolution:\nRR.\n",
         "does not win"},
        {"title: Malá\n; idea: a\ncave:\n######\n#P*.E#\n#._..#\n######\nsolution:\nDRURR.\n",
         "not settled"},
        {"title: Malá\n; idea: a\n; moving-start: the gem drops\ncave:\n######\n#P*.E#\n"
         "#._..#\n######\nsolution:\nDRURR.\n",
         ""},
        {"title: Malá\n; idea: a\n; moving-start: the monster comes\ncave:\n#######\n#P___M#\n"
         "#*...E#\n#######\nsolution:\nDRRRR.\n",
         "loses the miner in step 4"},
        {"title: Mala\n; idea: a\ncave:\n######\n#P*.E#\n#....#\n######\nsolution:\nRRR.\n",
         "diacritics"},
        {"title: Malá\ncave:\n######\n#P*.E#\n#....#\n######\nsolution:\nRRR.\n", "idea"},
    };
    for (const Case& c : cases) {
        rk::ShippedLevel level;
        std::string error;
        ASSERT_TRUE(rk::ParseLevelSource(c.Source, level.Source, error)) << c.Source << error;
        ASSERT_TRUE(rk::ParseCave(level.Source.Cave, level.Map, error)) << error;
        const std::vector<std::string> faults = rk::LevelFaults(level);
        // The message reads front(). It is built only when the check fails, so it runs only when
        // faults exist.
        if (*c.Fault == '\0') {
            EXPECT_TRUE(faults.empty()) << c.Source << faults.front();
        } else {
            // Exactly one fault must be reported; the expected text need only be part of it.
            ASSERT_EQ(faults.size(), 1u) << c.Source;
            EXPECT_NE(faults.front().find(c.Fault), std::string::npos) << faults.front();
        }
    }
}

TEST(Levels, TitlesAreUnique) {
    // emplace keeps the first level to use a title. On a repeat, `at` points to that first holder,
    // whose name goes into the message.
    std::map<std::string, std::string> seen; // title -> the level that has it
    for (const rk::ShippedLevel& level : AllLevels()) {
        const auto [at, fresh] = seen.emplace(level.Source.Title, level.Name);
        EXPECT_TRUE(fresh) << level.Name << " has the title of " << at->second << ": "
                           << level.Source.Title;
    }
}

TEST(Levels, TableInTheReadmeIsCurrent) {
    const std::string readme = ReadText(fs::path(ROKKADU_SOURCE_DIR) / "data/README.md");
    // The proofs file is optional; without it the table is made with an empty cache.
    rk::ProofCache cache;
    const fs::path proofs = fs::path(ROKKADU_SOURCE_DIR) / "data/levels.proofs";
    std::string error;
    if (fs::exists(proofs)) {
        ASSERT_TRUE(cache.Read(ReadText(proofs), error)) << error;
    }
    EXPECT_EQ(rk::LevelTableOf(readme), rk::LevelTable(AllLevels(), cache))
        << "make it anew: build/bin/rokkadu-levels --table data/README.md "
           "data/levels/LEVEL*.txt";
}

TEST(Levels, SolutionsEndInTheSignedStates) {
    // The whole signature file must equal the signature computed now from all levels' solutions.
    EXPECT_EQ(ReadText(fs::path(ROKKADU_SOURCE_DIR) / "data/levels.signature"),
              rk::SolutionSignature(AllLevels()))
        << "the rules or the levels changed; if on purpose: build/bin/rokkadu-levels "
           "--signature data/levels/LEVEL*.txt > data/levels.signature";
}

TEST(LevelSource, ReadsMarkersOnceEach) {
    rk::LevelSource source;
    std::string error;
    // Shows that a marker needs no space after the semicolon and that its value is trimmed ("  it
    // falls " becomes "it falls"). "; ideas:" is not the idea marker and stays a plain comment.
    ASSERT_TRUE(rk::ParseLevelSource("title: Past\n; idea: a trap\n;moving-start:  it falls \n"
                                     "; hand-made: longer on purpose\n; ideas: a plain note\n"
                                     "cave:\n####\n#PE#\n#*.#\n####\nsolution:\nR\n",
                                     source, error))
        << error;
    EXPECT_EQ(source.Idea, "a trap");
    EXPECT_EQ(source.MovingStart, "it falls");
    EXPECT_EQ(source.HandMade, "longer on purpose");
    // A marker given twice and a marker with an empty value are both refused, with an error that
    // mentions a line.
    for (const char* text : {"; idea: one\n; idea: two\ncave:\n####\nsolution:\nR\n",
                             "; moving-start:\ncave:\n####\nsolution:\nR\n"}) {
        EXPECT_FALSE(rk::ParseLevelSource(text, source, error)) << text;
        EXPECT_NE(error.find("line"), std::string::npos) << error;
    }
}

// CheckTitle must accept exactly the Czech cases, and it leaves the error empty exactly when it
// accepts.
TEST(LevelSource, TitlesReadAsCzech) {
    struct Case {
        const char* Title;
        bool Czech;
    };
    const Case cases[] = {
        {"První kroky", true},
        {"Řetězová reakce", true},
        {"Se Shiftem", true},
        {"Kde je východ?", true},
        {"Prvni kroky", false},                            // diacritics left out
        {"Velka jeskyne", false},                          // the same
        {"první kroky", false},                            // small first letter
        {"BOMBA", false},                                  // capitals
        {"Dvě  klenotnice", false},                        // doubled space
        {"Bomba ", false},                                 // trailing space
        {"Level 3", false},                                // a digit
        {"Straße", false},                                 // not a Czech letter
        {"X", false},                                      // too short
        {"Veliká a převeliká jeskyně plná kamení", false}, // too long
        {"P\xf8\xed"
         "b\xec",
         false}, // not UTF-8
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(rk::CheckTitle(c.Title, error), c.Czech) << c.Title << ": " << error;
        EXPECT_EQ(error.empty(), c.Czech) << c.Title;
    }
}

TEST(LevelSource, ReadsSectionsAndSkipsComments) {
    rk::LevelSource source;
    std::string error;
    // Leads with a comment line and pads one cave row with spaces. The source must still read with
    // the comment skipped, the row trimmed, and the solution kept as written apart from white
    // space, small letters included.
    ASSERT_TRUE(rk::ParseLevelSource("; a note\ntitle: Malá jeskyně\ncave:\n####\n#PE#\n"
                                     "  #*.#  \n####\nsolution:\nRr\n ..\n",
                                     source, error))
        << error;
    EXPECT_EQ(source.Title, "Malá jeskyně");
    EXPECT_EQ(source.Cave, "####\n#PE#\n#*.#\n####\n");
    // Solution lines are kept one per line, each with its newline, after trimming (" .." becomes
    // "..").
    EXPECT_EQ(source.Solution, "Rr\n..\n");
}

TEST(LevelSource, RefusesMalformedSources) {
    // Each source breaks one rule and must be refused with a non-empty error.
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
    // The first cave is sound. Each other case breaks one rule: the border must be closed and made
    // of '#' only, with one player, at least one exit and one gem, and a width of at least 4.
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
