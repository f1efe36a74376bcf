// Tests of the solver: shortest answers proven against every shorter step
// string, planning and shortening, goals, cancelling, the level checks and
// rokkadu-solve's command line.
#include "Solver.h"
#include "CaveText.h"
#include "State.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<rk::LevelMap> Cave(const char* text) {
    auto map = std::make_unique<rk::LevelMap>();
    std::string error;
    EXPECT_TRUE(rk::ParseCave(text, *map, error)) << error;
    return map;
}

// True when some step string over `actions` shorter than `length` wins:
// every one is played, so the test does not trust the solver's hashing.
bool ShorterWinExists(const rk::LevelMap& map, const std::string& actions, int length) {
    std::vector<std::string> strings{""};
    for (int n = 1; n < length; ++n) {
        std::vector<std::string> longer;
        for (const std::string& s : strings)
            for (char a : actions) {
                if (rk::Wins(map, s + a)) return true;
                longer.push_back(s + a);
            }
        strings.swap(longer);
    }
    return false;
}

// Small caves whose shortest solution the search must prove: a straight walk,
// a push that drops a boulder into a pit (the miner must wait for it), a gem
// that falls into reach, and a gem taken with Shift from under a boulder.
struct ShortestCase {
    const char* Name;
    const char* Cave;
    const char* Actions;
};

const ShortestCase ShortestCases[] = {
    {"walk", "#######\n#P.*.E#\n#######\n", "LRUD."},
    {"push into a pit", "#######\n#PO_*E#\n###_###\n#######\n", "LRUD."},
    {"falling gem", "######\n#P.*.#\n#._..#\n#._.E#\n######\n", "LRUD."},
    {"shift under a boulder", "######\n#.O..#\n#P*.E#\n#====#\n######\n", "LRUD.r"},
};

TEST(Solve, ProvesTheShortestSolutionOfSmallCaves) {
    for (const ShortestCase& c : ShortestCases) {
        auto map = Cave(c.Cave);
        rk::SolveOptions options;
        options.Actions = c.Actions;
        const rk::SolveResult result = rk::Solve(*map, options);
        ASSERT_TRUE(result.Found) << c.Name << ": " << result.Message;
        EXPECT_TRUE(result.Shortest) << c.Name;
        EXPECT_TRUE(rk::Wins(*map, result.Steps)) << c.Name << ": " << result.Steps;
        EXPECT_FALSE(ShorterWinExists(*map, c.Actions, int(result.Steps.size())))
            << c.Name << ": " << result.Steps << " is not the shortest";
        EXPECT_GT(result.Nodes, 0);
    }
}

TEST(Solve, SaysWhenNoWayExists) {
    // The gem is walled in by steel: the exit never opens.
    auto map = Cave("#######\n#P.E#*#\n#######\n");
    const rk::SolveResult result = rk::Solve(*map, rk::SolveOptions{});
    EXPECT_FALSE(result.Found);
    EXPECT_EQ(result.Reason, rk::SolveFailure::NoWay);
    EXPECT_EQ(result.Message, rk::FailureText(rk::SolveFailure::NoWay));
    EXPECT_FALSE(result.Message.empty());
}

// Small caves that each need one mechanic: the search proves that no win
// exists without it, while the level is won with it.
struct NeedCase {
    rk::Mechanic Needs;
    const char* Cave;
};

const NeedCase NeedCases[] = {
    // The gem lies under a boulder at the bottom of a pit: only Shift takes it
    // without the boulder following the miner down.
    {rk::Mechanic::Snap, "#########\n#P.#O..E#\n#....#..#\n####*####\n#########\n"},
    // The boulder is the only bridge over the pit.
    {rk::Mechanic::Push, "#######\n#PO_*E#\n###_###\n#######\n"},
    // The gem drops down a shaft beside the miner's nook: nothing to do but
    // wait for it (a walk into the steel is a wait as well).
    {rk::Mechanic::Wait, "######\n##*###\n##_###\n##_###\n#P_E##\n######\n"},
    // The one gem is sealed in steel: the monster crushed in its den pays it.
    {rk::Mechanic::Crush, "##########\n#P__O__#*#\n#___.___##\n#===_==E##\n#===M====#\n"
                          "##########\n"},
    // The pushed bomb drops and blows the brick door of the gem's room.
    {rk::Mechanic::Bomb, "#########\n#PB_...E#\n###_#####\n###=.*###\n#########\n"},
};

