// The game flow through the session alone: states, ticks, keys, clicks,
// the menu panel, profiles and the boxes, with a recording front end.
#include "Session.h"
#include "CaveText.h"
#include "CountAllocations.h"
#include "FakeHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace rk {
namespace {

using test::Box;

// A cave whose player stands beside the open exit (no gems to collect).
const std::initializer_list<const char*> ExitBeside = {"####", "#PE#", "#__#", "####"};

constexpr std::uint32_t TitleColour = 0xffd02020u;
constexpr std::uint32_t SheetColour = 0xff2020d0u;

class Flow : public ::testing::Test {
protected:
    void Start() { S.Start(); }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            S.Tick();
    }
    // Ticks through the end of the level and the outro, then the title tick.
    void PlayToTitle() {
        for (int i = 0; i < 1000 && S.State() != ScreenState::Title; ++i)
            Tick();
        ASSERT_EQ(S.State(), ScreenState::Title);
        Tick();
    }
    // Title tick, menu by a key, the name typed, Play pressed.
    void StartLevelAs(const char* name) {
        Tick();
        S.Key({VkNone, true, false, false});
        S.NameEdited(name);
        S.PlayPressed();
    }

    test::FakeHost Host;
    std::unique_ptr<Session> Game = std::make_unique<Session>(Host);
    Session& S = *Game;
};

TEST_F(Flow, StartsAtTheTitleWithTheSortedList) {
    Host.SetProfileText("Jan (level 03)\r\nEva (level 01)\r\n");
    Start();
    EXPECT_TRUE(Host.TimerRunning);
    EXPECT_EQ(S.State(), ScreenState::Title);
    EXPECT_EQ(S.Screen().Pixels[0], TitleColour);
    EXPECT_EQ(Host.Items, (std::vector<std::string>{"Eva (level 01)", "Jan (level 03)"}));
    EXPECT_FALSE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.LastView.BoxText, "");
    EXPECT_FALSE(Host.LastView.PlayEnabled);
    EXPECT_FALSE(Host.LastView.DeleteEnabled);

    Tick(); // the title tick: once, then the timer rests
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_EQ(Host.Frames, 1);
    EXPECT_EQ(Host.LastView.WindowHint, "Klikni nebo stiskni klávesu pro menu");
    EXPECT_TRUE(Host.Boxes.empty());
}

TEST_F(Flow, KeysAndClicksOpenAndPlaceTheMenu) {
    Start();
    Tick();
    S.Key({VkEscape, true, true, false}); // any key at all
    EXPECT_TRUE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.LastView.PanelLeft, 101);
    EXPECT_EQ(Host.LastView.PanelTop, 73);
    EXPECT_EQ(Host.LastView.Label, "Volba hráče");
    EXPECT_EQ(Host.LastView.PlayHint, "Spustit hru");
    EXPECT_EQ(Host.LastView.WindowHint, "");
    EXPECT_EQ(Host.Focus.back(), FocusTarget::ProfileBox);

    struct Case {
        int X, Y, Left, Top;
    };
    const Case cases[] = {
        {10, 10, 0, 0},     {350, 230, 203, 147}, {180, 120, 102, 74},
        {-50, 500, 0, 147}, {78, 46, 0, 0},       {79, 47, 1, 1},
    };
    for (const Case& c : cases) {
        S.Click(c.X, c.Y);
        EXPECT_EQ(Host.LastView.PanelLeft, c.Left) << c.X << "," << c.Y;
        EXPECT_EQ(Host.LastView.PanelTop, c.Top) << c.X << "," << c.Y;
    }
    EXPECT_EQ(Host.Focus.size(), 1u) << "a shown panel only moves";
    EXPECT_EQ(S.State(), ScreenState::Title);
}

