// Caves whose border is not steel: the border stays shut to everything, blasts
// leave it standing, and one world plays caves of different sizes in turn.
#include "CaveFixture.h"
#include "EngineInternal.h"

#include <gtest/gtest.h>

namespace rk::test {
namespace {

// Each cave would let something onto its border if the border were open;
// nothing may change.
struct ShutCase {
    const char* Name;
    const char* Cave;
    const char* Steps;
    const char* Moves; // after the steps
};

const ShutCase ShutCases[] = {
    {"NoFallIntoTheBottomBorder", R"(
        _____
        _P_E_
        __O__
        _____)",
     "...", R"(
        .....
        ...A.
        .....
        .....)"},
    {"NoRollIntoASideBorder", R"(
        _____
        _O.E_
        _=P._
        _____)",
     "...", R"(
        .....
        ...A.
        .....
        .....)"},
    {"NoRollOntoTheBottomBorderBesideIt", R"(
        _____
        _P_E_
        _.O__
        __=__)",
     "...", R"(
        .....
        ...A.
        .....
        .....)"},
    {"NoPushIntoTheBorder", R"(
        _____
        _.PO_
        _E.._
        _____)",
     "R", R"(
        .....
        .....
        .A...
        .....)"},
    {"NoWalkOntoTheBorderNorTakingAGemThere", R"(
        _*___
        _P.E_
        _...*
        _____)",
     "LU", R"(
        .....
        ...A.
        .....
        .....)"},
    {"DirtOnTheBorderIsNotDug", R"(
        .....
        .P_E.
        .___.
        .....)",
     "lLuU", R"(
        .....
        ...A.
        .....
        .....)"},
    {"NoMonsterStepOntoTheBorder", R"(
        ______
        _M..._
        _...P_
        _E..._
        ______)",
     "...", R"(
        ......
        ......
        ......
        .A....
        ......)"},
};

TEST(OpenBorder, NothingEntersABorderCell) {
    for (const auto& c : ShutCases) {
        SCOPED_TRACE(c.Name);
        Cave cave(c.Cave);
        cave.Play(c.Steps);
        EXPECT_EQ(cave.Moves(), Grid(c.Moves));
        cave.Play("..");
        EXPECT_EQ(cave.Cells(), Grid(c.Cave));
        EXPECT_EQ(cave.World.GemsTaken, 0);
        EXPECT_EQ(cave.World.PlayerPresent, 1);
    }
}