TEST(ProveNeeded, ProvesEachMechanicNeededInItsCave) {
    for (const NeedCase& c : NeedCases) {
        const rk::MechanicSet needs = rk::Bit(c.Needs);
        SCOPED_TRACE(rk::MechanicName(c.Needs));
        auto map = Cave(c.Cave);
        rk::SolveOptions options;
        options.Actions = "LRUD.lrud";
        const rk::SolveResult with = rk::Solve(*map, options);
        ASSERT_TRUE(with.Found) << with.Message;
        EXPECT_NE(rk::MechanicsUsed(*map, with.Steps) & needs, 0u) << with.Steps;

        const rk::NeedProof proof = rk::ProveNeeded(*map, needs, 200000);
        EXPECT_EQ(proof.Verdict, rk::NeedVerdict::Proven) << proof.Steps << proof.Message;
        EXPECT_GT(proof.Nodes, 0);

        // Forbidding what the cave does not need leaves a win that keeps to it.
        for (unsigned bit = 1; bit <= rk::AllMechanics; bit <<= 1) {
            if (rk::MechanicsUsed(*map, with.Steps) & bit) continue;
            const rk::NeedProof other = rk::ProveNeeded(*map, bit, 200000);
            ASSERT_EQ(other.Verdict, rk::NeedVerdict::WinFound)
                << rk::MechanicName(static_cast<rk::Mechanic>(bit));
            EXPECT_TRUE(rk::Wins(*map, other.Steps));
            EXPECT_EQ(rk::MechanicsUsed(*map, other.Steps) & bit, 0u) << other.Steps;
        }
    }
}

TEST(ProveNeeded, SaysWhenTheBudgetEndsTheSearchFirst) {
    // The push cave behind a field of dirt too wide to search whole.
    auto map = Cave("###########\n"
                    "#.....#####\n"
                    "#.....#####\n"
                    "#....PO_*E#\n"
                    "#.....##_##\n"
                    "###########\n");
    const rk::NeedProof proof = rk::ProveNeeded(*map, rk::Bit(rk::Mechanic::Push), 50000);
    EXPECT_EQ(proof.Verdict, rk::NeedVerdict::Unproven);
    // The planner gives each gem's search at least 20 000 states.
    EXPECT_LE(proof.Nodes, 50000 + 20000 + 64);
    rk::SolveOptions options;
    options.Forbid = rk::Bit(rk::Mechanic::Push);
    options.MaxNodes = 5000;
    EXPECT_EQ(rk::Solve(*map, options).Reason, rk::SolveFailure::Budget);
}

