// The player's action: walking, digging, snapping, pushing, gems and the exit.
#include "CaveFixture.h"
#include "EngineInternal.h"

#include <gtest/gtest.h>

namespace rk::test {
namespace {

// One row of the player table: a cave, the step string to play on it, the cells expected after all
// steps, and an optional plan to check between the first step and the rest.
struct ActionCase {
    const char* Name;
    const char* Cave;
    // The first character is played alone and the rest afterwards. Lower-case letters snap: the
    // cases show the target cell changing while the player stays put.
    const char* Steps;
    const char* CellsAfter;
    const char* PlanAfterFirstStep; // the move grid after the first step; empty: not checked
};

// No case takes a gem, and each ends with every blast list empty, so the loop below checks both
// for every row. Cases with an empty plan string check only the final cells.
const ActionCase ActionCases[] = {
    {"PushBoulderLeft", R"(
        #######
        #_OP__#
        #####E#
        #######)",
     "L.", R"(
        #######
        #OP___#
        #####E#
        #######)",
     R"(
        .......
        .r<<...
        .....A.
        .......)"},
    {"PushBoulderRight", R"(
        #######
        #__PO_#
        #E#####
        #######)",
     "R.", R"(
        #######
        #___PO#
        #E#####
        #######)",
     R"(
        .......
        ...>>r.
        .A.....
        .......)"},
    // A pushed bomb rests where it was pushed: its last move was the push, not a fall.
    {"PushedBombDoesNotGoOff", R"(
        #######
        #__PB_#
        #E#####
        #######)",
     "R....", R"(
        #######
        #___PB#
        #E#####
        #######)",
     ""},
    {"PushWithSnapMovesTheBoulderButNotThePlayer", R"(
        #######
        #_OP__#
        #####E#
        #######)",
     "l.", R"(
        #######
        #O_P__#
        #####E#
        #######)",
     ""},
    {"PushIntoDirtIsRefused", R"(
        #######
        #.OP__#
        #####E#
        #######)",
     "L.", R"(
        #######
        #.OP__#
        #####E#
        #######)",
     R"(
        .......
        .......
        .....A.
        .......)"},
    {"PushIntoABoulderIsRefused", R"(
        #######
        #OOP__#
        #####E#
        #######)",
     "L.", R"(
        #######
        #OOP__#
        #####E#
        #######)",
     ""},
    {"PushUpIsRefusedEvenIntoFreeSpace", R"(
        #####
        #E__#
        #_O_#
        #_P_#
        #####)",
     "U.", R"(
        #####
        #E__#
        #_O_#
        #_P_#
        #####)",
     R"(
        .....
        .A...
        .....
        .....
        .....)"},
    {"PushDownIsRefused", R"(
        #####
        #_PE#
        #_B_#
        #####)",
     "D.", R"(
        #####
        #_PE#
        #_B_#
        #####)",
     ""},
    // The boulder below starts rolling away in the very step the player
    // pushes down on it; a push is never up or down, so the player stays.
    {"PushDownOntoABoulderRollingAwayIsRefused", R"(
        #####
        #_P_#
        #.O_#
        #_=O#
        #E._#
        #####)",
     "D.", R"(
        #####
        #_P_#
        #.__#
        #_=O#
        #E.O#
        #####)",
     R"(
        .....
        .....
        ..\r.
        ...r.
        .A...
        .....)"},
    // The boulder falling beside the pushed one reserves the cell beyond it first.
    {"PushIntoAReservedCellIsRefused", R"(
        ######
        #O__E#
        #____#
        #_OP_#
        ######)",
     "L.", R"(
        ######
        #___E#
        #____#
        #OOP_#
        ######)",
     R"(
        ......
        ....A.
        .f....
        .r....
        ......)"},
    {"PushAgainstAFallingBoulderIsRefused", R"(
        #####
        #_O_#
        #__P#
        #___#
        #E..#
        #####)",
     "L..", R"(
        #####
        #___#
        #__P#
        #_O_#
        #E..#
        #####)",
     R"(
        .....
        .....
        ..f..
        ..r..
        .A...
        .....)"},
    {"WalkIntoACellAFallingBoulderReservedIsRefused", R"(
        #####
        #_O_#
        #___#
        #__P#
        #E..#
        #####)",
     "L.", R"(
        #####
        #___#
        #___#
        #_OP#
        #E..#
        #####)",
     R"(
        .....
        .....
        ..f..
        ..r..
        .A...
        .....)"},
    // The boulder rolls away from the player in the same step; the player
    // walks into the cell it leaves.
    {"PushOntoABoulderRollingAwayWalksIn", R"(
        ######
        #_O__#
        #__P_#
        #_=..#
        #...E#
        ######)",
     "L.", R"(
        ######
        #____#
        #_P__#
        #O=..#
        #...E#
        ######)",
     R"(
        ......
        ......
        .r/<..
        .r....
        ....A.
        ......)"},
    {"SnapOntoABoulderRollingAwayStays", R"(
        ######
        #_O__#
        #__P_#
        #_=..#
        #...E#
        ######)",
     "l.", R"(
        ######
        #____#
        #__P_#
        #O=..#
        #...E#
        ######)",
     ""},
    {"DigDirt", R"(
        ######
        #_.P_#
        #E####
        ######)",
     "L.", R"(
        ######
        #_P__#
        #E####
        ######)",
     R"(
        ......
        ..c<..
        .A....
        ......)"},
    {"SnapDirt", R"(
        ######
        #_.P_#
        #E####
        ######)",
     "l.", R"(
        ######
        #__P_#
        #E####
        ######)",
     ""},
    {"WallAndSteelBlock", R"(
        ######
        #=P#E#
        #_=__#
        ######)",
     "LRD.", R"(
        ######
        #=P#E#
        #_=__#
        ######)",
     ""},
    // The bomb lands beside the dirt; the dirt is in its blast and refuses the player.
    {"DigIntoABlastAreaIsRefused", R"(
        #######
        #_B___#
        #__.P_#
        #....E#
        #######)",
     "L.", R"(
        #######
        #_____#
        #___P_#
        #___.E#
        #######)",
     R"(
        .......
        .xxx...
        .xxx...
        .xxx.A.
        .......)"},
};

// Playing the first step apart lets the plan be inspected before the next step's commit carries it
// out. The second Play then runs every remaining step, including the trailing '.' steps that let
// falls and pushes finish.
TEST(PlayerAction, WalksDigsSnapsAndPushes) {
    for (const auto& c : ActionCases) {
        SCOPED_TRACE(c.Name);
        Cave cave(c.Cave);
        const std::string steps(c.Steps);
        cave.Play(steps.substr(0, 1));
        // A raw-string plan starts with a newline, so only the literal "" reads as empty here and
        // skips the check.
        if (*c.PlanAfterFirstStep) {
            EXPECT_EQ(cave.Moves(), Grid(c.PlanAfterFirstStep));
        }
        cave.Play(steps.substr(1));
        EXPECT_EQ(cave.Cells(), Grid(c.CellsAfter));
        EXPECT_EQ(cave.World.GemsTaken, 0);
        // Rows 2 to 29 are the only rows the list accessors accept, so this covers every list row
        // of the largest cave.
        for (int row = 2; row <= 29; ++row)
            EXPECT_EQ(HeadAt(cave.World.Lists[BlastList], row), 0);
    }
}

TEST(PlayerAction, AMonsterBlocksThePlayer) {
    // Planned on its own: in a full step the monster would already have gone off.
    Cave cave(R"(
        ######
        #PM__#
        #....#
        #E...#
        ######)");
    // Calling the engine's two phases by hand rather than Play keeps the monster where the cave
    // put it while the player's moves are planned.
    CommitStep(cave.World, cave.Map);
    // Walking into the monster plans nothing, neither in the player's cell nor in the monster's.
    PlanPlayerMove(cave.World, cave.Map, CommandRight, 0);
    EXPECT_EQ(cave.Move(2, 2), '.');
    EXPECT_EQ(cave.Move(3, 2), '.');
    // Down with a snap argument of 1 marks the player 'v' and the dirt below 'c'. The argument is
    // also left in World.Snap.
    PlanPlayerMove(cave.World, cave.Map, CommandDown, 1);
    EXPECT_EQ(cave.Move(2, 2), 'v');
    EXPECT_EQ(cave.Move(2, 3), 'c');
    EXPECT_EQ(cave.World.Snap, 1);
}

// The cave holds two gems and starts with 0 as the needed count, so GemsNeeded becomes 2. The exit
// at column 6 opens in the step that takes the second gem.
TEST(Gems, EachGemCountsInTheStepItIsTakenAndTheExitOpensWithTheLastOneNeeded) {
    Cave cave(R"(
        #######
        #P**_E#
        #######
        #######)");
    const WorldState& w = cave.World;
    ASSERT_EQ(w.GemsNeeded, 2);
    // The state after step k + 1: gems taken, the player's column, and the exit's move mark.
    struct After {
        int Taken;
        int PlayerCol;
        char ExitMove;
    };
    // Step k's commit carries out step k - 1's plan.
    const After expected[] = {{0, 2, '.'}, {1, 3, '.'}, {2, 4, 'A'}, {2, 5, 'A'}};
    for (int k = 0; k < 4; ++k) {
        cave.Play("R");
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(w.GemsTaken, expected[k].Taken);
        EXPECT_EQ(w.PlayerCol, expected[k].PlayerCol);
        EXPECT_EQ(cave.Move(6, 2), expected[k].ExitMove);
    }
    // The last step found the open exit: the player is on the way out.
    EXPECT_EQ(w.LevelWon, 1);
    EXPECT_EQ(w.PlayerEnding, 1);
    EXPECT_EQ(cave.Move(5, 2), 'A');
    EXPECT_EQ(w.PlayerPresent, 1);
    EXPECT_STREQ(ResultWord(w), "playing");

    // This step carries the player into the exit. The player leaves the grid and the exit cell
    // stays as it was, which turns the result into "won".
    cave.Play(".");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        #######
        #____E#
        #######
        #######)"));
    EXPECT_EQ(w.PlayerPresent, 0);
    EXPECT_EQ(w.LevelWon, 1);
    EXPECT_EQ(w.ExitPresent, 1);
    EXPECT_STREQ(ResultWord(w), "won");

    // Nothing happens once the player is gone, giving up included.
    cave.Play("XRx.");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        #######
        #____E#
        #######
        #######)"));
    EXPECT_STREQ(ResultWord(w), "won");
}

// The single gem holds the only pool entry in use, and the falling list at row 2 has it at column
// 3.
TEST(Gems, SnappingAGemCountsItLeavesThePlayerAndFreesItsEntry) {
    Cave cave(R"(
        ######
        #P*_E#
        #....#
        ######)");
    const WorldState& w = cave.World;
    ASSERT_EQ(cave.List(FallingList, 2), std::vector<int>{3});
    cave.Play("r.");
    EXPECT_EQ(w.GemsTaken, 1);
    EXPECT_EQ(w.PlayerCol, 2);
    EXPECT_TRUE(cave.List(FallingList, 2).empty());
    // Freeing that entry puts the free list back exactly as the start left it, with its head at
    // the top entry.
    EXPECT_EQ(w.Pool.FreeHead, PoolSize);
    // With one gem in the cave, GemsNeeded is 1, so the snap that takes it also opens the exit.
    EXPECT_EQ(cave.Move(5, 2), 'A');
    EXPECT_EQ(cave.Cells(), Grid(R"(
        ######
        #P__E#
        #....#
        ######)"));
}

// One gem is needed but the cave has none, so the exit can never open.
TEST(Gems, AClosedExitBlocksThePlayer) {
    Cave cave(R"(
        #####
        #PE_#
        #####
        #####)",
              1);
    cave.Play("R");
    // Walking right into the closed exit plans no move in the player's cell, and the player keeps
    // column 2 through the next steps.
    EXPECT_EQ(cave.Move(2, 2), '.');
    EXPECT_EQ(cave.World.LevelWon, 0);
    cave.Play("R.");
    EXPECT_EQ(cave.World.PlayerCol, 2);
    EXPECT_EQ(cave.World.PlayerPresent, 1);
}

// With one gem needed and three present, the first gem opens the exit. Each later gem opens it
// again even though the count is already past the need.
TEST(Gems, EveryGemAfterTheLastNeededOneOpensTheExitAgain) {
    Cave cave(R"(
        #######
        #P***E#
        #.....#
        #######)",
              1);
    cave.Play("R");
    cave.Play("R");
    EXPECT_EQ(cave.Move(6, 2), 'A');
    // Clearing the exit's mark by hand shows that the next gem re-opens it on its own, not that it
    // stayed open from before.
    MoveAt(cave.World, 6, 2) = Idle; // as if something had shut it
    cave.Play("R");
    EXPECT_EQ(cave.World.GemsTaken, 2);
    EXPECT_EQ(cave.Move(6, 2), 'A');
}

// As traced here, ',' plans no move yet leaves Snap at 1, while '.' clears Snap to 0.
TEST(Snap, NoCommandIdlesThePlayerAndTakesTheSnapFlagButGivingUpKeepsIt) {
    Cave cave(R"(
        ######
        #_P__#
        #....#
        #___E#
        ######)");
    const WorldState& w = cave.World;
    cave.Play(",");
    EXPECT_EQ(w.Snap, 1);
    EXPECT_EQ(cave.Move(3, 2), '.');
    cave.Play(".");
    EXPECT_EQ(w.Snap, 0);
    // 'X' gives up: it marks the player 'x' and sets PlayerEnding, and it does not touch the Snap
    // left by ','.
    cave.Play(",X");
    EXPECT_EQ(w.Snap, 1) << "giving up plans no move, so the snap flag stays";
    EXPECT_EQ(cave.Move(3, 2), 'x');
    EXPECT_EQ(w.PlayerEnding, 1);
}

} // namespace
} // namespace rk::test