TEST_F(Flow, EditingAndPickingInTheProfileBox) {
    Host.SetProfileText("Jan (level 03)\r\n\r\n");
    Start();
    struct Case {
        const char* Text;
        const char* Shown;
        bool Play;
        bool Delete;
    };
    const Case cases[] = {
        {"5", "", false, false},     // a digit reads as an entry without a name
        {"Ab12c", "", false, false}, // so do any two digits before the last character
        {"jan", "jan", true, false}, // case counts: no stored profile
        {"Jan", "Jan (level 03)", true, true},
        {"Jan (level 07)", "Jan (level 03)", true, true}, // the name finds the stored entry
        {"Šárka", "Šárka", true, false},
        {"", "", false, false}, // the empty item of the file
    };
    for (const Case& c : cases) {
        S.NameEdited(c.Text);
        EXPECT_EQ(Host.LastView.BoxText, c.Shown) << c.Text;
        EXPECT_EQ(Host.LastView.PlayEnabled, c.Play) << c.Text;
        EXPECT_EQ(Host.LastView.DeleteEnabled, c.Delete) << c.Text;
    }
}

TEST_F(Flow, DeletingTheShownProfile) {
    Host.SetProfileText("Eva (level 01)\r\nJan (level 03)\r\n");
    Start();
    S.NameEdited("Jan");
    S.DeletePressed();
    EXPECT_EQ(Host.Items, std::vector<std::string>{"Eva (level 01)"});
    EXPECT_EQ(Host.ProfileText(), "Eva (level 01)\r\n");
    EXPECT_EQ(Host.LastView.BoxText, "");
    EXPECT_FALSE(Host.LastView.PlayEnabled);
    EXPECT_FALSE(Host.LastView.DeleteEnabled);
    EXPECT_EQ(Host.Focus.back(), FocusTarget::ProfileBox);
}

TEST_F(Flow, ANewProfileWithoutItsLevelFileStaysAtTheTitle) {
    Host.SetProfileText("Jan (level 03)\r\n");
    Start();
    StartLevelAs("Novák");
    EXPECT_EQ(Host.Boxes,
              (std::vector<Box>{{BoxKind::Warning, "Cannot open map file LEVEL01.MAP"}}));
    EXPECT_EQ(Host.TimerOnWhileBox, 0);
    EXPECT_EQ(S.State(), ScreenState::Title);
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_FALSE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.Focus.back(), FocusTarget::Window);
    // The profile was stored before the level was looked for.
    EXPECT_EQ(Host.LastView.BoxText, "Novák (level 01)");
    EXPECT_TRUE(Host.LastView.DeleteEnabled);
    EXPECT_EQ(Host.ProfileText(), "Jan (level 03)\r\nNovák (level 01)\r\n");
    // The next key opens the menu again.
    S.Key({'Q', true, false, false});
    EXPECT_TRUE(Host.LastView.PanelVisible);
}

TEST_F(Flow, AReadErrorEndsOnlyTheOperation) {
    // A level file that opens and cannot be read.
    Host.UnreadableLevels.insert("LEVEL01.MAP");
    Start();
    StartLevelAs("Eva");
    ASSERT_EQ(Host.Boxes.size(), 1u);
    EXPECT_EQ(Host.Boxes[0].Kind, BoxKind::Error);
    EXPECT_EQ(S.State(), ScreenState::Title);
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_TRUE(Host.LastView.PanelVisible) << "the operation ended before it hid the panel";
    S.Click(300, 200);
    EXPECT_EQ(Host.LastView.PanelLeft, 203);
}