// What each kind of step counts as, played from the start of a small cave.
TEST(Mechanics, StepsCountAsWhatTheyDo) {
    using M = rk::Mechanic;
    struct Case {
        const char* Cave;
        const char* Steps;
        rk::MechanicSet Used;
    };
    const Case cases[] = {
        {"#######\n#P.*.E#\n#######\n", "RRRR.", 0}, // digging, taking, leaving
        {"#######\n#P.*.E#\n#######\n", "rRRRR.", Bit(M::Snap)},
        {"#######\n#P_*.E#\n#######\n", "r", Bit(M::Wait)}, // Shift at nothing
        {"#######\n#P_*.E#\n#######\n", "L", Bit(M::Wait)}, // into the steel
        {"#######\n#P_*.E#\n#######\n", "U", Bit(M::Wait)},
        {"#######\n#P_*.E#\n#######\n", ".", Bit(M::Wait)},
        {"#######\n#P_*.E#\n#######\n", ",", Bit(M::Wait)},
        {"#######\n#PO_*E#\n#######\n", "R", Bit(M::Push)},
        {"#######\n#PO_*E#\n#######\n", "r", M::Push | M::Snap},
        {"#######\n#PO.*E#\n#######\n", "R", Bit(M::Wait)}, // dirt beyond: blocked
        // A bomb falls onto the monster below it: the bomb goes off and the
        // monster is caught in its blast.
        {"#######\n#P.B.E#\n#==_==#\n#==_==#\n#==M==#\n#######\n", "......",
         M::Bomb | M::Blast | Bit(M::Wait)},
        // A boulder falling onto it crushes it into gems.
        {"#######\n#P.O.E#\n#==_==#\n#==_==#\n#==M==#\n#######\n", "LLLLLL",
         Bit(M::Crush) | Bit(M::Wait)},
    };
    for (const Case& c : cases) {
        auto map = Cave(c.Cave);
        EXPECT_EQ(rk::MechanicsUsed(*map, c.Steps), c.Used)
            << c.Cave << c.Steps << ": " << rk::MechanicNames(rk::MechanicsUsed(*map, c.Steps));
    }
}

TEST(Mechanics, NamesReadAndWriteBack) {
    rk::MechanicSet set = 0;
    std::string error;
    ASSERT_TRUE(rk::ParseMechanics("push, crush bomb", set, error)) << error;
    EXPECT_EQ(set, rk::Mechanic::Push | rk::Mechanic::Crush | rk::Bit(rk::Mechanic::Bomb));
    EXPECT_EQ(rk::MechanicNames(set), "push, crush, bomb");
    ASSERT_TRUE(rk::ParseMechanics("snap,push,wait,crush,blast,bomb", set, error));
    EXPECT_EQ(set, rk::AllMechanics);
    EXPECT_TRUE(rk::ParseMechanics("", set, error));
    EXPECT_EQ(set, 0u);
    EXPECT_FALSE(rk::ParseMechanics("push, shove", set, error));
    EXPECT_NE(error.find("shove"), std::string::npos) << error;
}

// A cave with room to wander, so that the exhaustive search has work to do.
constexpr const char* OpenCave = "############\n"
                                 "#P___*____O#\n"
                                 "#__O___=_*_#\n"
                                 "#_*___==___#\n"
                                 "#____*__O_*#\n"
                                 "#.O.....*.E#\n"
                                 "############\n";

TEST(Solve, PlansAndShortensWhenTheExhaustiveSearchMayNotRun) {
    auto map = Cave(OpenCave);
    rk::SolveOptions exact;
    const rk::SolveResult best = rk::Solve(*map, exact);
    ASSERT_TRUE(best.Found) << best.Message;
    ASSERT_TRUE(best.Shortest);

    rk::SolveOptions plan;
    plan.ExhaustivePercent = 0;
    const rk::SolveResult planned = rk::Solve(*map, plan);
    ASSERT_TRUE(planned.Found) << planned.Message;
    EXPECT_FALSE(planned.Shortest);
    EXPECT_TRUE(rk::Wins(*map, planned.Steps));
    EXPECT_GE(planned.Steps.size(), best.Steps.size());

    // A known way with detours is shortened, and stays a winning way.
    rk::SolveOptions known = plan;
    known.Known = "RLRLRLRL" + best.Steps;
    const rk::SolveResult shortened = rk::Solve(*map, known);
    ASSERT_TRUE(shortened.Found) << shortened.Message;
    EXPECT_TRUE(rk::Wins(*map, shortened.Steps));
    EXPECT_LE(shortened.Steps.size(), best.Steps.size() + 2);

    // The same question gets the same answer.
    const rk::SolveResult again = rk::Solve(*map, known);
    EXPECT_EQ(again.Steps, shortened.Steps);
    EXPECT_EQ(again.Nodes, shortened.Nodes);
}

