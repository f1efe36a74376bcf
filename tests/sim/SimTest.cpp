// rokkadu-sim as its users see it: the state blocks, the result line, the
// error line and the exit codes, compared byte for byte; and the cave
// alphabet it reads and writes.
#include "CaveFixture.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace rk::test {
namespace {

// Outcome holds what one run of the sim left behind: its exit status and the whole of standard
// output and standard error, so that tests can compare them byte for byte.
struct Outcome {
    // Run always overwrites this after waitpid, so -1 is seen only on an Outcome that never came
    // from Run.
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// Reads a captured stream file back whole, so that the expected text must match every byte,
// trailing newline included.
std::string Slurp(const std::filesystem::path& p) {
    return rk::ReadWholeFile(p.string());
}

// Each test gets its own scratch directory, which holds the level files it writes and the three
// files that Run uses in place of the sim's standard streams.
class Sim : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The name joins the process id and the test name, so tests in one run and parallel test
        // processes never share a directory; pid 4242 running LeavingThroughTheOpenExitWins uses
        // rk-sim-4242-LeavingThroughTheOpenExitWins.
        Dir = std::filesystem::path(::testing::TempDir()) /
              ("rk-sim-" + std::to_string(::getpid()) + "-" + info->name());
        // Clearing the directory first drops anything left behind under the same name by an
        // earlier run, such as stale stdout files or level files.
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload reports failure instead of throwing, so teardown never throws
        // even when removal fails.
        std::filesystem::remove_all(Dir, ignored);
    }

    // Writes the map as a level file in the scratch directory and returns its path; a failed write
    // only marks the test as failed, and the path is still returned.
    std::string Level(const std::string& name, const LevelMap& map) {
        const std::string path = (Dir / name).string();
        EXPECT_TRUE(WriteLevelFile(path, map));
        return path;
    }