TEST_F(Flow, AWholeLevelFromPlayToTheNextLevel) {
    Host.WriteLevel("LEVEL01.MAP", ExitBeside);
    Start();
    Tick();
    S.Click(300, 200);
    S.NameEdited("Eva");
    S.PlayPressed();
    EXPECT_EQ(S.State(), ScreenState::Intro);
    EXPECT_EQ(S.Frame(), 0);
    EXPECT_TRUE(Host.TimerRunning);
    EXPECT_FALSE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.Items, std::vector<std::string>{"Eva (level 01)"});

    // Keys and clicks during the intro do nothing.
    S.Key({VkLeft, true, true, false});
    S.Key({VkLeft, false, false, false});
    S.Click(50, 50);
    EXPECT_FALSE(Host.LastView.PanelVisible);
    Tick(14);
    EXPECT_EQ(S.State(), ScreenState::Intro);
    Tick();
    EXPECT_EQ(S.State(), ScreenState::Playing);
    EXPECT_EQ(S.Frame(), 1);

    Tick(); // phase 1
    // The last command key before the step counts; other keys change nothing.
    S.Key({VkLeft, true, false, false});
    S.Key({VkLeft, false, false, false});
    S.Key({VkRight, true, false, false});
    S.Key({VkRight, false, false, false});
    S.Key({'A', true, false, false});

    // P pauses with the command kept.
    S.Key({VkP, true, false, false});
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_TRUE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.LastView.PanelLeft, 101);
    EXPECT_EQ(Host.LastView.Label, "Pauza");
    EXPECT_EQ(Host.LastView.PlayHint, "Pokračovat ve hře");
    EXPECT_FALSE(Host.LastView.BoxEnabled);
    EXPECT_FALSE(Host.LastView.DeleteEnabled);
    EXPECT_EQ(Host.Focus.back(), FocusTarget::PlayButton);
    S.Click(10, 10); // moves the panel, stays paused
    EXPECT_EQ(Host.LastView.PanelLeft, 0);
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_EQ(S.Frame(), 2);

    S.PlayPressed(); // Play resumes where the level stopped
    EXPECT_TRUE(Host.TimerRunning);
    EXPECT_FALSE(Host.LastView.PanelVisible);
    EXPECT_TRUE(Host.LastView.BoxEnabled);
    EXPECT_TRUE(Host.LastView.DeleteEnabled);
    EXPECT_EQ(Host.Focus.back(), FocusTarget::Window);
    EXPECT_FALSE(S.Paused());

    Tick(2); // phases 2 and 3
    EXPECT_EQ(S.Frame(), 4);
    Tick(); // the first step: the player heads into the open exit
    EXPECT_EQ(std::string(S.Record().Steps.data(), S.Record().Count), "R")
        << "the command pressed before the pause";
    EXPECT_EQ(S.Frame(), 1);
    Tick(4); // the second step carries the player out
    EXPECT_EQ(S.State(), ScreenState::Playing);
    Tick(3);
    EXPECT_EQ(S.State(), ScreenState::Playing);
    Tick(); // the third step tick notices the end
    EXPECT_EQ(S.State(), ScreenState::Outro);
    EXPECT_EQ(S.Frame(), 0);
    EXPECT_TRUE(Host.TimerRunning);
    Tick(14);
    EXPECT_EQ(S.State(), ScreenState::Outro);
    Tick();
    EXPECT_EQ(S.State(), ScreenState::Title);
    EXPECT_TRUE(Host.TimerRunning);

    // The title tick moves the profile on and opens the menu where it was
    // left, ready for the next level, though the level had been paused.
    Tick();
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_TRUE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.LastView.PanelLeft, 0);
    EXPECT_EQ(Host.LastView.Label, "Volba hráče");
    EXPECT_EQ(Host.LastView.PlayHint, "Spustit hru");
    EXPECT_TRUE(Host.LastView.BoxEnabled);
    EXPECT_TRUE(Host.LastView.PlayEnabled);
    EXPECT_TRUE(Host.LastView.DeleteEnabled);
    EXPECT_EQ(Host.Focus.back(), FocusTarget::PlayButton);
    EXPECT_EQ(Host.LastView.BoxText, "Eva (level 02)");
    EXPECT_EQ(Host.Items, std::vector<std::string>{"Eva (level 02)"});
    EXPECT_EQ(Host.ProfileText(), "Eva (level 02)\r\n");
    EXPECT_EQ(Host.LastView.WindowHint, "");
    // That was the last level there is: said at once, with the timer off.
    const Box finished{BoxKind::Information, FinishedAllText};
    EXPECT_EQ(Host.Boxes, std::vector<Box>{finished});
    EXPECT_EQ(Host.TimerOnWhileBox, 0);

    // Enter on Play asks for the next level and is told the same.
    S.PlayPressed();
    EXPECT_EQ(Host.Boxes, (std::vector<Box>{finished, finished}));
}

