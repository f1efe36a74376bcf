// The events a step reports: each kind at its cell, nothing on a quiet step,
// and a step that records them plays exactly as one that does not.
#include "CaveFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace rk::test {
namespace {

const char* KindName(EventKind kind) {
    switch (kind) {
    case EventKind::Landed:
        return "landed";
    case EventKind::Pushed:
        return "pushed";
    case EventKind::Dug:
        return "dug";
    case EventKind::GemTaken:
        return "gem";
    case EventKind::BombExploded:
        return "bomb";
    case EventKind::MonsterCrushed:
        return "crushed";
    case EventKind::MonsterExploded:
        return "monster";
    case EventKind::ExitOpened:
        return "exit";
    case EventKind::PlayerDied:
        return "died";
    case EventKind::LevelWon:
        return "won";
    }
    return "?";
}

// The events of one step, one per line: kind, column,row, the thing and, for
// a landing, what it landed on.
std::string Text(const StepEvents& events) {
    std::string out;
    for (int i = 0; i < events.Count; ++i) {
        const StepEvent& e = events.List[static_cast<std::size_t>(i)];
        out += KindName(e.Kind);
        out += ' ' + std::to_string(e.Col) + ',' + std::to_string(e.Row) + ' ';
        out += CellChar(e.Object);
        if (e.Kind == EventKind::Landed) {
            out += " on ";
            out += CellChar(e.On);
        }
        out += '\n';
    }
    return out;
}

// Plays `steps` on `cave` and gives the events of each step, one text each.
std::vector<std::string> PlayRecording(Cave& cave, std::string_view steps) {
    std::vector<std::string> out;
    StepEvents events;
    for (const StepInput& s : Steps(steps)) {
        EXPECT_EQ(Step(cave.World, cave.Map, s, &events), StepResult::Done);
        CheckWorld(cave.World, cave.Map);
        out.push_back(Text(events));
    }
    return out;
}

struct EventCase {
    const char* Name;
    const char* CaveText;
    const char* Steps;
    const char* LastStep; // the events of the last step
    int Needed = 0;       // gems needed, 0 for all of the cave's
};

const EventCase Cases[] = {
    {"a boulder lands on dirt where it stops", R"(
        #####
        #_O_#
        #___#
        #...#
        #P_E#
        #####)",
     ".", "landed 3,3 O on .\n"},
    {"a gem lands on a wall and rolls on", R"(
        #####
        #_*_#
        #___#
        #_=_#
        #P_E#
        #####)",
     ".", "landed 3,3 * on =\n"},
    {"a boulder resting where it started is quiet", R"(
        #####
        #_O_#
        #_._#
        #P_E#
        #####)",
     "..", ""},
    {"a bomb lands and goes off", R"(
        #######
        #__B__#
        #_=_#_#
        #_*.=_#
        #P...E#
        #######)",
     ".", "landed 4,3 B on .\nbomb 4,3 B\n"},
    {"a lit bomb goes off without landing", R"(
        ########
        #_B____#
        #__BB__#
        #......#
        #P____E#
        ########)",
     "..", "bomb 4,3 B\n"},
    {"the player starts to push a boulder", R"(
        ######
        #PO__#
        #....#
        #E...#
        ######)",
     "R", "pushed 3,2 O\n"},
    {"a pushed bomb is not struck by the push", R"(
        ######
        #__BP#
        #....#
        #E...#
        ######)",
     "L.", ""},
    {"the player starts to dig, also with Shift", R"(
        ######
        #P...#
        #....#
        #E...#
        ######)",
     "Rd", "dug 3,3 .\n"},
    {"the last gem taken opens the exit", R"(
        ######
        #P*_E#
        #....#
        ######)",
     "R.", "gem 3,2 *\nexit 5,2 E\n"},
    {"a gem beyond the needed ones does not open the exit again", R"(
        #######
        #P**_E#
        #.....#
        #######)",
     "RR.", "gem 4,2 *\n", 1},
    {"a boulder crushes a monster", R"(
        ########
        #_O____#
        #______#
        #_M=___#
        #===_PE#
        ########)",
     ".", "landed 3,3 O on M\ncrushed 3,4 M\n"},
    {"a monster touching the player goes off and takes the player along", R"(
        ######
        #PM__#
        #....#
        #E...#
        ######)",
     ".", "monster 3,2 M\ndied 2,2 P\n"},
    {"the player gives up", R"(
        ######
        #_P__#
        #....#
        #E...#
        ######)",
     "X", "died 3,2 P\n"},
    {"a falling boulder strikes the player", R"(
        #####
        #_O_#
        #___#
        #_P_#
        #..E#
        #####)",
     ".", "landed 3,3 O on P\ndied 3,4 P\n"},
    {"the player steps into the open exit", R"(
        #####
        #PE_#
        #...#
        #####)",
     "R", "won 3,2 P\n"},
    {"walking, a wandering monster and a closed exit are quiet", R"(
        ########
        #P__*__#
        #....._#
        #M___._#
        #E..=..#
        ########)",
     "RRL", ""},
};

TEST(StepEvents, EachKindAtItsCell) {
    for (const EventCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        Cave cave(c.CaveText, static_cast<std::uint16_t>(c.Needed));
        const std::vector<std::string> steps = PlayRecording(cave, c.Steps);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), c.LastStep);
    }
}

TEST(StepEvents, RecordingChangesNothingOfTheGame) {
    // Bombs lighting each other, a monster, falling gems and a player who
    // digs and pushes: every state the same with a record and without.
    const char* text = R"(
        ##########
        #_B__*_O_#
        #__BB_.._#
        #.....*..#
        #P_O_M___#
        #.._....E#
        ##########)";
    Cave quiet(text);
    Cave recorded(text);
    StepEvents events;
    for (const StepInput& s : Steps("RRDLLUR.X..")) {
        ASSERT_EQ(Step(quiet.World, quiet.Map, s), StepResult::Done);
        ASSERT_EQ(Step(recorded.World, recorded.Map, s, &events), StepResult::Done);
        ASSERT_EQ(FormatState(0, recorded.World, recorded.Map),
                  FormatState(0, quiet.World, quiet.Map));
    }
}

TEST(StepEvents, AFullRecordCountsWhatItCannotHold) {
    // Two rows of 38 boulders land on dirt in the same step: 76 landings.
    LevelMap map = Blank(40, 9, '#', '_');
    for (int c = 2; c <= 39; ++c) {
        Put(map, c, 2, 'O');
        Put(map, c, 4, '.');
        Put(map, c, 5, 'O');
        Put(map, c, 7, '.');
    }
    Put(map, 2, 8, 'P');
    Cave cave(map);
    StepEvents events;
    ASSERT_EQ(Step(cave.World, cave.Map, StepInput{}, &events), StepResult::Done);
    EXPECT_EQ(events.Count, MaxStepEvents);
    EXPECT_EQ(events.Lost, 2 * 38 - MaxStepEvents);

    // The next step starts the record afresh.
    ASSERT_EQ(Step(cave.World, cave.Map, StepInput{}, &events), StepResult::Done);
    EXPECT_EQ(events.Count, 0);
    EXPECT_EQ(events.Lost, 0);
}

} // namespace
} // namespace rk::test