    // Writes the bytes unchanged in binary mode, for level files that must not load; the temporary
    // stream closes and flushes at the end of the statement, before the path is returned.
    std::string Bytes(const std::string& name, const std::string& bytes) {
        const std::string path = (Dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Runs the sim with `args`, feeding `input` on standard input.
    Outcome Run(const std::vector<std::string>& args, const std::string& input = "") {
        // The streams go through files rather than pipes, so the parent can simply wait for the
        // child to exit and read everything afterwards; each call overwrites the previous run's
        // files.
        const auto in = Dir / "stdin", out = Dir / "stdout", err = Dir / "stderr";
        // The input file is written and closed before the fork, so the child reads all of it.
        std::ofstream(in, std::ios::binary) << input;
        const pid_t pid = ::fork();
        // In the child, descriptors 0, 1 and 2 are redirected to the three files, and the process
        // then becomes the sim.
        if (pid == 0) {
            const int fi = ::open(in.c_str(), O_RDONLY);
            // O_TRUNC keeps a shorter output from being followed by the tail of an earlier run's
            // output.
            const int fo = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int fe = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fi, 0);
            ::dup2(fo, 1);
            ::dup2(fe, 2);
            // argv[0] is the sim's own path, followed by the arguments in order; the const_cast is
            // only there because execv takes char pointers.
            std::vector<char*> argv{const_cast<char*>(ROKKADU_SIM)};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            // execv requires the terminating null pointer; if execv returns, the child leaves
            // through _exit with 127, which skips the stream flushing and exit handlers inherited
            // from the test process.
            argv.push_back(nullptr);
            ::execv(ROKKADU_SIM, argv.data());
            ::_exit(127);
        }
        Outcome o;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A normal exit yields its own status, while a child killed by a signal yields 128 plus
        // the signal number (SIGSEGV, 11, gives 139), so a crash can never match an expected 0, 1
        // or 2.
        o.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // The child has exited by this point, so both files are complete.
        o.Out = Slurp(out);
        o.Err = Slurp(err);
        return o;
    }

    std::filesystem::path Dir;
};

// The cave of the block tests: the player digs right and takes the gem while
// a monster walks left below.
const char* DigCave = R"(
    #######
    #P.*_O#
    #=....#
    #___M_#
    #E====#
    #######)";

// These are the state blocks after 0, 1, 2 and 3 steps of DigCave played with "RRR"; a plain run
// prints only the last one, while --trace prints all four in order.
const char* DigBlocks[] = {
    "step 0\n"
    "player 2 2 present 1 ending 0 won 0 snap 0\n"
    "gems 0 of 1\n"
    "exit 2 5 present 1\n"
    "cells\n"
    "#######\n#P.*_O#\n#=....#\n#___M_#\n#E====#\n#######\n"
    "moves\n"
    ".......\n.A.....\n.......\n.......\n.......\n.......\n"
    "falling\n"
    "  2: 6 4\n"
    "monsters\n"
    "  4: 5\n"
    "blasts\n"
    "free 1059\n",

    "step 1\n"
    "player 2 2 present 1 ending 0 won 0 snap 0\n"
    "gems 0 of 1\n"
    "exit 2 5 present 1\n"
    "cells\n"
    "#######\n#P.*_O#\n#=....#\n#___M_#\n#E====#\n#######\n"
    "moves\n"
    ".......\n.>c....\n.......\n...r<..\n.......\n.......\n"
    "falling\n"
    "  2: 6 4\n"
    "monsters\n"
    "  4: 5\n"
    "blasts\n"
    "free 1059\n",

    "step 2\n"
    "player 3 2 present 1 ending 0 won 0 snap 0\n"
    "gems 0 of 1\n"
    "exit 2 5 present 1\n"
    "cells\n"
    "#######\n#_P*_O#\n#=....#\n#__M__#\n#E====#\n#######\n"
    "moves\n"
    ".......\n..>c...\n.......\n..r<...\n.......\n.......\n"
    "falling\n"
    "  2: 6 4\n"
    "monsters\n"
    "  4: 4\n"
    "blasts\n"
    "free 1059\n",

    "step 3\n"
    "player 4 2 present 1 ending 0 won 0 snap 0\n"
    "gems 1 of 1\n"
    "exit 2 5 present 1\n"
    "cells\n"
    "#######\n#__P_O#\n#=....#\n#_M___#\n#E====#\n#######\n"
    "moves\n"
    ".......\n...>r..\n.......\n.r<....\n.A.....\n.......\n"
    "falling\n"
    "  2: 6\n"
    "monsters\n"
    "  4: 3\n"
    "blasts\n"
    "free 1062\n",
};

// Without --trace only the block for step 3 is printed, followed by the result line, which still
// reads playing because the player has not left.
TEST_F(Sim, PrintsTheLastStateAndTheResult) {
    const auto level = Level("LEVEL01.MAP", MapOf(DigCave));
    const Outcome o = Run({level, "RRR"});
    EXPECT_EQ(o.Exit, 0);
    EXPECT_EQ(o.Err, "");
    EXPECT_EQ(o.Out, std::string(DigBlocks[3]) + "result: playing\n");
}

// With three steps there are four blocks, because tracing also prints step 0, the state before any
// step is played.
TEST_F(Sim, TracePrintsEveryStepFromTheStart) {
    const auto level = Level("LEVEL01.MAP", MapOf(DigCave));
    const Outcome o = Run({"--trace", level, "RRR"});
    EXPECT_EQ(o.Exit, 0);
    EXPECT_EQ(o.Out, std::string(DigBlocks[0]) + DigBlocks[1] + DigBlocks[2] + DigBlocks[3] +
                         "result: playing\n");
}

// The step argument "-" takes steps from standard input; spaces, tabs and newlines are skipped
// both there and in a step argument, so both runs give the same output as "RRR".
TEST_F(Sim, StepsComeFromStandardInputAndWhiteSpaceIsIgnored) {
    const auto level = Level("LEVEL01.MAP", MapOf(DigCave));
    const Outcome fromStdin = Run({level, "-"}, "R R\n\tR\n");
    EXPECT_EQ(fromStdin.Exit, 0);
    EXPECT_EQ(fromStdin.Out, std::string(DigBlocks[3]) + "result: playing\n");
    const Outcome spaced = Run({level, " R\nR  R "});
    EXPECT_EQ(spaced.Out, fromStdin.Out);
}

// R moves the player onto the open exit, and the idle step that follows prints a block showing
// present 0, ending 1 and won 1, with the result won.
TEST_F(Sim, LeavingThroughTheOpenExitWins) {
    const auto level = Level("LEVEL02.MAP", MapOf(R"(
        ####
        #PE#
        #__#
        ####)"));
    const Outcome o = Run({level, "R."});
    EXPECT_EQ(o.Exit, 0);
    EXPECT_EQ(o.Out, "step 2\n"
                     "player 2 2 present 0 ending 1 won 1 snap 0\n"
                     "gems 0 of 0\n"
                     "exit 3 2 present 1\n"
                     "cells\n"
                     "####\n#_E#\n#__#\n####\n"
                     "moves\n"
                     "....\n..A.\n....\n....\n"
                     "falling\n"
                     "monsters\n"
                     "blasts\n"
                     "free 1062\n"
                     "result: won\n");
}

// Giving up with x in step 1 does not stop the run: the remaining "...R" are still played, so the
// block reads step 5 with the result lost.
TEST_F(Sim, GivingUpLosesAndEveryStepGivenStillRuns) {
    const auto level = Level("LEVEL03.MAP", MapOf(R"(
        ####
        #PE#
        #__#
        ####)"));
    const Outcome o = Run({level, "x...R"});
    EXPECT_EQ(o.Exit, 0);
    EXPECT_EQ(o.Out, "step 5\n"
                     "player 2 2 present 0 ending 1 won 0 snap 0\n"
                     "gems 0 of 0\n"
                     "exit 3 2 present 0\n"
                     "cells\n"
                     "####\n#__#\n#__#\n####\n"
                     "moves\n"
                     "....\n....\n....\n....\n"
                     "falling\n"
                     "monsters\n"
                     "blasts\n"
                     "free 1062\n"
                     "result: lost\n");
}

// A list line gives the row right-aligned in three characters, then its columns: row 9 prints as "
// 9:" and row 12 as " 12:".
TEST_F(Sim, ListLinesRightAlignTheRowInThreeCharacters) {
    // Objects in rows 2, 9 and 12 of a tall cave: one- and two-digit rows.
    LevelMap map = Blank(6, 14, '#', '.');
    Put(map, 2, 2, 'P');
    Put(map, 5, 13, 'E');
    Put(map, 3, 9, 'O');
    Put(map, 5, 9, '*');
    Put(map, 4, 12, 'B');
    Put(map, 2, 12, 'M');
    const Outcome o = Run({Level("LEVEL04.MAP", map), "."});
    EXPECT_NE(o.Out.find("falling\n  9: 5 3\n 12: 4\nmonsters\n 12: 2\nblasts\n"),
              std::string::npos)
        << o.Out;
}

// After a single idle step both blast centres are still queued, each listed under its row: column
// 2 of row 2 and column 5 of row 4.
TEST_F(Sim, QueuedBlastsAreListedInTheirRows) {
    // A bomb lands on the bottom wall while a monster beside the player goes
    // off: both centres wait in the blast list until the next step.
    const auto level = Level("LEVEL06.MAP", MapOf(R"(
        =======
        =MP___=
        =...B.=
        =E____=
        =======)"));
    const Outcome o = Run({level, "."});
    EXPECT_EQ(o.Exit, 0);
    EXPECT_EQ(o.Out, "step 1\n"
                     "player 3 2 present 1 ending 0 won 0 snap 0\n"
                     "gems 0 of 0\n"
                     "exit 2 4 present 1\n"
                     "cells\n"
                     "=======\n=MP___=\n=..._.=\n=E__B_=\n=======\n"
                     "moves\n"
                     "xxx....\nxxx....\nxxxxxx.\n.A.xxx.\n...xxx.\n"
                     "falling\n"
                     "monsters\n"
                     "blasts\n"
                     "  2: 2\n"
                     "  4: 5\n"
                     "free 1060\n"
                     "result: playing\n");
}

// The R step changes nothing, so the player line and the rest of the block are identical at step 0
// and step 1, and the result is lost.
TEST_F(Sim, ACaveWithThePlayerAndTheExitOnItsBorderIsLostFromTheStart) {
    const auto level = Level("LEVEL07.MAP", MapOf(R"(
        P___
        _.._
        _.*_
        ___E)"));
    const Outcome o = Run({"--trace", level, "R"});
    EXPECT_EQ(o.Exit, 0);
    const std::string rest = "gems 0 of 1\n"
                             "exit 0 0 present 0\n"
                             "cells\n"
                             "P___\n_.._\n_.*_\n___E\n"
                             "moves\n"
                             "....\n....\n....\n....\n"
                             "falling\n"
                             "  3: 3\n"
                             "monsters\n"
                             "blasts\n"
                             "free 1061\n";
    const std::string player = "player 0 0 present 0 ending 0 won 0 snap 0\n";
    EXPECT_EQ(o.Out, "step 0\n" + player + rest + "step 1\n" + player + rest + "result: lost\n");
}

// A level that does not load produces nothing on standard output, a single error line on standard
// error naming the path and the loader's result number, and exit code 2; the missing file gives
// result 1, and each of the other cases gives 2.
TEST_F(Sim, ALevelThatDoesNotLoadIsAnErrorWithExitCodeTwo) {
    struct Case {
        const char* Name;
        std::string Path;
        int Result;
    };
    // The Bytes calls write their files while the array is built, before any run; the missing case
    // names a file that is never written.
    const Case cases[] = {
        {"missing", (Dir / "LEVEL99.MAP").string(), 1},
        {"empty", Bytes("EMPTY.MAP", ""), 2},
        {"short", Bytes("SHORT.MAP", std::string("\x04\x04\x09\x05\x01", 5)), 2},
        {"too wide", Bytes("WIDE.MAP", std::string("\x29\x04", 2) + std::string(164, '\x01')), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Outcome o = Run({c.Path, "RRR"});
        EXPECT_EQ(o.Exit, 2);
        EXPECT_EQ(o.Out, "");
        EXPECT_EQ(o.Err,
                  "error: cannot load " + c.Path + " (result " + std::to_string(c.Result) + ")\n");
    }
}

// Running out of the pool leads to exit code 1 with the usage line alone on standard output: no
// state block and no result line are printed.
TEST_F(Sim, AnExhaustedPoolPrintsTheUsageLineAndExitsWithOne) {
    // 38 x 28 boulders: two more than the pool holds.
    LevelMap map = Blank(40, 30, '#', 'O');
    Put(map, 1, 5, 'P');
    Put(map, 40, 5, 'E');
    const Outcome o = Run({Level("LEVEL05.MAP", map), "..."});
    EXPECT_EQ(o.Exit, 1);
    EXPECT_EQ(o.Out, "ERROR: Incorrect TMvMem (RKbase) usage\n");
}

// Every code and step reads back from the character it is written as, and
// characters outside the alphabet name nothing.
TEST(CaveAlphabet, ReadsBackWhatItWrites) {
    // Every cell code from Empty to Monster reads back from its own character.
    for (int code = Empty; code <= Monster; ++code)
        EXPECT_EQ(CellFromChar(CellChar(static_cast<CellCode>(code))), code);
    for (MoveCode move : {Idle, Active, Blast, GemBlast, RollLeft, Fall, RollRight, MoveLeft,
                          MoveRight, MoveUp, MoveDown, Reserved, Clearing}) {
        SCOPED_TRACE(static_cast<int>(move));
        ASSERT_NE(MoveChar(move), '?');
        EXPECT_EQ(MoveFromChar(MoveChar(move)), move);
    }
    // Code 12 gets no character, and '?' is what comes back for it.
    EXPECT_EQ(MoveChar(static_cast<MoveCode>(12)), '?');
    // A character outside the alphabet reads as a value-initialised CellCode, and as no move at
    // all.
    EXPECT_EQ(CellFromChar('?'), CellCode{});
    EXPECT_FALSE(MoveFromChar('?'));

    struct StepCase {
        char Char;
        CommandCode Command;
        bool Snap;
    };
    // Each command has two characters: the lowercase letter, or ',' for the idle step, sets Snap,
    // while the uppercase letter, or '.', leaves it clear.
    const StepCase steps[] = {
        {'.', CommandNone, false}, {',', CommandNone, true},    {'L', CommandLeft, false},
        {'l', CommandLeft, true},  {'R', CommandRight, false},  {'r', CommandRight, true},
        {'U', CommandUp, false},   {'u', CommandUp, true},      {'D', CommandDown, false},
        {'d', CommandDown, true},  {'X', CommandGiveUp, false}, {'x', CommandGiveUp, true}};
    for (const StepCase& c : steps) {
        SCOPED_TRACE(c.Char);
        const std::optional<StepInput> step = StepFromChar(c.Char);
        ASSERT_TRUE(step);
        EXPECT_EQ(step->Command, c.Command);
        EXPECT_EQ(step->Snap, c.Snap);
    }
    // Neither white space nor a cave character such as P counts as a step.
    EXPECT_FALSE(StepFromChar(' '));
    EXPECT_FALSE(StepFromChar('P'));

    // Spaces, tabs and carriage returns are cut from both ends of the line, so a line of nothing
    // but blanks comes back empty.
    EXPECT_EQ(TrimLine(" \t #_P# \r"), "#_P#");
    EXPECT_EQ(TrimLine(" \t\r"), "");
}

} // namespace
} // namespace rk::test