TEST(Solve, ReachesGemsAPlaceAndStartsAfterThePrefix) {
    auto map = Cave(OpenCave);
    rk::SolveOptions gems;
    gems.Goal = rk::SolveGoal::Gems;
    gems.GoalA = 2;
    rk::SolveResult result = rk::Solve(*map, gems);
    ASSERT_TRUE(result.Found) << result.Message;
    auto game = std::make_unique<rk::Game>();
    rk::StartGame(*game, *map);
    for (char c : result.Steps)
        rk::PlayStep(*game, c);
    EXPECT_EQ(game->World.GemsTaken, 2);

    rk::SolveOptions at;
    at.Goal = rk::SolveGoal::At;
    at.GoalA = 9;
    at.GoalB = 2;
    at.Prefix = "DD";
    result = rk::Solve(*map, at);
    ASSERT_TRUE(result.Found) << result.Message;
    EXPECT_EQ(result.Steps.substr(0, 2), "DD");
    rk::StartGame(*game, *map);
    for (char c : result.Steps)
        rk::PlayStep(*game, c);
    EXPECT_EQ(game->World.PlayerCol, 9);
    EXPECT_EQ(game->World.PlayerRow, 2);
}

TEST(Solve, CrushesTheMonster) {
    // The boulder over the monster's den drops once the dirt under it is dug.
    auto map = Cave("#########\n"
                    "#P..O...#\n"
                    "#...._..#\n"
                    "#==._==E#\n"
                    "#===M===#\n"
                    "#########\n");
    rk::SolveOptions options;
    options.Goal = rk::SolveGoal::Crush;
    options.Actions = "LRUD.lrud";
    const rk::SolveResult result = rk::Solve(*map, options);
    ASSERT_TRUE(result.Found) << result.Message;
    EXPECT_TRUE(result.Shortest);
}

TEST(Solve, StopsWhenCancelledAndReportsProgress) {
    auto map = Cave(OpenCave);
    std::atomic<bool> cancel{true};
    rk::SolveResult result = rk::Solve(*map, rk::SolveOptions{}, &cancel);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_FALSE(result.Found);
    EXPECT_EQ(result.Reason, rk::SolveFailure::Cancelled);

    std::vector<rk::SolveProgress> reports;
    rk::SolveOptions options;
    options.MaxNodes = 50000;
    result = rk::Solve(*map, options, nullptr,
                       [&reports](const rk::SolveProgress& p) { reports.push_back(p); });
    ASSERT_FALSE(reports.empty());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].Budget, 50000);
        if (i > 0) {
            EXPECT_GT(reports[i].Nodes, reports[i - 1].Nodes);
        }
    }
    EXPECT_LE(result.Nodes, 50000 + 64);
}

TEST(Solve, RefusesStepsOutsideTheAlphabet) {
    auto map = Cave(OpenCave);
    rk::SolveOptions options;
    options.Actions = "LRQ";
    const rk::SolveResult result = rk::Solve(*map, options);
    EXPECT_FALSE(result.Found);
    EXPECT_EQ(result.Reason, rk::SolveFailure::UnknownStep);
    EXPECT_EQ(result.BadStep, 'Q');
    EXPECT_NE(result.Message.find('Q'), std::string::npos);
    options.Actions = "LRUD.";
    options.Prefix = "RRQ";
    EXPECT_EQ(rk::Solve(*map, options).Reason, rk::SolveFailure::UnknownPrefix);
}

