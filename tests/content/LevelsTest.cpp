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

TEST_P(ShippedLevel, SolutionIsAtMostTenPercentLongerThanTheSolvers) {
    rk::ShippedLevel level;
    std::string error;
    ASSERT_TRUE(rk::LoadShippedLevel(
        (fs::path(ROKKADU_SOURCE_DIR) / "data/levels" / (GetParam() + ".txt")).string(), level,
        error))
        << error;
    if (!level.Source.HandMade.empty()) GTEST_SKIP() << "hand-made: " << level.Source.HandMade;
    const std::string shorter = rk::ShorterSolution(level, rk::QuickLengthBudget);
    std::size_t shipped = 0;
    for (char c : level.Source.Solution)
        shipped += !std::isspace(static_cast<unsigned char>(c));
    EXPECT_FALSE(!shorter.empty() && rk::TooLong(shipped, shorter.size()))
        << GetParam() << " is won in " << shorter.size() << " steps: " << shorter;
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedLevel, testing::ValuesIn(LevelNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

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
        if (*c.Fault == '\0') {
            EXPECT_TRUE(faults.empty()) << c.Source << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.Source;
            EXPECT_NE(faults.front().find(c.Fault), std::string::npos) << faults.front();
        }
    }
}

TEST(Levels, TitlesAreUnique) {
    std::map<std::string, std::string> seen; // title -> the level that has it
    for (const rk::ShippedLevel& level : AllLevels()) {
        const auto [at, fresh] = seen.emplace(level.Source.Title, level.Name);
        EXPECT_TRUE(fresh) << level.Name << " has the title of " << at->second << ": "
                           << level.Source.Title;
    }
}

// The committed verdicts of the long searches.
rk::ProofCache CachedProofs() {
    rk::ProofCache cache;
    std::string error;
    EXPECT_TRUE(cache.Read(ReadText(fs::path(ROKKADU_SOURCE_DIR) / "data/levels.proofs"), error))
        << error;
    return cache;
}

// The checks over the set: each enforced one fails here, the others are
// printed for whoever reads the test's output.
TEST(Levels, PassTheEnforcedContentChecks) {
    rk::CheckModes modes;
    std::string error;
    ASSERT_TRUE(rk::ReadCheckModes(ReadText(fs::path(ROKKADU_SOURCE_DIR) / "data/level-checks.txt"),
                                   modes, error))
        << error;
    for (const rk::Finding& f : rk::ContentFindings(AllLevels(), CachedProofs())) {
        const std::string line = (f.Level.empty() ? "all levels" : f.Level) + ": " + f.Text + " [" +
                                 rk::ContentCheckName(f.Check) + "]";
        if (modes.IsEnforced(f.Check))
            ADD_FAILURE() << line;
        else
            std::printf("note: %s\n", line.c_str());
    }
}

// A cached proof small enough to run again here runs again and comes to the
// same verdict, so the committed file cannot claim what the solver does not.
TEST(Levels, SmallCachedProofsHoldWhenRunAgain) {
    constexpr long SmallProof = 50000; // states
    const rk::ProofCache cache = CachedProofs();
    for (const rk::ShippedLevel& level : AllLevels()) {
        rk::MechanicSet needs = 0;
        std::string error;
        rk::ParseMechanics(level.Source.Needs, needs, error);
        for (unsigned bit = 1; bit <= rk::AllMechanics; bit <<= 1) {
            const auto m = static_cast<rk::Mechanic>(bit);
            const rk::NeedEntry* e =
                (needs & bit) ? cache.FindNeed(rk::CaveHash(level.Map), m, rk::NeedBudget)
                              : nullptr;
            if (!e || e->Nodes > SmallProof) continue;
            const rk::NeedProof proof = rk::ProveNeeded(level.Map, bit, rk::NeedBudget);
            EXPECT_EQ(proof.Verdict, e->Verdict) << level.Name << " needs " << rk::MechanicName(m);
            EXPECT_EQ(proof.Nodes, e->Nodes) << level.Name << " needs " << rk::MechanicName(m);
        }
    }
}

TEST(Levels, TableInTheReadmeIsCurrent) {
    const std::string readme = ReadText(fs::path(ROKKADU_SOURCE_DIR) / "data/README.md");
    EXPECT_EQ(rk::LevelTableOf(readme), rk::LevelTable(AllLevels(), CachedProofs()))
        << "make it anew: build/bin/rokkadu-levels --table data/README.md "
           "data/levels/LEVEL*.txt";
}

TEST(Levels, SolutionsEndInTheSignedStates) {
    EXPECT_EQ(ReadText(fs::path(ROKKADU_SOURCE_DIR) / "data/levels.signature"),
              rk::SolutionSignature(AllLevels()))
        << "the rules or the levels changed; if on purpose: build/bin/rokkadu-levels "
           "--signature data/levels/LEVEL*.txt > data/levels.signature";
}