TEST_F(Flow, OnlyTheEndOfTheLevelsIsCongratulated) {
    struct Case {
        const char* Name;
        std::vector<int> Levels; // level files there are; negative: there but refused
        const char* Profile;
        Box Shown;
    };
    const Box finished{BoxKind::Information, FinishedAllText};
    std::vector<int> allButTwo{1};
    for (int level = 3; level <= 40; ++level)
        allButTwo.push_back(level);
    const Case cases[] = {
        {"after the last level", {1, 2}, "Eva (level 03)", finished},
        {"far after the last level", {1, 2}, "Eva (level 07)", finished},
        {"no levels at all",
         {},
         "Eva (level 01)",
         {BoxKind::Warning, "Cannot open map file LEVEL01.MAP"}},
        {"a gap in the levels",
         allButTwo,
         "Eva (level 02)",
         {BoxKind::Warning, "Cannot open map file LEVEL02.MAP"}},
        {"the last level there but refused",
         {1, -2},
         "Eva (level 02)",
         {BoxKind::Warning, "Cannot open map file LEVEL02.MAP"}},
        {"level 99 missing after level 98", {98}, "Eva (level 99)", finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::FakeHost host;
        for (int level : c.Levels) {
            if (level < 0)
                host.RefusedLevels.insert(LevelFileName(-level));
            else
                host.WriteLevel(LevelFileName(level), ExitBeside);
        }
        host.SetProfileText(std::string(c.Profile) + "\r\n");
        auto game = std::make_unique<Session>(host);
        game->Start();
        game->Tick();
        game->NameEdited(c.Profile);
        game->PlayPressed();
        EXPECT_EQ(host.Boxes, std::vector<Box>{c.Shown});
        EXPECT_EQ(game->State(), ScreenState::Title);
    }
}

// An open hall to walk in, the exit far away.
const std::initializer_list<const char*> Hall = {
    "##############", "#P___________#", "#____________#", "#___________E#", "##############"};

class Keys : public Flow {
protected:
    // Starts the hall and ticks through the intro: the next tick is phase 1.
    void SetUp() override {
        Host.WriteLevel("LEVEL01.MAP", Hall);
        Start();
        StartLevelAs("Eva");
        Tick(15);
        ASSERT_EQ(S.State(), ScreenState::Playing);
    }
    // The steps played so far, as step characters.
    std::string Played() const { return std::string(S.Record().Steps.data(), S.Record().Count); }
    void Down(int key, bool shift = false) { S.Key({key, true, shift, false}); }
    void Up(int key, bool shift = false) { S.Key({key, false, shift, false}); }
};

TEST_F(Keys, AHeldArrowWalksOnEveryStepFromTheFirst) {
    Down(VkRight);
    Tick(4 * 5);
    EXPECT_EQ(Played(), "RRRRR");
    Tick(2); // let go in the middle of a step
    Up(VkRight);
    Tick(2 + 4);
    EXPECT_EQ(Played(), "RRRRR..") << "the figure stops after the move under way";
}

TEST_F(Keys, TapsCountOnceEachAndAreNeverWithdrawn) {
    Tick();
    Down(VkDown);
    Up(VkDown); // a tap between two steps
    Tick(3);
    Down(VkRight);
    Tick(2);
    Up(VkRight); // pressed and let go within one step
    Tick(2);
    Tick(4);
    EXPECT_EQ(Played(), "DR.");
}

TEST_F(Keys, ARealPressWinsOverARepeatAndShiftFollowsTheKey) {
    Down(VkRight);
    Tick(4);
    Down(VkDown); // the newer arrow repeats from now on
    Tick(4);
    Up(VkDown);
    Tick(4); // the arrow still held takes over
    Down(VkShift, true);
    Tick(4);
    Up(VkShift, false);
    Tick(4);
    Down(VkEscape); // giving up is never lost to a repeat
    Tick(4);
    EXPECT_EQ(Played(), "RDRrRX");
}

// The key rule against step times: events come before the tick they are
// listed with; the steps run on ticks 3, 7, 11 and 15 (phase 4).
TEST_F(Keys, PressesRepeatsAndReleasesAgainstStepTimes) {
    struct Event {
        int Tick;
        int Key;
        bool Down;
        bool Shift; // Shift down after the event
        bool Repeat = false;
    };
    struct Case {
        const char* Name;
        std::vector<Event> Events;
        const char* Steps; // the first four steps
    };
    const int R = VkRight;
    const Case cases[] = {
        {"a Shift tap within one phase takes from beside",
         {{0, VkShift, true, true},
          {0, R, true, true},
          {0, R, false, true},
          {0, VkShift, false, false}},
         "r..."},
        {"a Shift tap let go before the step still takes",
         {{0, VkShift, true, true},
          {1, R, true, true},
          {2, VkShift, false, false},
          {2, R, false, false}},
         "r..."},
        {"Shift let go before the arrow, both before the step",
         {{1, VkShift, true, true},
          {1, R, true, true},
          {2, VkShift, false, false},
          {8, R, false, false}},
         "rR.."},
        {"a held arrow follows Shift at each step",
         {{0, R, true, false},
          {5, VkShift, true, true},
          {9, VkShift, false, false},
          {13, R, false, false}},
         "RrR."},
        {"Shift pressed after an arrow held before the step takes",
         {{0, R, true, false},
          {2, VkShift, true, true},
          {5, R, false, true},
          {5, VkShift, false, false}},
         "r..."},
        {"desktop repeats keep nothing going after the release",
         {{0, R, true, false},
          {1, R, false, false, true},
          {1, R, true, false, true},
          {5, R, false, false},
          {6, R, true, false, true},
          {10, R, true, false, true}},
         "R..."},
        {"a repeat alone is no press", {{0, R, true, false, true}, {1, R, false, false}}, "...."},
        {"a long hold stops after the move under way",
         {{0, R, true, false},
          {1, R, true, false, true},
          {12, R, false, false},
          {13, R, true, false, true}},
         "RRR."},
        {"Esc counts during a held arrow",
         {{0, R, true, false}, {5, VkEscape, true, false}},
         "RXRR"},
        {"a tap counts once, Shift alone waits with it",
         {{0, R, true, false}, {0, R, false, false}, {1, VkShift, true, true}},
         "R,,,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::FakeHost host;
        host.WriteLevel("LEVEL01.MAP", Hall);
        auto game = std::make_unique<Session>(host);
        Session& s = *game;
        s.Start();
        s.Tick();
        s.NameEdited("Eva");
        s.PlayPressed();
        for (int i = 0; i < 15; ++i)
            s.Tick();
        ASSERT_EQ(s.State(), ScreenState::Playing);
        for (int tick = 0; tick < 16; ++tick) {
            for (const Event& e : c.Events)
                if (e.Tick == tick) s.Key({e.Key, e.Down, e.Shift, e.Repeat});
            s.Tick();
        }
        EXPECT_EQ(std::string(s.Record().Steps.data(), s.Record().Count), c.Steps);
    }
}

TEST_F(Keys, LeavingTheWindowPausesAndLetsGoOfTheKeys) {
    Down(VkRight, true);
    Tick(4);
    S.WindowActive(false);
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_TRUE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.LastView.Label, "Pauza");
    EXPECT_EQ(Host.LastView.PanelLeft, 101);
    EXPECT_EQ(Host.Focus.back(), FocusTarget::PlayButton);
    S.WindowActive(true);
    EXPECT_FALSE(Host.TimerRunning) << "coming back shows the pause menu";
    S.PlayPressed();
    Tick(4 * 2);
    EXPECT_EQ(Played(), "r..") << "the key was let go with the focus";
    // Losing the focus again while paused changes nothing.
    S.Click(10, 10);
    S.WindowActive(false);
    EXPECT_EQ(Host.LastView.PanelLeft, 0);
}

TEST_F(Flow, AWindowLeftDuringTheIntroFindsTheLevelPaused) {
    Host.WriteLevel("LEVEL01.MAP", Hall);
    Start();
    StartLevelAs("Eva");
    Tick(3);
    S.WindowActive(false);
    EXPECT_TRUE(Host.TimerRunning) << "the intro runs on";
    EXPECT_FALSE(Host.LastView.PanelVisible);
    Tick(12);
    EXPECT_EQ(S.State(), ScreenState::Playing);
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_EQ(Host.LastView.Label, "Pauza");
}

TEST_F(Flow, ACaveCanBePlayedDirectlyWithItsStepsRecorded) {
    // As an editor's play view does: no title, menu or profile; given steps first.
    S.Start();
    S.Tick();
    S.PlayCave(test::Cave(ExitBeside), " .\n.");
    EXPECT_EQ(S.State(), ScreenState::Intro);
    EXPECT_TRUE(Host.TimerRunning);
    Tick(15 + 3);
    S.Key({VkUp, true, false, false}); // the given steps come first
    Tick();
    S.Key({VkUp, false, false, false});
    Tick(4);
    S.Key({VkRight, true, false, false}); // then the keys
    S.Key({VkRight, false, false, false});
    for (int i = 0; i < 200 && Host.Ends.empty(); ++i)
        Tick();
    EXPECT_EQ(Host.Ends, std::vector<bool>{true});
    EXPECT_EQ(std::string(S.Record().Steps.data(), S.Record().Count), "..R..");
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_FALSE(Host.LastView.PanelVisible) << "no menu, no profile";
    EXPECT_EQ(Host.ProfileText(), "<none>");
}

TEST_F(Flow, GivingUpLeavesTheProfileWhereItWas) {
    Host.WriteLevel("LEVEL01.MAP", ExitBeside);
    Start();
    StartLevelAs("Eva");
    Tick(15);
    S.Key({VkEscape, true, false, false});
    PlayToTitle();
    EXPECT_EQ(std::string(S.Record().Steps.data(), 1), "X");
    EXPECT_FALSE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.ProfileText(), "Eva (level 01)\r\n");
}