// A packed and unpacked state plays on exactly as the original does.
TEST(StateCodec, PackedStatesPlayOnAlike) {
    auto map = Cave("##########\n"
                    "#P.O.*.B.#\n"
                    "#.._O__..#\n"
                    "#..__M_..#\n"
                    "#.*.___.E#\n"
                    "##########\n");
    auto game = std::make_unique<rk::Game>();
    rk::StartGame(*game, *map);
    const std::string steps = "RRDD.LL..UURR...";
    rk::StateCodec codec(*game);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::string canonical, packed, again;
        rk::StateCounts counts;
        codec.Canonical(*game, canonical, counts);
        codec.Pack(canonical, packed);
        auto copy = std::make_unique<rk::Game>();
        codec.Unpack(packed, *copy);
        rk::CheckWorld(copy->World, copy->Map);
        for (std::size_t k = i; k < steps.size(); ++k) {
            rk::PlayStep(*copy, steps[k]);
            auto ahead = std::make_unique<rk::Game>(*game);
            for (std::size_t j = i; j <= k; ++j)
                rk::PlayStep(*ahead, steps[j]);
            codec.Canonical(*copy, again, counts);
            codec.Canonical(*ahead, canonical, counts);
            ASSERT_EQ(again, canonical) << "after " << i << " steps, " << k - i + 1 << " on";
        }
        rk::PlayStep(*game, steps[i]);
    }
}

TEST(Checks, SettledMeansNothingFallsRollsOrBlowsUp) {
    struct Case {
        const char* Cave;
        bool Settled;
        const char* Says;
    };
    const Case cases[] = {
        {"######\n#P*.E#\n#....#\n######\n", true, ""},
        {"######\n#P*.E#\n#._..#\n######\n", false, "falls in step 1"},
        {"#######\n#P.O_E#\n#..O_.#\n#..=..#\n#######\n", false, "rolls in step 1"},
        // The monster walks its tunnel; that is what monsters do.
        {"#######\n#P.*.E#\n#=====#\n#M____#\n#######\n", true, ""},
        // A bomb that falls lands and goes off.
        {"######\n#P*.E#\n#..B.#\n#.._.#\n#....#\n######\n", false, "B at column 4"},
    };
    for (const Case& c : cases) {
        auto map = Cave(c.Cave);
        std::string what;
        EXPECT_EQ(rk::IsSettled(*map, 20, what), c.Settled) << c.Cave;
        EXPECT_NE(what.find(c.Says), std::string::npos) << c.Cave << what;
    }
    // A rock that falls only once the steps have run out is none of theirs.
    auto map = Cave("######\n#P*.E#\n#._..#\n######\n");
    std::string what;
    EXPECT_TRUE(rk::IsSettled(*map, 0, what));
}

