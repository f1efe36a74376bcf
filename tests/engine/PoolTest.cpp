// The object pool and its row lists, and the checks that guard every index.
#include "CaveFixture.h"
#include "EngineInternal.h"

#include <gtest/gtest.h>

namespace rk::test {
namespace {

// A started 40 x 30 cave with nothing in it: every move Idle, every list empty.
struct EmptyWorld : ::testing::Test {
    Cave Big{Blank(40, 30, '#', '_')};
    WorldState& W = Big.World;
    RowLists& Falling = Big.World.Lists[FallingList];
};

TEST_F(EmptyWorld, TheFreeListRunsFromTheTopEntryDown) {
    EXPECT_EQ(W.Pool.FreeHead, PoolSize);
    EXPECT_EQ(EntryAt(W, PoolSize).Next, PoolSize - 1);
    EXPECT_EQ(EntryAt(W, 2).Next, 1);
    EXPECT_EQ(EntryAt(W, 1).Next, 0);
}

TEST_F(EmptyWorld, InsertPutsInFrontAndAppendAtTheBack) {
    InsertObject(W, Falling, 5, 7); // 1062 into an empty row: head and tail
    EXPECT_EQ(HeadAt(Falling, 7), 1062);
    EXPECT_EQ(TailAt(Falling, 7), 1062);
    AppendObject(W, Falling, 6, 7); // 1061 behind it; the head stays
    EXPECT_EQ(HeadAt(Falling, 7), 1062);
    EXPECT_EQ(TailAt(Falling, 7), 1061);
    EXPECT_EQ(EntryAt(W, 1062).Next, 1061);
    InsertObject(W, Falling, 4, 7); // 1060 in front; the tail stays
    EXPECT_EQ(HeadAt(Falling, 7), 1060);
    EXPECT_EQ(TailAt(Falling, 7), 1061);
    EXPECT_EQ(ListOf(W, FallingList, 7), (std::vector<int>{4, 5, 6}));

    AppendObject(W, Falling, 9, 8); // appending to an empty row makes head and tail
    EXPECT_EQ(HeadAt(Falling, 8), 1059);
    EXPECT_EQ(TailAt(Falling, 8), 1059);
    EXPECT_EQ(EntryAt(W, 1059).Next, 0);
    EXPECT_EQ(W.Pool.FreeHead, 1058);
}

TEST_F(EmptyWorld, UnlinkFixesHeadTailAndReturnsTheEntryToTheTopOfTheFreeList) {
    for (int col : {2, 3, 4, 5})
        AppendObject(W, Falling, col, 6); // entries 1062..1059
    ASSERT_EQ(ListOf(W, FallingList, 6), (std::vector<int>{2, 3, 4, 5}));

    UnlinkObject(W, {&Falling, 6, 1062, 0, 1061}); // the first: the head moves on
    EXPECT_EQ(HeadAt(Falling, 6), 1061);
    EXPECT_EQ(W.Pool.FreeHead, 1062);
    EXPECT_EQ(EntryAt(W, 1062).Next, 1058);

    UnlinkObject(W, {&Falling, 6, 1059, 1060, 0}); // the last: the tail moves back
    EXPECT_EQ(TailAt(Falling, 6), 1060);
    EXPECT_EQ(EntryAt(W, 1060).Next, 0);
    EXPECT_EQ(W.Pool.FreeHead, 1059);

    UnlinkObject(W, {&Falling, 6, 1060, 1061, 0}); // the last again
    EXPECT_EQ(ListOf(W, FallingList, 6), (std::vector<int>{3}));
    EXPECT_EQ(TailAt(Falling, 6), 1061);

    UnlinkObject(W, {&Falling, 6, 1061, 0, 0}); // the only one: the row is empty
    EXPECT_EQ(HeadAt(Falling, 6), 0);
    EXPECT_EQ(TailAt(Falling, 6), 0);

    // The entry freed last is handed out first.
    InsertObject(W, Falling, 7, 9);
    EXPECT_EQ(HeadAt(Falling, 9), 1061);
    EXPECT_EQ(W.Pool.FreeHead, 1060);
}

TEST_F(EmptyWorld, ClearRowListsEmptiesTheRowsAboveTheBottomRowOnly) {
    for (int row = 2; row <= 29; ++row)
        InsertObject(W, Falling, 3, row);
    const RowLists before = Falling;
    for (int height : {0, 1, 2}) {
        ClearRowLists(Falling, height);
        EXPECT_EQ(Falling.Heads, before.Heads) << "height " << height;
        EXPECT_EQ(Falling.Tails, before.Tails) << "height " << height;
    }
    ClearRowLists(Falling, 6);
    for (int row = 2; row <= 5; ++row)
        EXPECT_EQ(HeadAt(Falling, row), 0) << row;
    for (int row = 6; row <= 29; ++row)
        EXPECT_NE(HeadAt(Falling, row), 0) << row;
    ClearRowLists(Falling, 30);
    for (int row = 2; row <= 29; ++row) {
        EXPECT_EQ(HeadAt(Falling, row), 0) << row;
        EXPECT_EQ(TailAt(Falling, row), 0) << row;
    }
}

TEST_F(EmptyWorld, DropObjectsInRectFreesWhatIsInsideUnlessItHoldsTheKeptMove) {
    for (int col : {2, 5, 6, 7, 9})
        AppendObject(W, Falling, col, 4); // 1062..1058
    AppendObject(W, Falling, 6, 5);       // 1057
    MoveAt(W, 6, 4) = Active;
    DropObjectsInRect(W, Falling, 5, 3, 7, 4, Active);
    EXPECT_EQ(ListOf(W, FallingList, 4), (std::vector<int>{2, 6, 9}));
    EXPECT_EQ(TailAt(Falling, 4), 1058);
    EXPECT_EQ(ListOf(W, FallingList, 5), (std::vector<int>{6}));
    // Freed in list order, so the later one is on top.
    EXPECT_EQ(W.Pool.FreeHead, 1059);
    EXPECT_EQ(EntryAt(W, 1059).Next, 1061);
    EXPECT_EQ(EntryAt(W, 1061).Next, 1056);

    // Dropping the tail and the head of a row.
    DropObjectsInRect(W, Falling, 1, 4, 2, 4, Active);
    DropObjectsInRect(W, Falling, 9, 4, 9, 4, Active);
    EXPECT_EQ(ListOf(W, FallingList, 4), (std::vector<int>{6}));
    EXPECT_EQ(HeadAt(Falling, 4), TailAt(Falling, 4));
}

TEST_F(EmptyWorld, DropObjectsInRectClampsToTheListRowsAndStopsOnAnEmptyRange) {
    AppendObject(W, Falling, 2, 2);
    AppendObject(W, Falling, 39, 29);
    DropObjectsInRect(W, Falling, 5, 20, 9, 10, Active); // rows upside down
    EXPECT_EQ(ListOf(W, FallingList, 2).size(), 1u);
    EXPECT_EQ(ListOf(W, FallingList, 29).size(), 1u);
    DropObjectsInRect(W, Falling, 0, 0, 255, 255, Active); // whole grid and beyond
    EXPECT_TRUE(ListOf(W, FallingList, 2).empty());
    EXPECT_TRUE(ListOf(W, FallingList, 29).empty());
    EXPECT_EQ(W.Pool.FreeHead, 1061);
    EXPECT_EQ(EntryAt(W, 1061).Next, 1062);
}

TEST_F(EmptyWorld, MergeRowListsAppendsThePendingRowsAndEmptiesThem) {
    RowLists pending{};
    AppendObject(W, Falling, 3, 4);
    AppendObject(W, Falling, 8, 4);
    InsertObject(W, pending, 5, 4);
    InsertObject(W, pending, 2, 4); // pending row 4: 2 5
    InsertObject(W, pending, 7, 6); // live row 6 is empty
    MergeRowLists(W, Falling, pending);
    EXPECT_EQ(ListOf(W, FallingList, 4), (std::vector<int>{3, 8, 2, 5}));
    EXPECT_EQ(TailAt(Falling, 4), 1060);
    EXPECT_EQ(ListOf(W, FallingList, 6), (std::vector<int>{7}));
    for (int row = 2; row <= 29; ++row) {
        EXPECT_EQ(HeadAt(pending, row), 0) << row;
        EXPECT_EQ(TailAt(pending, row), 0) << row;
    }
}

TEST_F(EmptyWorld, EveryIndexIsChecked) {
    const auto& map = Big.Map;
    EXPECT_THROW(CellAt(map, 0, 1), CheckError);
    EXPECT_THROW(CellAt(map, 41, 1), CheckError);
    EXPECT_THROW(CellAt(map, 1, 0), CheckError);
    EXPECT_THROW(CellAt(map, 1, 31), CheckError);
    EXPECT_THROW(MoveAt(W, 0, 5), CheckError);
    EXPECT_THROW(MoveAt(W, 5, 31), CheckError);
    EXPECT_THROW(EntryAt(W, 0), CheckError);
    EXPECT_THROW(EntryAt(W, PoolSize + 1), CheckError);
    EXPECT_THROW(HeadAt(Falling, 1), CheckError);
    EXPECT_THROW(TailAt(Falling, 30), CheckError);
    // Rows 1 and 30 have no list: the pool operations refuse them too.
    EXPECT_THROW(InsertObject(W, Falling, 5, 30), CheckError);
    EXPECT_THROW(AppendObject(W, Falling, 5, 1), CheckError);
    EXPECT_THROW(UnlinkObject(W, {&Falling, 30, 1, 0, 0}), CheckError);
}

// A small started cave and ways to corrupt it behind the engine's back.
struct CheckedCave : ::testing::Test {
    Cave Small{R"(
        #######
        #_O_*_#
        #.....#
        #_M_P_#
        #E____#
        #######)"};
    WorldState& W = Small.World;
};

TEST_F(CheckedCave, ASoundWorldPasses) {
    EXPECT_NO_THROW(CheckWorld(W, Small.Map));
    Small.Play("LR..");
    EXPECT_NO_THROW(CheckWorld(W, Small.Map));
}

TEST_F(CheckedCave, AListedObjectWhoseCellIsEmptyFails) {
    CellAt(Small.Map, 3, 2) = Empty;
    EXPECT_THROW(CheckWorld(W, Small.Map), CheckError);
}

TEST_F(CheckedCave, AnEntryThatIsListedAndFreeFails) {
    W.Pool.FreeHead = HeadAt(W.Lists[FallingList], 2);
    EXPECT_THROW(CheckWorld(W, Small.Map), CheckError);
}

TEST_F(CheckedCave, ATailThatDisagreesWithItsListFails) {
    TailAt(W.Lists[MonsterList], 4) = 0;
    EXPECT_THROW(CheckWorld(W, Small.Map), CheckError);
}

TEST_F(CheckedCave, ALoopInAListFailsInsteadOfHanging) {
    const int head = HeadAt(W.Lists[FallingList], 2);
    EntryAt(W, TailAt(W.Lists[FallingList], 2)).Next = static_cast<std::uint16_t>(head);
    EXPECT_THROW(CheckWorld(W, Small.Map), CheckError);
}

TEST_F(CheckedCave, AnObjectListedOnTheBorderFails) {
    CellAt(Small.Map, 3, 6) = Boulder;
    InsertObject(W, W.Lists[FallingList], 3, 6);
    EXPECT_THROW(CheckWorld(W, Small.Map), CheckError);
}

TEST(PoolExhaustion, TheEntryAfterTheLastIsRefusedAndTheListsStayAsTheyWere) {
    for (bool append : {false, true}) {
        Cave big{Blank(40, 30, '#', '_')};
        RowLists& set = big.World.Lists[MonsterList];
        for (int i = 0; i < PoolSize; ++i)
            InsertObject(big.World, set, 2 + i % 38, 2 + i / 38);
        EXPECT_EQ(big.World.Pool.FreeHead, 0);
        const RowLists before = set;
        if (append)
            EXPECT_THROW(AppendObject(big.World, set, 5, 5), PoolExhausted);
        else
            EXPECT_THROW(InsertObject(big.World, set, 5, 5), PoolExhausted);
        EXPECT_EQ(set.Heads, before.Heads) << (append ? "append" : "insert");
        EXPECT_EQ(set.Tails, before.Tails) << (append ? "append" : "insert");
    }
}

TEST(PoolExhaustion, ACaveWhoseWholeInteriorMovesCannotStart) {
    // 38 x 28 = 1064 boulders, two more than the pool holds; player and exit
    // on the border, where nothing is registered.
    LevelMap map = Blank(40, 30, '#', 'O');
    Put(map, 1, 2, 'P');
    Put(map, 40, 2, 'E');
    {
        WorldState w;
        EXPECT_EQ(StartLevel(w, map, 0), StepResult::PoolFull);
    }

    // Two boulders fewer: exactly as many as the pool holds, and the cave starts.
    Put(map, 2, 2, '=');
    Put(map, 3, 2, '=');
    WorldState w;
    ASSERT_EQ(StartLevel(w, map, 0), StepResult::Done);
    EXPECT_EQ(w.Pool.FreeHead, 0);
    EXPECT_NO_THROW(CheckWorld(w, map));
}

TEST(PoolExhaustion, AStepThatOverfillsThePoolSaysSoInsteadOfEndingTheProgram) {
    // Boulders everywhere but a gap under one of them, a monster below the
    // gap, and the player and the exit below the monster's sides: 1061
    // objects. The boulder strikes the monster, and the blast leaves gems in
    // the player's and the exit's cells too, one more than the pool holds.
    LevelMap map = Blank(40, 30, '#', 'O');
    Put(map, 10, 6, '_');
    Put(map, 10, 7, 'M');
    Put(map, 9, 8, 'P');
    Put(map, 11, 8, 'E');
    WorldState w;
    ASSERT_EQ(StartLevel(w, map, 0), StepResult::Done);
    StepResult result = StepResult::Done;
    int steps = 0;
    while (result == StepResult::Done && steps < 10) {
        result = Step(w, map, {});
        ++steps;
    }
    EXPECT_EQ(result, StepResult::PoolFull);
}

} // namespace
} // namespace rk::test
