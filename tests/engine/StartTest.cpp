// Level start: the first moves planned, the lists built, the counters set.
#include "CaveFixture.h"

#include <gtest/gtest.h>

namespace rk::test {
namespace {

struct StartCase {
    const char* Name;
    const char* Cave;
    const char* Moves; // the move grid right after the start
};

const StartCase StartCases[] = {
    {"BoulderOverEmptyFalls", R"(
        #####
        #_O_#
        #___#
        #P_E#
        #####)",
     R"(
        .....
        ..f..
        ..r..
        .A.A.
        .....)"},
    {"BoulderOnWallRollsRightWhenBothSidesAreFree", R"(
        #####
        #_O_#
        #_=_#
        #P_E#
        #####)",
     R"(
        .....
        ..\r.
        ...r.
        .A.A.
        .....)"},
    {"BoulderOnWallRollsLeftWhenOnlyTheLeftIsFree", R"(
        #####
        #_O=#
        #_=_#
        #P_E#
        #####)",
     R"(
        .....
        .r/..
        .r...
        .A.A.
        .....)"},
    {"ARollNeedsTheCellBelowTheSideFreeToo", R"(
        #####
        #_O_#
        #_=.#
        #P_E#
        #####)",
     R"(
        .....
        .r/..
        .r...
        .A.A.
        .....)"},
    {"BoulderOnDirtStays", R"(
        #####
        #_O_#
        #_._#
        #P_E#
        #####)",
     R"(
        .....
        .....
        .....
        .A.A.
        .....)"},
    {"BoulderOnSteelStays", R"(
        #####
        #_O_#
        #_#_#
        #P_E#
        #####)",
     R"(
        .....
        .....
        .....
        .A.A.
        .....)"},
    {"BombOverEmptyFalls", R"(
        #####
        #_B_#
        #___#
        #P_E#
        #####)",
     R"(
        .....
        ..f..
        ..r..
        .A.A.
        .....)"},
    {"BombOnWallNeverRolls", R"(
        #####
        #_B_#
        #_=_#
        #P_E#
        #####)",
     R"(
        .....
        .....
        .....
        .A.A.
        .....)"},
    {"GemOnABombRolls", R"(
        #####
        #_*_#
        #_B_#
        #P=E#
        #####)",
     R"(
        .....
        ..\r.
        ...r.
        .A...
        .....)"},
    // The left gem is scanned first, while its right neighbour is still a gem.
    {"OfTwoGemsOnAWallOnlyTheRightOneRolls", R"(
        ######
        #=**_#
        #===_#
        #P_E_#
        ######)",
     R"(
        ......
        ...\r.
        ....r.
        .A....
        ......)"},
    // The lower boulder's side cell is Empty on the map but already reserved.
    {"ASideCellReservedAboveBlocksTheRoll", R"(
        #####
        #_O_#
        #_O_#
        #P=_#
        #E..#
        #####)",
     R"(
        .....
        ..\r.
        ...r.
        .A...
        .A...
        .....)"},
    // The scan runs left to right, so the left boulder claims the gap between
    // them. Once play runs, list order gives it to the right one instead.
    {"AGapBetweenTwoBouldersGoesToTheLeftOneAtTheStart", R"(
        #######
        ##O_O##
        ##=_=##
        ##=_=##
        #P_E__#
        #######)",
     R"(
        .......
        ..\r...
        ...r...
        .......
        .A.A...
        .......)"},
};

TEST(StartLevel, PlansTheFirstFallsAndRolls) {
    for (const auto& c : StartCases) {
        SCOPED_TRACE(c.Name);
        Cave cave(c.Cave);
        EXPECT_EQ(cave.Moves(), Grid(c.Moves));
        EXPECT_EQ(cave.Cells(), Grid(c.Cave)) << "the start changed the cave";
    }
}

TEST(StartLevel, ListsHoldEachRowRightToLeftAndTheFirstObjectGetsTheTopEntry) {
    Cave cave(R"(
        #######
        #O_*_B#
        #.....#
        #_M_M_#
        #P___E#
        #######)");
    const WorldState& w = cave.World;
    EXPECT_EQ(cave.List(FallingList, 2), (std::vector<int>{6, 4, 2}));
    EXPECT_EQ(cave.List(MonsterList, 4), (std::vector<int>{5, 3}));
    EXPECT_EQ(TailAt(w.Lists[FallingList], 2), PoolSize); // (2, 2) was registered first
    EXPECT_EQ(HeadAt(w.Lists[FallingList], 2), PoolSize - 2);
    EXPECT_EQ(HeadAt(w.Lists[MonsterList], 4), PoolSize - 4);
    EXPECT_EQ(w.Pool.FreeHead, PoolSize - 5);
    for (int row = 2; row <= 29; ++row)
        EXPECT_EQ(HeadAt(w.Lists[BlastList], row), 0);
}

TEST(StartLevel, FindsThePlayerAndTheExitAndResetsTheCounters) {
    Cave cave(R"(
        ######
        #_P__#
        #_*_*#
        #....#
        #*..E#
        ######)");
    WorldState& w = cave.World;
    // Leftovers of an earlier level that the start must clear.
    w.LevelWon = 1;
    w.PlayerEnding = 1;
    w.GemsTaken = 9;
    w.Snap = 1;
    ASSERT_EQ(StartLevel(w, cave.Map, 0), StepResult::Done);
    EXPECT_EQ(w.Width, 6);
    EXPECT_EQ(w.Height, 6);
    EXPECT_EQ(w.PlayerCol, 3);
    EXPECT_EQ(w.PlayerRow, 2);
    EXPECT_EQ(w.PlayerPresent, 1);
    EXPECT_EQ(w.PlayerEnding, 0);
    EXPECT_EQ(w.ExitCol, 5);
    EXPECT_EQ(w.ExitRow, 5);
    EXPECT_EQ(w.ExitPresent, 1);
    EXPECT_EQ(w.LevelWon, 0);
    EXPECT_EQ(w.GemsTaken, 0);
    EXPECT_EQ(w.GemsNeeded, 3);
    EXPECT_EQ(w.Snap, 1) << "the start leaves Snap to the first planned move";
    EXPECT_EQ(cave.Move(3, 2), 'A');
    EXPECT_EQ(cave.Move(5, 5), '.') << "the exit stays closed until three gems are taken";
}

TEST(StartLevel, GemsNeededIsTheArgumentUnlessItIsZero) {
    const char* text = R"(
        ######
        #P***#
        #*...#
        #*..E#
        ######)";
    for (auto [arg, needed] : {std::pair{0, 5}, {1, 1}, {3, 3}, {12, 12}}) {
        Cave cave(text, static_cast<std::uint16_t>(arg));
        EXPECT_EQ(cave.World.GemsNeeded, needed) << "argument " << arg;
        EXPECT_EQ(cave.Move(5, 4), '.') << "argument " << arg;
    }
}

TEST(StartLevel, NothingOnTheBorderIsRegisteredOrCounted) {
    // Gems, boulders, bombs and monsters all around a quiet interior; the
    // player and the exit on the border too.
    const char* text = R"(
        O*BM*O
        *....B
        M....M
        B.....
        O....P
        *MB*OE)";
    LevelMap map = MapOf(text);
    WorldState w; // a fresh world is all zeros
    ASSERT_EQ(StartLevel(w, map, 0), StepResult::Done);
    EXPECT_NO_THROW(CheckWorld(w, map));
    EXPECT_EQ(w.PlayerPresent, 0);
    EXPECT_EQ(w.PlayerCol, 0);
    EXPECT_EQ(w.PlayerRow, 0);
    EXPECT_EQ(w.ExitPresent, 0);
    EXPECT_EQ(w.ExitCol, 0);
    EXPECT_EQ(w.ExitRow, 0);
    EXPECT_EQ(w.GemsNeeded, 0);
    EXPECT_EQ(w.Pool.FreeHead, PoolSize);
    for (int set = 0; set < 3; ++set)
        for (int row = 2; row <= 29; ++row)
            EXPECT_EQ(HeadAt(w.Lists[set], row), 0);
}

} // namespace
} // namespace rk::test