TEST_F(Flow, CompletingLevel99KeepsTheAdvance) {
    // The next entry reads "(level 00)" and sorts before the played one; the
    // played one must be the one that goes.
    Host.SetProfileText("Jan (level 99)\r\nJana (level 04)\r\n");
    Host.WriteLevel("LEVEL99.MAP", ExitBeside);
    Start();
    StartLevelAs("Jan");
    ASSERT_EQ(S.State(), ScreenState::Intro);
    Tick(15);
    S.Key({VkRight, true, false, false});
    PlayToTitle();
    EXPECT_EQ(Host.LastView.BoxText, "Jan (level 00)");
    EXPECT_EQ(Host.ProfileText(), "Jan (level 00)\r\nJana (level 04)\r\n");
}

TEST_F(Flow, AnUnwritableListStillChangesForTheRun) {
    Host.SetProfileText("Jan (level 03)\r\n");
    Host.ProfileFileWritable = false;
    Start();
    StartLevelAs("Eva");
    EXPECT_EQ(Host.Items, (std::vector<std::string>{"Eva (level 01)", "Jan (level 03)"}));
    S.NameEdited("Jan");
    S.DeletePressed();
    EXPECT_EQ(Host.Items, std::vector<std::string>{"Eva (level 01)"});
    EXPECT_EQ(Host.ProfileText(), "Jan (level 03)\r\n");
    ASSERT_EQ(Host.Boxes.size(), 1u) << "failed saves say nothing";
    EXPECT_EQ(Host.Boxes[0].Kind, BoxKind::Warning);
}

