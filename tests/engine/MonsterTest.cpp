// Monsters: their order of turns, contested cells, and a walk round a loop.
#include "CaveFixture.h"
#include "EngineInternal.h"

#include <gtest/gtest.h>

namespace rk::test {
namespace {

// The monster stands in the middle of a 5 x 5 cave; its four neighbours are
// given as up, left, right, down.
struct SteerCase {
    const char* Name;
    // Sets the group of directions the monster tries, in order: after a left move it tries left,
    // up, down, right; after right it tries right, up, down, left; after up it tries up, left,
    // right, down; after down or when idle it tries down, left, right, up.
    MoveCode LastMove;
    // Each character is written into the cave through Put, so it uses the cave alphabet.
    const char* Around;   // up, left, right, down
    const char* Reserved; // neighbours already reserved in this step (U, L, R, D)
    char Move;            // the planned move
    // Compared with the letters of dirs, so 0 matches no neighbour and the check expects no
    // reservation beyond those in Reserved.
    char Toward;          // the neighbour it reserves, 0 for none
};

// For example, in LeftTurnsDown "..__" puts dirt above and to the left, so left and up are shut
// and down is taken; LeftTurnsBack also reserves down, which leaves only right.
const SteerCase SteerCases[] = {
    {"LeftGoesOn", MoveLeft, "____", "", '<', 'L'},
    {"LeftTurnsUp", MoveLeft, "_.__", "", '^', 'U'},
    {"LeftTurnsDown", MoveLeft, "..__", "", 'v', 'D'},
    {"LeftTurnsBack", MoveLeft, "..__", "D", '>', 'R'},
    {"RightGoesOn", MoveRight, "____", "", '>', 'R'},
    {"RightTurnsUp", MoveRight, "__=_", "", '^', 'U'},
    {"RightTurnsDown", MoveRight, "#_=_", "", 'v', 'D'},
    {"RightTurnsBack", MoveRight, "#_=O", "", '<', 'L'},
    {"UpGoesOn", MoveUp, "____", "", '^', 'U'},
    {"UpTurnsLeft", MoveUp, "=___", "", '<', 'L'},
    {"UpTurnsRight", MoveUp, "=*__", "", '>', 'R'},
    {"UpTurnsBack", MoveUp, "=*B_", "", 'v', 'D'},
    {"DownGoesOn", MoveDown, "____", "", 'v', 'D'},
    {"DownTurnsLeft", MoveDown, "___.", "", '<', 'L'},
    {"DownTurnsRight", MoveDown, "_M_.", "", '>', 'R'},
    {"DownTurnsBack", MoveDown, "_..E", "", '^', 'U'},
    {"IdlePrefersDown", Idle, "____", "", 'v', 'D'},
    {"IdleThenLeft", Idle, "___.", "", '<', 'L'},
    {"IdleThenRight", Idle, "___.", "L", '>', 'R'},
    {"IdleThenUp", Idle, "_...", "", '^', 'U'},
    {"BoxedIn", Idle, "....", "", '.', 0},
    {"BoxedInByReservedCells", MoveLeft, "____", "ULRD", '.', 0},
    {"NeverIntoThePlayer", MoveLeft, "_P__", "", '^', 'U'},
};

TEST(SteerMonster, TriesItsGroupInOrderAndTakesTheFirstFreeCell) {
    for (const auto& c : SteerCases) {
        SCOPED_TRACE(c.Name);
        LevelMap map = MapOf(R"(
            #####
            #=_=#
            #_M_#
            #=_=#
            #####)");
        // Offsets follow the same up, left, right, down order as Around and dirs, so index i names
        // the same neighbour in all three.
        const int dx[4] = {0, -1, 1, 0}, dy[4] = {-1, 0, 0, 1};
        const char* dirs = "ULRD";
        for (int i = 0; i < 4; ++i)
            Put(map, 3 + dx[i], 3 + dy[i], c.Around[i]);
        WorldState w;
        ASSERT_EQ(StartLevel(w, map, 0), StepResult::Done);
        // Setting the move code after StartLevel gives the monster the direction it last moved in
        // before it is steered.
        MoveAt(w, 3, 3) = c.LastMove;
        for (const char* r = c.Reserved; *r; ++r) {
            const int i = static_cast<int>(std::string_view(dirs).find(*r));
            MoveAt(w, 3 + dx[i], 3 + dy[i]) = Reserved;
        }
        // Called directly, outside a whole step, so only the steering of this one monster is
        // checked.
        SteerMonster(3, 3, map, w);
        EXPECT_EQ(MoveChar(MoveAt(w, 3, 3)), c.Move);
        // A neighbour must be reserved exactly when it was reserved before or is the chosen
        // target: steering reserves at most one cell and releases none.
        for (int i = 0; i < 4; ++i) {
            const bool before =
                std::string_view(c.Reserved).find(dirs[i]) != std::string_view::npos;
            const bool now = MoveAt(w, 3 + dx[i], 3 + dy[i]) == Reserved;
            EXPECT_EQ(now, before || c.Toward == dirs[i]) << "neighbour " << dirs[i];
        }
    }
}

TEST(Monsters, AMonsterFollowsTheCorridorTurningUpLeftBackAndDown) {
    Cave cave(R"(
        ########
        #______#
        #=____M#
        #======#
        #P____E#
        ########)");
    struct Where {
        int Col, Row;
        char Plan;
    };
    // Each entry is the monster's cell after that step and the move it plans there; the last entry
    // is back at the start of the loop after twelve moves.
    const Where path[] = {
        {7, 3, '<'}, {6, 3, '<'}, {5, 3, '<'}, {4, 3, '<'}, {3, 3, '^'}, {3, 2, '<'}, {2, 2, '>'},
        {3, 2, '>'}, {4, 2, '>'}, {5, 2, '>'}, {6, 2, '>'}, {7, 2, 'v'}, {7, 3, '<'},
    };
    for (int step = 0; step < 13; ++step) {
        cave.Play(".");
        SCOPED_TRACE(step + 1);
        const Where& at = path[step];
        ASSERT_EQ(CellAt(cave.Map, at.Col, at.Row), Monster);
        EXPECT_EQ(cave.Move(at.Col, at.Row), at.Plan);
        // The monster's list entry follows it into each row it reaches and is the only entry
        // there.
        EXPECT_EQ(cave.List(MonsterList, at.Row), std::vector<int>{at.Col});
    }
}

TEST(Monsters, TheFirstMonsterInTheRowTakesTheCellAndASideStepKeepsItsPlace) {
    Cave cave(R"(
        ######
        #====#
        #M_M=#
        #====#
        #P=E_#
        ######)");
    // The right monster is first in the row list and reserves the cell between them, so the left
    // one, whose other neighbours are shut, stays idle.
    cave.Play(".");
    EXPECT_EQ(cave.Moves(), Grid(R"(
        ......
        ......
        ..r<..
        ......
        ...A..
        ......)"));
    cave.Play(".");
    EXPECT_EQ(cave.Cells(), Grid(R"(
        ######
        #====#
        #MM_=#
        #====#
        #P=E_#
        ######)"));
    // The monster that stepped left is still first in its row, so it plans
    // first again: straight on is shut, so are up and down, and it turns back.
    EXPECT_EQ(cave.List(MonsterList, 3), (std::vector<int>{3, 2}));
    EXPECT_EQ(cave.Moves(), Grid(R"(
        ......
        ......
        ..>r..
        ......
        ...A..
        ......)"));
}

TEST(Monsters, AMonsterThatStepsAsideStaysListedWhenTheNextOneInItsRowMovesDown) {
    // In one commit the row's first monster steps left, keeping its entry,
    // and the second leaves the row downwards.
    Cave cave(R"(
        #######
        #=====#
        #=M_M=#
        #=_===#
        #=_===#
        #P===E#
        #######)");
    // The monster in column 5 comes first in the row list and plans first.
    ASSERT_EQ(cave.List(MonsterList, 3), (std::vector<int>{5, 3}));
    cave.Play("..");
    EXPECT_EQ(CellAt(cave.Map, 4, 3), Monster);
    EXPECT_EQ(CellAt(cave.Map, 3, 4), Monster);
    EXPECT_EQ(cave.List(MonsterList, 3), std::vector<int>{4});
    EXPECT_EQ(cave.List(MonsterList, 4), std::vector<int>{3});
    // With one entry left in row 3, the head and the tail are the same entry.
    EXPECT_EQ(HeadAt(cave.World.Lists[MonsterList], 3), TailAt(cave.World.Lists[MonsterList], 3));
}

TEST(Monsters, AMonsterMovingUpJoinsTheEndOfItsNewRowAndTurnsBackAtTheTop) {
    Cave cave(R"(
        #######
        #=_=M=#
        #=M===#
        #=====#
        #P===E#
        #######)");
    cave.Play(".");
    EXPECT_EQ(cave.Move(3, 3), '^');
    cave.Play(".");
    // The monster that moved up is added after the one already listed in row 2.
    EXPECT_EQ(cave.List(MonsterList, 2), (std::vector<int>{5, 3}));
    EXPECT_TRUE(cave.List(MonsterList, 3).empty());
    // Up is steel and both sides are wall, so it turns back down; the monster in column 5 is boxed
    // in and stays idle.
    EXPECT_EQ(cave.Move(3, 2), 'v');
    EXPECT_EQ(cave.Move(5, 2), '.');
}

TEST(Monsters, AMonsterNeverTakesACellAFallingBoulderReservedInTheSameStep) {
    Cave cave(R"(
        #####
        #_O_#
        #=__#
        #M__#
        #=..#
        #P=E#
        #####)");
    cave.Play(".");
    // The falling boulder has reserved the cell below it, and the monster, with no other open
    // neighbour, plans no move.
    EXPECT_EQ(cave.Move(3, 4), 'r');
    EXPECT_EQ(cave.Move(2, 4), '.');
    cave.Play(".");
    // The boulder takes the reserved cell, and the monster, still blocked on every side, stays
    // where it was.
    EXPECT_EQ(CellAt(cave.Map, 3, 4), Boulder);
    EXPECT_EQ(CellAt(cave.Map, 2, 4), Monster);
    EXPECT_EQ(cave.Move(2, 4), '.');
}

} // namespace
} // namespace rk::test