TEST(Checks, StillDeathStepFindsTheFirstLosingStep) {
    struct Case {
        const char* Cave;
        int Steps;
        int Death;
    };
    const Case cases[] = {
        {"######\n#P*.E#\n#....#\n######\n", 50, 0},
        // A boulder two cells up falls and strikes the miner as it lands.
        {"#####\n#O*E#\n#_..#\n#P..#\n#####\n", 50, 1},
        {"#####\n#O*E#\n#_..#\n#P..#\n#####\n", 0, 0},
        // A monster coming down its tunnel blows up beside the miner.
        {"#######\n#P___M#\n#*...E#\n#######\n", 50, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rk::StillDeathStep(*Cave(c.Cave), c.Steps), c.Death) << c.Cave;
}

TEST(Checks, WinsAndWhatASolutionUses) {
    auto map = Cave("######\n#P*E.#\n######\n");
    EXPECT_TRUE(rk::Wins(*map, "rRR."));
    EXPECT_TRUE(rk::Wins(*map, " r R\nR ."));
    EXPECT_FALSE(rk::Wins(*map, "rRR"));   // the miner has not left yet
    EXPECT_FALSE(rk::Wins(*map, "rRR.Q")); // not a step
    rk::SolutionFigures f = rk::AnalyseSolution(*map, "rRR.");
    EXPECT_TRUE(f.Won);
    EXPECT_EQ(f.Steps, 4);
    EXPECT_EQ(f.ShiftTakes, 1);
    EXPECT_EQ(f.Waits, 1);
    EXPECT_EQ(f.Pushes, 0);

    auto pit = Cave(ShortestCases[1].Cave);
    const rk::SolveResult result = rk::Solve(*pit, rk::SolveOptions{});
    f = rk::AnalyseSolution(*pit, result.Steps);
    EXPECT_TRUE(f.Won);
    EXPECT_EQ(f.Pushes, 1);

    // A boulder dropped on a monster: it is crushed into gems.
    auto den = Cave("#########\n"
                    "#P..O...#\n"
                    "#...._..#\n"
                    "#==._==E#\n"
                    "#===M===#\n"
                    "#########\n");
    rk::SolveOptions crush;
    crush.Goal = rk::SolveGoal::Crush;
    crush.Actions = "LRUD.lrud";
    const rk::SolveResult crushed = rk::Solve(*den, crush);
    ASSERT_TRUE(crushed.Found);
    f = rk::AnalyseSolution(*den, crushed.Steps + "........");
    EXPECT_EQ(f.MonstersCrushed, 1);
    EXPECT_EQ(f.MonstersGone, 1);
    EXPECT_GT(f.GemsMade, 0);
}

struct CommandRun {
    int Status;
    std::string Output;
};

CommandRun RunSolve(const std::string& arguments) {
    const std::string command = std::string("'") + ROKKADU_SOLVE + "' " + arguments + " 2>&1";
    CommandRun run{-1, ""};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            run.Output.append(buffer, n);
        const int status = pclose(pipe);
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

TEST(SolveCommand, RefusesBadCommandLinesWithItsUsage) {
    const std::string level = std::string("'") + ROKKADU_SMALL_CAVE + "'";
    const std::string bad[] = {
        "",
        level + " --frobnicate",
        level + " --max",
        level + " --max 12x",
        level + " --max -5",
        level + " --max 0",
        level + " --memory 99999999999",
        level + " --exhaustive 101",
        level + " --goal at:3",
        level + " --goal gems:",
        level + " --goal somewhere",
        level + " --actions LRQ",
        level + " --actions ''",
        level + " --forbid shove",
        level + " --forbid ''",
        level + " " + level,
    };
    for (const std::string& arguments : bad) {
        const CommandRun run = RunSolve(arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_NE(run.Output.find("usage: rokkadu-solve"), std::string::npos) << arguments;
    }
    const CommandRun help = RunSolve("--help");
    EXPECT_EQ(help.Status, 0);
    for (const char* option : {"--goal", "--actions", "--prefix", "--max", "--memory",
                               "--exhaustive", "--shorten", "--quiet", "--forbid"})
        EXPECT_NE(help.Output.find(option), std::string::npos) << option;
}

TEST(SolveCommand, PrintsTheStepsAndTheirFigures) {
    const CommandRun run = RunSolve(std::string("'") + ROKKADU_SMALL_CAVE + "' --max 200000");
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("\nsteps "), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("\nshortest yes\n"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("\nnodes "), std::string::npos) << run.Output;
    const CommandRun missing = RunSolve("/nonexistent/LEVEL.txt");
    EXPECT_EQ(missing.Status, 1);
}

TEST(SolveCommand, SaysWhetherAWinWithoutAMechanicExists) {
    const CommandRun free =
        RunSolve(std::string("'") + ROKKADU_SMALL_CAVE + "' --forbid push,bomb --max 200000");
    EXPECT_EQ(free.Status, 0) << free.Output;
    EXPECT_NE(free.Output.find("a win without push, bomb exists"), std::string::npos)
        << free.Output;

    const std::string path = testing::TempDir() + "/needs-push.txt";
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fprintf(file, "title: Most\ncave:\n%ssolution:\nR\n", NeedCases[1].Cave);
    std::fclose(file);
    const CommandRun proven = RunSolve("'" + path + "' --forbid push");
    EXPECT_EQ(proven.Status, 1) << proven.Output;
    EXPECT_NE(proven.Output.find("no win without push: proven"), std::string::npos)
        << proven.Output;
    const CommandRun cut = RunSolve("'" + path + "' --forbid snap --max 3 --exhaustive 100");
    EXPECT_EQ(cut.Status, 1) << cut.Output;
    EXPECT_NE(cut.Output.find("not proven"), std::string::npos) << cut.Output;
}

} // namespace