// A front end whose showing of a frame fails for a while.
class FailingFrames : public test::FakeHost {
public:
    bool Fail = false;
    void ShowFrame() override {
        if (Fail) throw CheckError("frame out of range");
        FakeHost::ShowFrame();
    }
};

TEST(FailingTick, StopsTheClockUntilPlayResumes) {
    FailingFrames host;
    host.WriteLevel("LEVEL01.MAP", ExitBeside);
    auto game = std::make_unique<Session>(host);
    Session& s = *game;
    s.Start();
    s.Tick();
    s.NameEdited("Eva");
    s.PlayPressed();
    for (int i = 0; i < 15 + 3; ++i)
        s.Tick();
    host.Fail = true;
    s.Tick();
    ASSERT_EQ(host.Boxes.size(), 1u);
    EXPECT_EQ(host.Boxes[0], (Box{BoxKind::Error, "frame out of range"}));
    EXPECT_EQ(host.TimerOnWhileBox, 0);
    EXPECT_EQ(s.State(), ScreenState::Playing);
    EXPECT_FALSE(host.TimerRunning) << "a fault of every tick must not bring a box every tick";
    host.Fail = false;
    s.Click(100, 100);
    EXPECT_EQ(host.LastView.Label, "Pauza");
    s.PlayPressed();
    EXPECT_TRUE(host.TimerRunning);
    EXPECT_FALSE(host.LastView.PanelVisible);
}

