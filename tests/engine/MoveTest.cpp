// Falling and rolling: the commit of planned moves, the row-list order it
// leaves, and who wins a cell that two objects want.
#include "CaveFixture.h"

#include <gtest/gtest.h>

namespace rk::test {
namespace {

TEST(Falling, ABoulderFallsOneRowPerStepKeepingItsEntryAndLands) {
    Cave cave(R"(
        #####
        #_O_#
        #___#
        #___#
        #___#
        #...#
        #P_E#
        #####)");
    const WorldState& w = cave.World;
    for (int step = 1; step <= 3; ++step) {
        cave.Play(".");
        SCOPED_TRACE(step);
        const int row = 2 + step;
        EXPECT_EQ(CellAt(cave.Map, 3, row), Boulder);
        EXPECT_EQ(CellAt(cave.Map, 3, row - 1), Empty);
        EXPECT_EQ(cave.List(FallingList, row), std::vector<int>{3});
        EXPECT_TRUE(cave.List(FallingList, row - 1).empty());
        EXPECT_EQ(HeadAt(w.Lists[FallingList], row), PoolSize);
    }
    // Row 5 rests on dirt: the boulder has landed.
    EXPECT_EQ(cave.Moves(), Grid(R"(
        .....
        .....
        .....
        .....
        .....
        .....
        ...A.
        .....)"));
}

TEST(Falling, ABoulderInEachStepOfItsFallShowsFallAndReservesTheCellBelow) {
    Cave cave(R"(
        #####
        #_O_#
        #___#
        #___#
        #...#
        #P_E#
        #####)");
    cave.Play(".");
    EXPECT_EQ(cave.Moves(), Grid(R"(
        .....
        .....
        ..f..
        ..r..
        .....
        ...A.
        .....)"));
}

struct RollCase {
    const char* Name;
    const char* Cave;
    const char* CellsAfter;
    const char* MovesAfter; // right after the first commit, before any planning
};

const RollCase RollCases[] = {
    {"Right", R"(
        ######
        #_O__#
        #_=__#
        #P..E#
        ######)",
     R"(
        ######
        #____#
        #_=O_#
        #P..E#
        ######)",
     R"(
        ......
        ......
        ...f..
        ....A.
        ......)"},
    {"Left", R"(
        ######
        #__O=#
        #__=_#
        #P..E#
        ######)",
     R"(
        ######
        #___=#
        #_O=_#
        #P..E#
        ######)",
     R"(
        ......
        ......
        ..f...
        ....A.
        ......)"},
};

TEST(Rolling, ARollEndsDiagonallyBelowAsAFallAndLeavesBothCellsItCrossedIdle) {
    for (const auto& c : RollCases) {
        SCOPED_TRACE(c.Name);
        Cave cave(c.Cave);
        CommitStep(cave.World, cave.Map);
        EXPECT_EQ(cave.Cells(), Grid(c.CellsAfter));
        EXPECT_EQ(cave.Moves(), Grid(c.MovesAfter));
        EXPECT_NO_THROW(CheckWorld(cave.World, cave.Map));
    }
}

// A boulder falls onto whatever stands in the middle of row 4 and is planned
// again in the same step: it rolls off round things, right before left.
struct LandingCase {
    const char* Name;
    const char* Row4; // the three interior cells under the falling boulder's column and beside it
    const char* Moves34; // interior moves of rows 3 and 4 after the first step
};

const LandingCase LandingCases[] = {
    {"WallBothSidesFree", "_=_", ".\\r|..r"},  {"WallOnlyLeftFree", "_=.", "r/.|r.."},
    {"WallNeitherSideFree", ".=.", "...|..."}, {"BoulderBothSidesFree", "_O_", ".\\r|..r"},
    {"GemBothSidesFree", "_*_", ".\\r|..r"},   {"BombBothSidesFree", "_B_", ".\\r|..r"},
    {"DirtNeverRolls", "_._", "...|..."},      {"SteelNeverRolls", "_#_", "...|..."},
    {"ExitIsNotRound", "_E_", "...|.A."},
};

TEST(Rolling, AFallingBoulderLandsAndRollsOffRoundThingsRightFirst) {
    for (const auto& c : LandingCases) {
        SCOPED_TRACE(c.Name);
        const bool exitBelow = std::string(c.Row4).find('E') != std::string::npos;
        const std::string text = "#####\n#_O_#\n#___#\n#" + std::string(c.Row4) + "#\n#...#\n" +
                                 (exitBelow ? "#P..#" : "#P.E#") + "\n#####";
        Cave cave(text);
        cave.Play(".");
        const std::string moves = cave.Moves();
        // Rows 3 and 4 of the move grid without their border columns; each
        // line is five characters and a line feed.
        EXPECT_EQ(moves.substr(2 * 6 + 1, 3) + "|" + moves.substr(3 * 6 + 1, 3), c.Moves34);
    }
}

TEST(CommitOrder, ObjectsArrivingInARowFollowThoseAlreadyThereTheLastToArriveFirst) {
    Cave cave(R"(
        ########
        #O_O___#
        #_____O#
        #......#
        #P____E#
        ########)");
    const WorldState& w = cave.World;
    cave.Play(".");
    EXPECT_EQ(cave.List(FallingList, 3), (std::vector<int>{7, 2, 4}));
    EXPECT_EQ(EntryAt(w, TailAt(w.Lists[FallingList], 3)).Col, 4);
    EXPECT_TRUE(cave.List(FallingList, 2).empty());
}

TEST(CommitOrder, ListedObjectsWhoseCellHoldsNoMoveStayPut) {
    Cave cave(R"(
        #######
        #_O_O_#
        #_____#
        #.....#
        #P___E#
        #######)");
    // Whatever the plan left in an object's cell other than a move, the
    // commit does not move the object and keeps its place in the list.
    for (MoveCode code : {Idle, Reserved, Clearing, Active, Blast, GemBlast}) {
        SCOPED_TRACE(static_cast<int>(code));
        Cave c = cave;
        MoveAt(c.World, 3, 2) = code;
        MoveAt(c.World, 3, 3) = Idle;
        CommitStep(c.World, c.Map);
        EXPECT_EQ(CellAt(c.Map, 3, 2), Boulder);
        EXPECT_EQ(CellAt(c.Map, 5, 3), Boulder);
        EXPECT_EQ(c.List(FallingList, 2), std::vector<int>{3});
        EXPECT_EQ(c.List(FallingList, 3), std::vector<int>{5});
    }
}

TEST(Contest, TheObjectFirstInItsRowListWinsTheGapOnceTheLevelRuns) {
    // The gap between the boulders opens while the level runs (the player
    // snaps the dirt, then steps down out of the way). Both boulders could
    // roll into it; the right one comes first in the row's list.
    Cave cave(R"(
        #######
        ##O.O##
        ##=P=##
        ##=_=##
        ##_E_##
        #######)");
    cave.Play("uD");
    EXPECT_EQ(cave.Move(3, 2), '.');
    EXPECT_EQ(cave.Move(5, 2), '.') << "the gap's lower cell still holds the player";
    cave.Play(".");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        #######
        ##O_O##
        ##=_=##
        ##=P=##
        ##_E_##
        #######)"));
    EXPECT_EQ(cave.Moves(), Grid(R"(
        .......
        ...r/..
        ...r...
        .......
        ...A...
        .......)"));
}

} // namespace
} // namespace rk::test
