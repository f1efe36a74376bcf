// Bombs, strikes and blasts: what goes off, which cells each blast claims, and
// what the commit makes of them.
#include "CaveFixture.h"

#include <gtest/gtest.h>

namespace rk::test {
namespace {

TEST(Bombs, ABombThatLandsBlowsUpItsAreaButNotSteel) {
    Cave cave(R"(
        #######
        #__B__#
        #_=_#_#
        #_*.=_#
        #P...E#
        #######)");
    cave.Play(".");
    EXPECT_EQ(cave.Moves(), Grid(R"(
        .......
        ..xxx..
        ..xxx..
        ..xxx..
        .......
        .......)"));
    EXPECT_EQ(cave.List(BlastList, 3), std::vector<int>{4});
    EXPECT_TRUE(cave.List(FallingList, 3).empty()) << "the bomb left the falling list";
    EXPECT_TRUE(cave.List(FallingList, 4).empty()) << "the gem in the area left it too";

    cave.Play(".");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        #######
        #_____#
        #___#_#
        #_____#
        #P...E#
        #######)"));
    EXPECT_EQ(cave.Moves(), Grid(R"(
        .......
        .......
        .......
        .......
        .......
        .......)"));
    EXPECT_EQ(cave.World.GemsTaken, 0);
    EXPECT_EQ(cave.World.Pool.FreeHead, PoolSize)
        << "the centre's entry went back on top of the pool";
}

TEST(Bombs, EachBlastLightsTheNextBombWhichGoesOffOneStepLater) {
    Cave cave(R"(
        ########
        #_B____#
        #__BB__#
        #......#
        #P____E#
        ########)");
    const char* plans[] = {
        R"(
        ........
        .xxx....
        .xxA....
        .xxx....
        ......A.
        ........)",
        R"(
        ........
        ..xxx...
        ..xxA...
        ..xxx...
        ......A.
        ........)",
        R"(
        ........
        ...xxx..
        ...xxx..
        ...xxx..
        ......A.
        ........)",
    };
    for (int step = 0; step < 3; ++step) {
        cave.Play(".");
        SCOPED_TRACE(step + 1);
        EXPECT_EQ(cave.Moves(), Grid(plans[step]));
    }
    cave.Play(".");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        ########
        #______#
        #______#
        #_____.#
        #P____E#
        ########)"));
}

TEST(Bombs, ARestingBombNeverGoesOffByItself) {
    Cave cave(R"(
        #######
        #_B_B_#
        #_=_._#
        #P___E#
        #######)");
    cave.Play("..........");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        #######
        #_B_B_#
        #_=_._#
        #P___E#
        #######)"));
}

// A falling bomb whose next cell is still Empty goes off at once when a bomb
// two rows below it, in its own or a neighbouring column, went off in the same
// step: it would fall straight into that blast.
TEST(Bombs, BlastBelowSetsOffAFallingBombAboveABombThatWentOff) {
    for (int d : {-1, 0, 1, 2}) {
        SCOPED_TRACE(d);
        LevelMap map = MapOf(R"(
            #########
            #__B____#
            #_______#
            #_______#
            #_______#
            #.......#
            #P_____E#
            #########)");
        Put(map, 4 + d, 4, 'B');
        Cave cave(map);
        cave.Play(".");
        EXPECT_EQ(cave.List(BlastList, 5), std::vector<int>{4 + d});
        if (d == 2) {
            EXPECT_EQ(cave.Move(4, 3), 'f') << "two columns away the bomb falls on";
            EXPECT_TRUE(cave.List(BlastList, 3).empty());
        } else {
            EXPECT_EQ(cave.Move(4, 3), 'x');
            EXPECT_EQ(cave.List(BlastList, 3), std::vector<int>{4});
        }
    }
}

TEST(Bombs, AFallingBombAboveAMonsterBlastStopsAndFallsOnceItClears) {
    // The monster's blast is queued after the falling list has been looked
    // at, so the bomb does not go off; the blast only blocks the cell below.
    Cave cave(R"(
        ######
        #_B__#
        #____#
        #____#
        #_MP_#
        #....#
        #E...#
        ######)");
    cave.Play(".");
    EXPECT_EQ(cave.Move(3, 3), '.');
    EXPECT_EQ(cave.Move(3, 4), 'x');
    EXPECT_TRUE(cave.List(BlastList, 3).empty());
    EXPECT_EQ(cave.List(BlastList, 5), std::vector<int>{3});
    cave.Play(".");
    EXPECT_EQ(CellAt(cave.Map, 3, 3), Bomb);
    EXPECT_EQ(cave.Move(3, 3), 'f');
    EXPECT_EQ(cave.Move(3, 4), 'r');
    EXPECT_EQ(cave.World.PlayerPresent, 0) << "the player was beside the monster";
}

TEST(Falling, ABoulderDoesNotFallIntoACellMarkedForABlastButFallsOnceItIsCleared) {
    Cave cave(R"(
        #######
        #_O___#
        #_____#
        #__B__#
        #_____#
        #.....#
        #P___E#
        #######)");
    cave.Play(".");
    EXPECT_EQ(CellAt(cave.Map, 3, 3), Boulder);
    EXPECT_EQ(cave.Move(3, 3), '.');
    EXPECT_EQ(cave.Move(3, 4), 'x');
    cave.Play(".");
    EXPECT_EQ(CellAt(cave.Map, 3, 3), Boulder);
    EXPECT_EQ(cave.Move(3, 3), 'f');
    EXPECT_EQ(cave.Move(3, 4), 'r');
}

TEST(Strikes, ABoulderFallingOnAMonsterLeavesGemsAndSteelStands) {
    Cave cave(R"(
        #######
        #__O__#
        #=___=#
        #_=M=_#
        #_#=#_#
        #P...E#
        #######)");
    cave.Play(".");
    EXPECT_EQ(cave.Moves(), Grid(R"(
        .......
        .......
        ..ggg..
        ..ggg..
        ..ggg..
        .....A.
        .......)"));
    EXPECT_EQ(cave.List(BlastList, 4), std::vector<int>{4});
    EXPECT_TRUE(cave.List(MonsterList, 4).empty());
    EXPECT_TRUE(cave.List(FallingList, 3).empty()) << "the boulder in the area left its list";

    cave.Play(".");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        #######
        #_____#
        #=***=#
        #_***_#
        #_#*#_#
        #P...E#
        #######)"));
    // New gems go to the front of their rows while the blast runs left to right.
    EXPECT_EQ(cave.List(FallingList, 3), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(cave.List(FallingList, 4), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(cave.List(FallingList, 5), std::vector<int>{4});
    EXPECT_EQ(cave.World.GemsNeeded, 0) << "gems made by blasts are not needed";
}

TEST(Strikes, ABoulderFallingOnThePlayerLeavesGemsAndLightsABombBeside) {
    Cave cave(R"(
        ######
        #_O__#
        #____#
        #_PB_#
        #....#
        #E...#
        ######)");
    cave.Play(".");
    EXPECT_EQ(cave.World.PlayerEnding, 1);
    EXPECT_EQ(cave.Moves(), Grid(R"(
        ......
        ......
        .ggg..
        .ggA..
        .ggg..
        .A....
        ......)"));
    cave.Play(".");
    EXPECT_EQ(cave.World.PlayerPresent, 0);
    EXPECT_EQ(CellAt(cave.Map, 3, 4), Gem);
    EXPECT_EQ(cave.Move(4, 4), 'x') << "the lit bomb goes off a step later";
    cave.Play(".");
    // Its blast takes the gems in its own area.
    EXPECT_EQ(cave.Cells(), Grid(R"(
        ######
        #____#
        #*___#
        #*___#
        #*___#
        #E...#
        ######)"));
    EXPECT_STREQ(ResultWord(cave.World), "lost");
}

TEST(Strikes, APlayerCaughtInAStruckMonstersBlastBecomesAGemWithoutABlastOfItsOwn) {
    Cave cave(R"(
        #######
        #__O__#
        #=___=#
        #_=M=_#
        #_#=P_#
        #E....#
        #######)");
    cave.Play(".");
    EXPECT_EQ(cave.Move(5, 5), 'g');
    EXPECT_EQ(cave.World.PlayerEnding, 0);
    cave.Play(".");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        #######
        #_____#
        #=***=#
        #_***_#
        #_#**_#
        #E....#
        #######)"));
    EXPECT_EQ(cave.World.PlayerPresent, 0);
    EXPECT_STREQ(ResultWord(cave.World), "lost");
    // The player's gem joins its row after the blast's own gems, at the front.
    EXPECT_EQ(cave.List(FallingList, 5), (std::vector<int>{5, 4}));
}

TEST(Strikes, ABoulderRestingOnAMonsterDoesNothing) {
    Cave cave(R"(
        ######
        #=O=_#
        #=M=_#
        #===_#
        #P__E#
        ######)");
    cave.Play(".....");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        ######
        #=O=_#
        #=M=_#
        #===_#
        #P__E#
        ######)"));
}

// A monster goes off when the player is in one of the four cells beside it,
// not when it is only diagonal to the player.
struct BesideCase {
    const char* Name;
    int Col, Row; // where the monster stands; the player is at (4, 4)
    bool GoesOff;
};

const BesideCase BesideCases[] = {
    {"Left", 3, 4, true},  {"Right", 5, 4, true},     {"Above", 4, 3, true},
    {"Below", 4, 5, true}, {"Diagonal", 3, 3, false}, {"TwoAway", 2, 4, false},
};

TEST(Monsters, AMonsterBesideThePlayerBlowsUpAndTakesThePlayerWithIt) {
    for (const auto& c : BesideCases) {
        SCOPED_TRACE(c.Name);
        // Dirt all round keeps the monster where it is.
        LevelMap map = Blank(7, 7, '#', '.');
        Put(map, 4, 4, 'P');
        Put(map, 6, 6, 'E');
        Put(map, c.Col, c.Row, 'M');
        Cave cave(map);
        cave.Play(".");
        EXPECT_EQ(cave.Move(c.Col, c.Row), c.GoesOff ? 'x' : '.');
        EXPECT_EQ(cave.Move(4, 4), c.GoesOff ? 'x' : '.');
        EXPECT_EQ(cave.List(BlastList, c.Row),
                  c.GoesOff ? std::vector<int>{c.Col} : std::vector<int>{});
        cave.Play(".");
        EXPECT_EQ(cave.World.PlayerPresent, c.GoesOff ? 0 : 1);
        EXPECT_EQ(CellAt(cave.Map, c.Col, c.Row), c.GoesOff ? Empty : Monster);
        EXPECT_EQ(CellAt(cave.Map, 4, 4), c.GoesOff ? Empty : Player);
        if (c.GoesOff) {
            EXPECT_STREQ(ResultWord(cave.World), "lost");
            EXPECT_EQ(cave.World.PlayerEnding, 0) << "caught in a blast, not its own";
        }
    }
}

// A bomb that lands and a monster struck in the same row: the bomb is queued
// at the front of the row, the monster at the back, so the bomb's plain blast
// claims the cells they share whichever side the bomb is on.
struct OverlapCase {
    const char* Name;
    const char* Cave;
    const char* PlanAfterFirstStep;
    const char* CellsAfterSecondStep;
    std::vector<int> Queue; // the blast list of row 4
};

const OverlapCase OverlapCases[] = {
    {"BombLeftOfMonster",
     R"(
        #######
        #__O__#
        #_B___#
        #__M__#
        #.....#
        #P___E#
        #######)",
     R"(
        .......
        .......
        .xxxg..
        .xxgg..
        .xxxg..
        .....A.
        .......)",
     R"(
        #######
        #_____#
        #___*_#
        #__**_#
        #___*.#
        #P___E#
        #######)",
     {3, 4}},
    {"BombRightOfMonster",
     R"(
        #######
        #_O___#
        #__B__#
        #_M___#
        #.....#
        #P___E#
        #######)",
     R"(
        .......
        .......
        .gxxx..
        .ggxx..
        .gxxx..
        .....A.
        .......)",
     R"(
        #######
        #_____#
        #*____#
        #**___#
        #*___.#
        #P___E#
        #######)",
     {4, 3}},
};

TEST(Overlap, WhereBlastsOverlapTheOneFirstInTheRowClaimsTheCells) {
    for (const auto& c : OverlapCases) {
        SCOPED_TRACE(c.Name);
        Cave cave(c.Cave);
        cave.Play(".");
        EXPECT_EQ(cave.Moves(), Grid(c.PlanAfterFirstStep));
        EXPECT_EQ(cave.List(BlastList, 4), c.Queue);
        CommitStep(cave.World, cave.Map);
        EXPECT_EQ(cave.Cells(), Grid(c.CellsAfterSecondStep));
        for (int row = 2; row <= 29; ++row)
            EXPECT_EQ(HeadAt(cave.World.Lists[BlastList], row), 0);
    }
}

TEST(Overlap, BombsQueueAtTheFrontOfTheirRowAndMonstersAtTheBack) {
    // Both bombs land in row 3 in one step, visited left to right; the monster
    // beside the player goes off in the same step.
    Cave cave(R"(
        #########
        #B__B___#
        #_____M_#
        #.....P.#
        #E......#
        #########)");
    cave.Play(".");
    EXPECT_EQ(cave.List(BlastList, 3), (std::vector<int>{5, 2, 7}));
}

TEST(GiveUp, ThePlayerBlowsUpItsOwnAreaAndTheLevelIsLost) {
    Cave cave(R"(
        ######
        #_.=_#
        #.P*=#
        #_O._#
        #....#
        #E___#
        ######)");
    cave.Play("X");
    EXPECT_EQ(cave.Moves(), Grid(R"(
        ......
        .xxx..
        .xxx..
        .xxx..
        ......
        ......
        ......)"));
    EXPECT_EQ(cave.World.PlayerEnding, 1);
    EXPECT_TRUE(cave.List(FallingList, 3).empty());
    EXPECT_TRUE(cave.List(FallingList, 4).empty());
    for (int row = 2; row <= 29; ++row)
        EXPECT_EQ(HeadAt(cave.World.Lists[BlastList], row), 0) << "the player's blast has no entry";

    cave.Play(".");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        ######
        #____#
        #___=#
        #____#
        #....#
        #E___#
        ######)"));
    EXPECT_EQ(cave.World.PlayerPresent, 0);
    EXPECT_EQ(cave.World.GemsTaken, 0);
    EXPECT_STREQ(ResultWord(cave.World), "lost");
}

TEST(GiveUp, GivingUpAsABoulderStrikesThePlayerLeavesGems) {
    Cave cave(R"(
        #####
        #_O_#
        #___#
        #_P_#
        #...#
        #E..#
        #####)");
    cave.Play("X");
    EXPECT_EQ(cave.Moves(), Grid(R"(
        .....
        .....
        .ggg.
        .ggg.
        .ggg.
        .A...
        .....)"));
    cave.Play(".");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        #####
        #___#
        #***#
        #***#
        #***#
        #E..#
        #####)"));
    EXPECT_EQ(cave.World.PlayerPresent, 0);
    // The player's own gem comes last, at the front of its row.
    EXPECT_EQ(cave.List(FallingList, 4), (std::vector<int>{3, 4, 2}));
}

TEST(Exit, ABlastDestroysTheExitAndGemsNoLongerOpenIt) {
    Cave cave(R"(
        #######
        #_B___#
        #_____#
        #_E.P*#
        #.....#
        #######)");
    cave.Play("..");
    EXPECT_EQ(CellAt(cave.Map, 3, 4), Empty);
    EXPECT_EQ(cave.World.ExitPresent, 0);
    cave.Play("R.");
    EXPECT_EQ(cave.World.GemsTaken, 1);
    EXPECT_EQ(cave.Move(3, 4), '.');
}

} // namespace
} // namespace rk::test