TEST_F(Flow, HelpAsksForThePageBesideTheGameDirectoryAndSaysWhereItIsWhenItFails) {
    const std::string page = "/games/rokkadu/DOC/ROKA.HTML";
    Start();
    S.HelpPressed();
    EXPECT_EQ(Host.HelpOpened, std::vector<std::string>{page});
    EXPECT_TRUE(Host.Boxes.empty());

    // No opener to start, or one that gives up later: the player is told.
    const Box missing{BoxKind::Information, HelpMissingText + page};
    Host.HelpOpens = false;
    S.HelpPressed();
    EXPECT_EQ(Host.Boxes, std::vector<Box>{missing});
    Host.HelpOpens = true;
    S.HelpPressed();
    S.HelpNotOpened();
    EXPECT_EQ(Host.Boxes, (std::vector<Box>{missing, missing}));
    EXPECT_EQ(Host.TimerOnWhileBox, 0);
}

TEST_F(Flow, ABitmapThatCannotBeLoadedEndsTheProgram) {
    struct Case {
        const char* Missing;
        bool Level;
        std::optional<int> ExitCode;
        std::vector<Box> Boxes;
    };
    const Case cases[] = {
        {TitlePictureFile, true, 1, {{BoxKind::Error, "Cannot open bitmap file RKPICT.BMP"}}},
        {TileImagesFile, true, 1, {{BoxKind::Error, "Cannot open bitmap file RKICONS.BMP"}}},
        // Without a loadable level the tile images are never needed.
        {TileImagesFile, false, {}, {{BoxKind::Warning, "Cannot open map file LEVEL01.MAP"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Missing);
        test::FakeHost host;
        host.Bitmaps.erase(c.Missing);
        if (c.Level) host.WriteLevel("LEVEL01.MAP", ExitBeside);
        auto game = std::make_unique<Session>(host);
        game->Start();
        game->Tick();
        game->NameEdited("Eva");
        game->PlayPressed();
        EXPECT_EQ(host.ExitCode, c.ExitCode);
        EXPECT_EQ(host.Boxes, c.Boxes);
        EXPECT_EQ(host.TimerOnWhileBox, 0);
        EXPECT_FALSE(host.TimerRunning);
        // A stopped game does nothing more.
        const int frames = host.Frames;
        game->Tick();
        EXPECT_EQ(host.Frames, frames + (c.ExitCode ? 0 : 1));
    }
}

// Boulders everywhere but a gap under one of them, a monster below the gap,
// and the player and the exit below the monster's sides: the second step's
// blast leaves more gems than the engine's pool holds.
LevelMap OverfullCave() {
    LevelMap map;
    map.Width = MaxWidth;
    map.Height = MaxHeight;
    for (int col = 1; col <= MaxWidth; ++col)
        for (int row = 1; row <= MaxHeight; ++row) {
            const bool border = col == 1 || row == 1 || col == MaxWidth || row == MaxHeight;
            CellAt(map, col, row) = border ? SteelWall : Boulder;
        }
    CellAt(map, 10, 6) = Empty;
    CellAt(map, 10, 7) = Monster;
    CellAt(map, 9, 8) = Player;
    CellAt(map, 11, 8) = Exit;
    return map;
}

TEST_F(Flow, ACaveTooFullToPlayEndsTheGameOrIsLeftWithNothingLost) {
    for (const bool endProgram : {true, false}) {
        SCOPED_TRACE(endProgram ? "desktop game" : "page or editor");
        test::FakeHost host;
        auto game = std::make_unique<Session>(host, endProgram ? FullCave::EndProgram
                                                               : FullCave::LeaveLevel);
        host.Levels["LEVEL01.MAP"] = OverfullCave();
        game->Start();
        game->Tick();
        game->Key({VkNone, true, false, false});
        game->NameEdited("Jan");
        testing::internal::CaptureStdout();
        game->PlayPressed();
        for (int i = 0; i < 100 && !host.ExitCode && host.Boxes.empty(); ++i)
            game->Tick();
        const std::string out = testing::internal::GetCapturedStdout();
        if (endProgram) {
            EXPECT_EQ(host.ExitCode, 1);
            EXPECT_EQ(out, "ERROR: Incorrect TMvMem (RKbase) usage\n");
            EXPECT_TRUE(host.Boxes.empty());
            continue;
        }
        EXPECT_FALSE(host.ExitCode);
        EXPECT_EQ(out, "");
        ASSERT_EQ(host.Boxes.size(), 1u);
        EXPECT_EQ(host.Boxes[0].Kind, BoxKind::Warning);
        EXPECT_EQ(host.Boxes[0].Text, CaveTooFullText);
        EXPECT_EQ(host.TimerOnWhileBox, 0);
        // Back at the title with the menu open and the profile as it was.
        EXPECT_EQ(game->State(), ScreenState::Title);
        EXPECT_EQ(game->Screen().Pixels[0], TitleColour);
        EXPECT_TRUE(host.LastView.PanelVisible);
        EXPECT_EQ(host.LastView.BoxText, "Jan (level 01)");
        EXPECT_TRUE(host.LastView.PlayEnabled);
        EXPECT_EQ(host.ProfileText(), "Jan (level 01)\r\n");
        EXPECT_FALSE(host.TimerRunning);
    }
}

TEST_F(Flow, TicksAllocateNothing) {
    // Falls, a roll, a bomb, a monster and gems: every part of a step works.
    Host.WriteLevel("LEVEL01.MAP", {
                                       "##########",
                                       "#P.O*_M__#",
                                       "#.._O____#",
                                       "#__B_=_*_#",
                                       "#._.___E_#",
                                       "##########",
                                   });
    Start();
    StartLevelAs("Eva");
    ASSERT_EQ(S.State(), ScreenState::Intro);
    const int keys[] = {VkLeft, VkNone, VkUp, VkNone}; // walled in
    const long before = AllocationCount();
    int steps = 0;
    for (int ticks = 0; ticks < 15 + 60; ++ticks) {
        if (S.State() == ScreenState::Playing && S.Frame() == 2)
            S.Key({keys[steps++ % 4], true, false, false});
        Tick();
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_EQ(S.State(), ScreenState::Playing);
    EXPECT_TRUE(Host.Boxes.empty());
}

} // namespace
} // namespace rk