TEST(LevelSource, ReadsMarkersOnceEach) {
    rk::LevelSource source;
    std::string error;
    ASSERT_TRUE(rk::ParseLevelSource("title: Past\n; idea: a trap\n;moving-start:  it falls \n"
                                     "; hand-made: longer on purpose\n; ideas: a plain note\n"
                                     "; needs: push,crush\n; unmoved: a landmark\n"
                                     "; gems-left: a choice\n"
                                     "cave:\n####\n#PE#\n#*.#\n####\nsolution:\nR\n",
                                     source, error))
        << error;
    EXPECT_EQ(source.Idea, "a trap");
    EXPECT_EQ(source.MovingStart, "it falls");
    EXPECT_EQ(source.HandMade, "longer on purpose");
    EXPECT_EQ(source.Needs, "push,crush");
    EXPECT_EQ(source.Unmoved, "a landmark");
    EXPECT_EQ(source.GemsLeft, "a choice");
    for (const char* text : {"; idea: one\n; idea: two\ncave:\n####\nsolution:\nR\n",
                             "; moving-start:\ncave:\n####\nsolution:\nR\n",
                             "; needs: push, shove\ncave:\n####\nsolution:\nR\n",
                             "; needs: push\n; needs: snap\ncave:\n####\nsolution:\nR\n"}) {
        EXPECT_FALSE(rk::ParseLevelSource(text, source, error)) << text;
        EXPECT_NE(error.find("line"), std::string::npos) << error;
    }
}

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

TEST(LevelSource, ReadsSectionsAndKeepsNotes) {
    rk::LevelSource source;
    std::string error;
    ASSERT_TRUE(rk::ParseLevelSource("; a note\ntitle: Malá jeskyně\n;  indented\n; idea: x\n"
                                     "cave:\n####\n#PE#\n  #*.#  \n####\nsolution:\nRr\n ..\n",
                                     source, error))
        << error;
    EXPECT_EQ(source.Title, "Malá jeskyně");
    EXPECT_EQ(source.Notes, "a note\n indented\nidea: x");
    EXPECT_EQ(source.Cave, "####\n#PE#\n#*.#\n####\n");
    EXPECT_EQ(source.Solution, "Rr\n..\n");

    // Written out and read again, the source is the same; without a
    // solution it has no solution section.
    rk::LevelSource again;
    rk::SourceError fault;
    ASSERT_TRUE(rk::ReadLevelSource(rk::FormatLevelSource(source), again, fault))
        << rk::SourceErrorText(fault);
    EXPECT_EQ(again.Title, source.Title);
    EXPECT_EQ(again.Notes, source.Notes);
    EXPECT_EQ(again.Idea, "x");
    EXPECT_EQ(again.Cave, source.Cave);
    EXPECT_EQ(again.Solution, source.Solution);
    source.Solution.clear();
    source.Title.clear();
    EXPECT_EQ(rk::FormatLevelSource(source),
              "title:\n; a note\n;  indented\n; idea: x\ncave:\n####\n#PE#\n#*.#\n####\n");
}

// Each fault with its line, and the English words the tools print for it.
TEST(LevelSource, RefusesMalformedSourcesWithTheFaultAndItsLine) {
    using rk::SourceFault;
    struct Case {
        const char* Text;
        SourceFault Fault;
        int Line;
        const char* Words;
    };
    const Case cases[] = {
        {"title: x\ncave:\n####\nsteps:\nR\n", SourceFault::UnknownSection, 4,
         "line 4: unknown section steps"},
        {"####\ncave:\n#PE#\nsolution:\nR\n", SourceFault::TextOutsideSections, 1,
         "line 1: text outside cave: and solution:"},
        {"title: x\nsolution:\nR\n", SourceFault::NoCave, 0, "no cave"},
        {"\ncave: ####\n#PE#\nsolution:\nR\n", SourceFault::TextAfterHeader, 2,
         "line 2: text after cave:"},
        {"; idea: one\n; idea: two\ncave:\n####\n", SourceFault::MarkerTwice, 2,
         "line 2: idea: given twice"},
        {"title: x\n\n; moving-start:\ncave:\n####\n", SourceFault::MarkerWithoutText, 3,
         "line 3: moving-start: without text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        rk::LevelSource source;
        source.Title = "kept";
        rk::SourceError fault;
        EXPECT_FALSE(rk::ReadLevelSource(c.Text, source, fault));
        EXPECT_EQ(fault.Fault, c.Fault);
        EXPECT_EQ(fault.Line, c.Line);
        EXPECT_EQ(rk::SourceErrorText(fault), c.Words);
        EXPECT_EQ(source.Title, "kept");
        std::string error;
        EXPECT_FALSE(rk::ParseLevelSource(c.Text, source, error));
        EXPECT_EQ(error, c.Words);
    }
    // A cave being made may lack its solution; a finished level may not.
    rk::LevelSource source;
    rk::SourceError fault;
    EXPECT_TRUE(rk::ReadLevelSource("cave:\n####\n#PE#\n####\n", source, fault));
    std::string error;
    EXPECT_FALSE(rk::ParseLevelSource("cave:\n####\n#PE#\n####\n", source, error));
    EXPECT_EQ(error, "no solution");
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