TEST(OpenBorder, BombsAndMonstersBlowUpBesideAWallBorderAndTheBorderStands) {
    Cave cave(R"(
        =======
        =MP___=
        =...B.=
        =E____=
        =======)");
    cave.Play(".");
    // Blasts mark border cells like any other...
    EXPECT_EQ(cave.Moves(), Grid(R"(
        xxx....
        xxx....
        xxxxxx.
        .A.xxx.
        ...xxx.)"));
    cave.Play(".");
    // ...but, like steel, the border keeps its content.
    EXPECT_EQ(cave.Cells(), Grid(R"(
        =======
        =_____=
        =_____=
        =E____=
        =======)"));
    EXPECT_EQ(cave.Moves(), Grid(R"(
        .......
        .......
        .......
        .A.....
        .......)"));
    EXPECT_EQ(cave.World.PlayerPresent, 0);
    EXPECT_EQ(cave.World.ExitPresent, 1);
}

TEST(OpenBorder, TheBottomBorderIsLandedOnAsSteelWhateverItHolds) {
    // The bomb lands on an open border cell and goes off; the boulder lands on
    // a monster standing on the border and strikes nothing there.
    Cave cave(R"(
        _______
        _PO__B_
        ___E___
        _______
        __M____)");
    cave.Play("..");
    EXPECT_EQ(cave.Moves(), Grid(R"(
        .......
        .......
        ...Axxx
        ....xxx
        ....xxx)"));
    cave.Play(".");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        _______
        _P_____
        ___E___
        __O____
        __M____)"));
    EXPECT_EQ(cave.Moves(), Grid(R"(
        .......
        .......
        ...A...
        .......
        .......)"));
    EXPECT_EQ(cave.World.PlayerPresent, 1);
    EXPECT_EQ(cave.World.PlayerEnding, 0);
}

TEST(OpenBorder, AGemBlastReachingTheTopRowLeavesTheBorderAlone) {
    // No falling object can start above row 2, so the struck monster is set
    // up by hand: its cell holds the mark of a strike when impacts are resolved.
    Cave cave(R"(
        =====
        =M.P=
        =...=
        =E..=
        =====)");
    CommitStep(cave.World, cave.Map);
    MoveAt(cave.World, 2, 2) = GemBlast;
    ResolveImpacts(cave.World, cave.Map);
    EXPECT_EQ(cave.Moves().substr(0, 12), "ggg..\nggg..\n");
    CommitStep(cave.World, cave.Map);
    EXPECT_NO_THROW(CheckWorld(cave.World, cave.Map));
    EXPECT_EQ(cave.Cells(), Grid(R"(
        =====
        =**P=
        =**.=
        =E..=
        =====)"));
    EXPECT_EQ(cave.List(FallingList, 2), (std::vector<int>{3, 2}));
    EXPECT_EQ(cave.List(FallingList, 3), (std::vector<int>{3, 2}));
    EXPECT_EQ(cave.Move(1, 1), '.');
    EXPECT_EQ(cave.Move(2, 1), '.');
}

TEST(OpenBorder, AnExitOnTheBorderNeverOpensEvenWhereAnEarlierCaveHadItsExit) {
    Cave cave(R"(
        #######
        #P____#
        #_____#
        #_____#
        #___E_#
        #_____#
        #######)");
    cave.Play(".");
    // The next cave's exit lies on its right border, in the very cell where
    // the last cave's exit was.
    cave.Map = MapOf(R"(
        #####
        #P*_#
        #...#
        #___#
        #___E
        #####)");
    ASSERT_EQ(StartLevel(cave.World, cave.Map, 0), StepResult::Done);
    EXPECT_EQ(cave.World.ExitPresent, 0);
    EXPECT_EQ(cave.World.GemsNeeded, 1);
    cave.Play("R.");
    EXPECT_EQ(cave.World.GemsTaken, 1);
    EXPECT_EQ(cave.World.ExitPresent, 0);
    EXPECT_EQ(cave.Move(5, 5), '.');
}

TEST(OpenBorder, ACaveWithoutPlayerOrExitInsidePlaysOnQuietly) {
    LevelMap map = MapOf(R"(
        P_____
        _.O.._
        _.*.B_
        _M____
        _____E)");
    WorldState w;
    ASSERT_EQ(StartLevel(w, map, 0), StepResult::Done);
    EXPECT_EQ(w.PlayerPresent, 0);
    EXPECT_EQ(w.ExitPresent, 0);
    for (char step : std::string_view("LRUDXlrudx..")) {
        ASSERT_EQ(Step(w, map, Steps(std::string(1, step)).at(0)), StepResult::Done);
        CheckWorld(w, map);
    }
    EXPECT_EQ(w.ExitPresent, 0);
    EXPECT_EQ(CellAt(map, 1, 1), Player);
    EXPECT_EQ(CellAt(map, 6, 5), Exit);
    EXPECT_STREQ(ResultWord(w), "lost");
}

// The largest cave, then a smaller one in the same world, as the game plays
// them one after the other. Both have a plain wall border and blasts against
// their bottom border.
TEST(OpenBorder, ALargeCaveThenASmallerOneWithBlastsAgainstTheBottomBorder) {
    LevelMap large = Blank(40, 30, '=', '.');
    Put(large, 2, 2, 'P');
    Put(large, 39, 2, 'E');
    for (int col = 2; col <= 39; ++col)
        Put(large, col, 20, 'O'); // a row of boulders on dirt
    // A boulder drops onto a monster standing on the bottom border.
    Put(large, 20, 27, 'O');
    Put(large, 20, 28, '_');
    Put(large, 20, 29, 'M');
    Cave cave(large);
    ASSERT_EQ(cave.List(FallingList, 20).size(), 38u);
    cave.Play("..");
    for (int col = 19; col <= 21; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(CellAt(cave.Map, col, 28), Gem);
        EXPECT_EQ(CellAt(cave.Map, col, 29), Gem);
        EXPECT_EQ(CellAt(cave.Map, col, 30), Wall);
        EXPECT_EQ(cave.Move(col, 30), '.');
    }
    EXPECT_EQ(cave.List(FallingList, 29), (std::vector<int>{21, 20, 19}));

    // Height 20: the old row 20 of boulders is now the bottom border's row.
    LevelMap small = Blank(40, 20, '=', '.');
    Put(small, 2, 2, 'P');
    Put(small, 39, 2, 'E');
    Put(small, 10, 17, 'O'); // drops onto a monster against the bottom border
    Put(small, 10, 18, '_');
    Put(small, 10, 19, 'M');
    Put(small, 30, 18, 'B'); // drops onto the bottom border
    Put(small, 30, 19, '_');
    cave.Map = small;
    ASSERT_EQ(StartLevel(cave.World, cave.Map, 0), StepResult::Done);
    CheckWorld(cave.World, cave.Map);
    for (int set = 0; set < 3; ++set)
        for (int row = 20; row <= 29; ++row) {
            EXPECT_EQ(HeadAt(cave.World.Lists[set], row), 0) << set << " row " << row;
            EXPECT_EQ(TailAt(cave.World.Lists[set], row), 0) << set << " row " << row;
        }
    cave.Play("...");
    for (int col = 9; col <= 11; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(CellAt(cave.Map, col, 18), Gem);
        EXPECT_EQ(CellAt(cave.Map, col, 19), Gem);
        EXPECT_EQ(CellAt(cave.Map, col, 20), Wall);
    }
    for (int col = 29; col <= 31; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(CellAt(cave.Map, col, 18), Empty);
        EXPECT_EQ(CellAt(cave.Map, col, 19), Empty);
        EXPECT_EQ(CellAt(cave.Map, col, 20), Wall);
    }
    EXPECT_EQ(cave.List(FallingList, 19), (std::vector<int>{11, 10, 9}));
    // Six gems listed and nothing else: every other entry is free.
    int freeCount = 0;
    for (int e = cave.World.Pool.FreeHead; e != 0 && freeCount <= PoolSize;
         e = EntryAt(cave.World, e).Next)
        ++freeCount;
    EXPECT_EQ(freeCount, PoolSize - 6);
}

} // namespace
} // namespace rk::test
