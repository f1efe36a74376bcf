// The game flow through the session alone: states, ticks, keys, clicks,
// the menu panel, profiles and the boxes, with a recording front end.
#include "Session.h"
#include "CaveText.h"
#include "CountAllocations.h"
#include "FakeHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    void Start() { FormCreate(S, Host); }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            Timer1Timer(S, Host);
    }
    // Ticks through the end of the level and the outro, then the title tick.
    void PlayToTitle() {
        for (int i = 0; i < 1000 && S.GameState != ScreenState::Title; ++i)
            Tick();
        ASSERT_EQ(S.GameState, ScreenState::Title);
        Tick();
    }
    // Title tick, menu by a key, the name typed, Play pressed.
    void StartLevelAs(const char* name) {
        Tick();
        FormKeyDown(S, Host, VkNone, false);
        ComboBox1Change(S, Host, name);
        BitBtn1Click(S, Host);
    }

    test::WorkDir Dir;
    test::FakeHost Host;
    std::unique_ptr<Session> Game = std::make_unique<Session>();
    Session& S = *Game;
};

TEST_F(Flow, StartsAtTheTitleWithTheSortedList) {
    Host.SetProfileText("Jan (level 03)\r\nEva (level 01)\r\n");
    Start();
    EXPECT_TRUE(Host.TimerRunning);
    EXPECT_EQ(S.GameState, ScreenState::Title);
    EXPECT_EQ(S.ScreenBitmap.Pixels[0], TitleColour);
    EXPECT_EQ(Host.Items, (std::vector<std::string>{"Eva (level 01)", "Jan (level 03)"}));
    EXPECT_FALSE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.LastView.BoxText, "");
    EXPECT_FALSE(Host.LastView.PlayEnabled);
    EXPECT_FALSE(Host.LastView.DeleteEnabled);

    Tick(); // the title tick: once, then the timer rests
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_EQ(Host.Frames, 1);
    EXPECT_EQ(Host.LastView.WindowHint, "Klikni nebo stiskni klávesu pro menu");
    EXPECT_EQ(S.KeyCommand, CommandNone);
    EXPECT_TRUE(Host.Boxes.empty());
}

TEST_F(Flow, KeysAndClicksOpenAndPlaceTheMenu) {
    Start();
    Tick();
    FormKeyDown(S, Host, VkEscape, true); // any key at all
    EXPECT_TRUE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.LastView.PanelLeft, 101);
    EXPECT_EQ(Host.LastView.PanelTop, 73);
    EXPECT_EQ(Host.LastView.Label, "Volba hráče");
    EXPECT_EQ(Host.LastView.PlayHint, "Spustit hru");
    EXPECT_EQ(Host.LastView.WindowHint, "");
    EXPECT_EQ(Host.Focus.back(), FocusTarget::ProfileBox);
    EXPECT_FALSE(S.ShiftHeld) << "keys at the title touch nothing else";

    struct Case {
        int X, Y, Left, Top;
    };
    const Case cases[] = {
        {10, 10, 0, 0},     {350, 230, 203, 147}, {180, 120, 102, 74},
        {-50, 500, 0, 147}, {78, 46, 0, 0},       {79, 47, 1, 1},
    };
    for (const Case& c : cases) {
        FormMouseDown(S, Host, c.X, c.Y);
        EXPECT_EQ(Host.LastView.PanelLeft, c.Left) << c.X << "," << c.Y;
        EXPECT_EQ(Host.LastView.PanelTop, c.Top) << c.X << "," << c.Y;
    }
    EXPECT_EQ(Host.Focus.size(), 1u) << "a shown panel only moves";
    EXPECT_EQ(S.GameState, ScreenState::Title);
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
        ComboBox1Change(S, Host, c.Text);
        EXPECT_EQ(Host.LastView.BoxText, c.Shown) << c.Text;
        EXPECT_EQ(Host.LastView.PlayEnabled, c.Play) << c.Text;
        EXPECT_EQ(Host.LastView.DeleteEnabled, c.Delete) << c.Text;
    }
}

TEST_F(Flow, DeletingTheShownProfile) {
    Host.SetProfileText("Eva (level 01)\r\nJan (level 03)\r\n");
    Start();
    ComboBox1Change(S, Host, "Jan");
    BitBtn3Click(S, Host);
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
    EXPECT_EQ(S.GameState, ScreenState::Title);
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_FALSE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.Focus.back(), FocusTarget::Window);
    // The profile was stored before the level was looked for.
    EXPECT_EQ(Host.LastView.BoxText, "Novák (level 01)");
    EXPECT_TRUE(Host.LastView.DeleteEnabled);
    EXPECT_EQ(Host.ProfileText(), "Jan (level 03)\r\nNovák (level 01)\r\n");
    // The next key opens the menu again.
    FormKeyDown(S, Host, 'Q', false);
    EXPECT_TRUE(Host.LastView.PanelVisible);
}

TEST_F(Flow, AReadErrorEndsOnlyTheOperation) {
    // A regular file that opens and cannot be read.
    std::filesystem::create_symlink("/proc/self/mem", Dir.Path / "LEVEL01.MAP");
    Start();
    StartLevelAs("Eva");
    ASSERT_EQ(Host.Boxes.size(), 1u);
    EXPECT_EQ(Host.Boxes[0].Kind, BoxKind::Error);
    EXPECT_EQ(S.GameState, ScreenState::Title);
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_TRUE(Host.LastView.PanelVisible) << "the operation ended before it hid the panel";
    FormMouseDown(S, Host, 300, 200);
    EXPECT_EQ(Host.LastView.PanelLeft, 203);
}

TEST_F(Flow, AWholeLevelFromPlayToTheNextLevel) {
    Dir.WriteLevel("LEVEL01.MAP", ExitBeside);
    Start();
    Tick();
    FormMouseDown(S, Host, 300, 200);
    ComboBox1Change(S, Host, "Eva");
    BitBtn1Click(S, Host);
    EXPECT_EQ(S.GameState, ScreenState::Intro);
    EXPECT_EQ(S.FrameCounter, 0);
    EXPECT_TRUE(Host.TimerRunning);
    EXPECT_FALSE(Host.LastView.PanelVisible);
    EXPECT_EQ(S.TileSheet.Pixels[0], SheetColour);
    EXPECT_EQ(Host.Items, std::vector<std::string>{"Eva (level 01)"});

    // Keys and clicks during the intro do nothing, not even to ShiftHeld.
    FormKeyDown(S, Host, VkLeft, true);
    FormMouseDown(S, Host, 50, 50);
    EXPECT_EQ(S.KeyCommand, CommandNone);
    EXPECT_FALSE(S.ShiftHeld);
    EXPECT_FALSE(Host.LastView.PanelVisible);
    Tick(14);
    EXPECT_EQ(S.GameState, ScreenState::Intro);
    Tick();
    EXPECT_EQ(S.GameState, ScreenState::Playing);
    EXPECT_EQ(S.FrameCounter, 1);

    Tick(); // phase 1
    // The last command key before the step counts; other keys touch only ShiftHeld.
    FormKeyDown(S, Host, VkLeft, false);
    FormKeyDown(S, Host, VkRight, false);
    FormKeyDown(S, Host, VkShift, true);
    EXPECT_TRUE(S.ShiftHeld);
    FormKeyDown(S, Host, 'A', false);
    EXPECT_FALSE(S.ShiftHeld);
    EXPECT_EQ(S.KeyCommand, CommandRight);

    // P pauses with the command kept.
    FormKeyDown(S, Host, VkP, false);
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_TRUE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.LastView.PanelLeft, 101);
    EXPECT_EQ(Host.LastView.Label, "Pauza");
    EXPECT_EQ(Host.LastView.PlayHint, "Pokračovat ve hře");
    EXPECT_FALSE(Host.LastView.BoxEnabled);
    EXPECT_FALSE(Host.LastView.DeleteEnabled);
    EXPECT_EQ(Host.Focus.back(), FocusTarget::PlayButton);
    FormMouseDown(S, Host, 10, 10); // moves the panel, stays paused
    EXPECT_EQ(Host.LastView.PanelLeft, 0);
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_EQ(S.FrameCounter, 2);

    BitBtn1Click(S, Host); // Play resumes where the level stopped
    EXPECT_TRUE(Host.TimerRunning);
    EXPECT_FALSE(Host.LastView.PanelVisible);
    EXPECT_TRUE(Host.LastView.BoxEnabled);
    EXPECT_TRUE(Host.LastView.DeleteEnabled);
    EXPECT_EQ(Host.Focus.back(), FocusTarget::Window);
    EXPECT_EQ(S.KeyCommand, CommandRight);

    Tick(2); // phases 2 and 3
    EXPECT_EQ(S.FrameCounter, 4);
    Tick(); // the first step: the player heads into the open exit
    EXPECT_EQ(S.KeyCommand, CommandNone);
    EXPECT_EQ(S.FrameCounter, 1);
    EXPECT_EQ(S.World.LevelWon, 1);
    Tick(4); // the second step carries the player out
    EXPECT_EQ(S.World.PlayerPresent, 0);
    EXPECT_EQ(S.GameState, ScreenState::Playing);
    Tick(3);
    EXPECT_EQ(S.GameState, ScreenState::Playing);
    Tick(); // the third step tick notices the end
    EXPECT_EQ(S.GameState, ScreenState::Outro);
    EXPECT_EQ(S.FrameCounter, 0);
    EXPECT_TRUE(S.LevelCompleted);
    EXPECT_TRUE(Host.TimerRunning);
    EXPECT_EQ(S.TileSheet.Pixels[0], TitleColour);
    Tick(14);
    EXPECT_EQ(S.GameState, ScreenState::Outro);
    Tick();
    EXPECT_EQ(S.GameState, ScreenState::Title);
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
    EXPECT_TRUE(Host.Boxes.empty());

    // Enter on Play asks for the next level; there is none after the last.
    BitBtn1Click(S, Host);
    EXPECT_EQ(Host.Boxes, (std::vector<Box>{{BoxKind::Information, FinishedAllText}}));
}

TEST_F(Flow, OnlyTheEndOfTheLevelsIsCongratulated) {
    struct Case {
        const char* Name;
        std::vector<std::string> Levels; // level files there are; "!" ends a refused one
        const char* Profile;
        Box Shown;
    };
    const Box finished{BoxKind::Information, FinishedAllText};
    const Case cases[] = {
        {"after the last level", {"LEVEL01.MAP", "LEVEL02.MAP"}, "Eva (level 03)", finished},
        {"a new profile without levels",
         {},
         "Eva (level 01)",
         {BoxKind::Warning, "Cannot open map file LEVEL01.MAP"}},
        {"a gap in the levels",
         {"LEVEL01.MAP"},
         "Eva (level 04)",
         {BoxKind::Warning, "Cannot open map file LEVEL04.MAP"}},
        {"the level there but refused",
         {"LEVEL01.MAP", "LEVEL02.MAP!"},
         "Eva (level 02)",
         {BoxKind::Warning, "Cannot open map file LEVEL02.MAP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const auto& entry : std::filesystem::directory_iterator(Dir.Path))
            std::filesystem::remove_all(entry.path());
        for (const std::string& level : c.Levels) {
            if (level.back() == '!')
                std::ofstream(Dir.Path / level.substr(0, level.size() - 1)) << "no cave";
            else
                Dir.WriteLevel(level, ExitBeside);
        }
        test::FakeHost host;
        host.SetProfileText(std::string(c.Profile) + "\r\n");
        auto game = std::make_unique<Session>();
        FormCreate(*game, host);
        Timer1Timer(*game, host);
        ComboBox1Change(*game, host, c.Profile);
        BitBtn1Click(*game, host);
        EXPECT_EQ(host.Boxes, std::vector<Box>{c.Shown});
        EXPECT_EQ(game->GameState, ScreenState::Title);
    }
}

// An open hall to walk in, the exit far away.
const std::initializer_list<const char*> Hall = {
    "##############", "#P___________#", "#____________#", "#___________E#", "##############"};

class Keys : public Flow {
protected:
    // Starts the hall and ticks through the intro: the next tick is phase 1.
    void SetUp() override {
        Dir.WriteLevel("LEVEL01.MAP", Hall);
        Start();
        StartLevelAs("Eva");
        Tick(15);
        ASSERT_EQ(S.GameState, ScreenState::Playing);
    }
    // The steps played so far, as step characters.
    std::string Played() const { return std::string(S.Record.Steps.data(), S.Record.Count); }
    void Down(int key, bool shift = false) { FormKeyDown(S, Host, key, shift); }
    void Up(int key, bool shift = false) { FormKeyUp(S, Host, key, shift); }
};

TEST_F(Keys, AHeldArrowWalksOnEveryStepFromTheFirst) {
    Down(VkRight);
    Tick(4 * 5);
    EXPECT_EQ(Played(), "RRRRR");
    Tick(2); // let go in the middle of a step
    Up(VkRight);
    Tick(2 + 4);
    EXPECT_EQ(Played(), "RRRRR..") << "the figure stops after the move under way";
    EXPECT_EQ(S.World.PlayerCol, 2 + 5);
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

TEST_F(Keys, LeavingTheWindowPausesAndLetsGoOfTheKeys) {
    Down(VkRight, true);
    Tick(4);
    FormDeactivate(S, Host);
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_TRUE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.LastView.Label, "Pauza");
    EXPECT_EQ(Host.LastView.PanelLeft, 101);
    EXPECT_EQ(Host.Focus.back(), FocusTarget::PlayButton);
    FormActivate(S, Host);
    EXPECT_FALSE(Host.TimerRunning) << "coming back shows the pause menu";
    BitBtn1Click(S, Host);
    Tick(4 * 2);
    EXPECT_EQ(Played(), "r..") << "the key was let go with the focus";
    // Losing the focus again while paused changes nothing.
    FormMouseDown(S, Host, 10, 10);
    FormDeactivate(S, Host);
    EXPECT_EQ(Host.LastView.PanelLeft, 0);
}

TEST_F(Flow, AWindowLeftDuringTheIntroFindsTheLevelPaused) {
    Dir.WriteLevel("LEVEL01.MAP", Hall);
    Start();
    StartLevelAs("Eva");
    Tick(3);
    FormDeactivate(S, Host);
    EXPECT_TRUE(Host.TimerRunning) << "the intro runs on";
    EXPECT_FALSE(Host.LastView.PanelVisible);
    Tick(12);
    EXPECT_EQ(S.GameState, ScreenState::Playing);
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_EQ(Host.LastView.Label, "Pauza");
}

// A front end that plays a cave directly, as an editor's play view does.
class EndRecorder : public test::FakeHost {
public:
    std::vector<bool> Ends;
    void LevelEnded(bool won) override { Ends.push_back(won); }
};

TEST_F(Flow, ACaveCanBePlayedDirectlyWithItsStepsRecorded) {
    EndRecorder host;
    auto game = std::make_unique<Session>();
    FormCreate(*game, host);
    Timer1Timer(*game, host);
    const LevelMap map = test::Cave(ExitBeside);
    PlayLevelMap(*game, host, map);
    EXPECT_EQ(game->GameState, ScreenState::Intro);
    EXPECT_TRUE(host.TimerRunning);
    for (int i = 0; i < 15; ++i)
        Timer1Timer(*game, host);
    FormKeyDown(*game, host, VkRight, false);
    FormKeyUp(*game, host, VkRight, false);
    for (int i = 0; i < 200 && host.Ends.empty(); ++i)
        Timer1Timer(*game, host);
    EXPECT_EQ(host.Ends, std::vector<bool>{true});
    EXPECT_EQ(std::string(game->Record.Steps.data(), game->Record.Count), "R..");
    EXPECT_FALSE(host.TimerRunning);
    EXPECT_FALSE(host.LastView.PanelVisible) << "no menu, no profile";
    EXPECT_EQ(host.ProfileText(), "<none>");
}

TEST_F(Flow, GivingUpLeavesTheProfileWhereItWas) {
    Dir.WriteLevel("LEVEL01.MAP", ExitBeside);
    Start();
    StartLevelAs("Eva");
    Tick(15);
    FormKeyDown(S, Host, VkEscape, false);
    EXPECT_EQ(S.KeyCommand, CommandGiveUp);
    PlayToTitle();
    EXPECT_FALSE(S.LevelCompleted);
    EXPECT_FALSE(Host.LastView.PanelVisible);
    EXPECT_EQ(Host.ProfileText(), "Eva (level 01)\r\n");
}

TEST_F(Flow, CompletingLevel99KeepsTheAdvance) {
    // The next entry reads "(level 00)" and sorts before the played one; the
    // played one must be the one that goes.
    Host.SetProfileText("Jan (level 99)\r\nJana (level 04)\r\n");
    Dir.WriteLevel("LEVEL99.MAP", ExitBeside);
    Start();
    StartLevelAs("Jan");
    ASSERT_EQ(S.GameState, ScreenState::Intro);
    Tick(15);
    FormKeyDown(S, Host, VkRight, false);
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
    ComboBox1Change(S, Host, "Jan");
    BitBtn3Click(S, Host);
    EXPECT_EQ(Host.Items, std::vector<std::string>{"Eva (level 01)"});
    EXPECT_EQ(Host.ProfileText(), "Jan (level 03)\r\n");
    ASSERT_EQ(Host.Boxes.size(), 1u) << "failed saves say nothing";
    EXPECT_EQ(Host.Boxes[0].Kind, BoxKind::Warning);
}

TEST_F(Flow, AFailingTickStopsTheClockUntilPlayResumes) {
    Dir.WriteLevel("LEVEL01.MAP", ExitBeside);
    Start();
    StartLevelAs("Eva");
    Tick(15 + 3);
    // A broken object list: the step's run-time check fails.
    S.World.Lists[FallingList].Heads[2] = 2000;
    Tick();
    ASSERT_EQ(Host.Boxes.size(), 1u);
    EXPECT_EQ(Host.Boxes[0].Kind, BoxKind::Error);
    EXPECT_EQ(Host.TimerOnWhileBox, 0);
    EXPECT_EQ(S.GameState, ScreenState::Playing);
    EXPECT_FALSE(Host.TimerRunning) << "a fault of every tick must not bring a box every tick";
    S.World.Lists[FallingList].Heads[2] = 0;
    FormMouseDown(S, Host, 100, 100);
    EXPECT_EQ(Host.LastView.Label, "Pauza");
    BitBtn1Click(S, Host);
    EXPECT_TRUE(Host.TimerRunning);
    EXPECT_FALSE(Host.LastView.PanelVisible);
}

TEST_F(Flow, HelpAsksForThePageBesideTheGameDirectory) {
    Start();
    BitBtn2Click(S, Host);
    EXPECT_EQ(Host.HelpOpened, std::vector<std::string>{"../DOC/ROKA.HTML"});
    EXPECT_TRUE(Host.Boxes.empty());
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
        std::filesystem::remove(Dir.Path / "LEVEL01.MAP");
        if (c.Level) Dir.WriteLevel("LEVEL01.MAP", ExitBeside);
        auto game = std::make_unique<Session>();
        FormCreate(*game, host);
        Timer1Timer(*game, host);
        ComboBox1Change(*game, host, "Eva");
        BitBtn1Click(*game, host);
        EXPECT_EQ(host.ExitCode, c.ExitCode);
        EXPECT_EQ(host.Boxes, c.Boxes);
        EXPECT_EQ(host.TimerOnWhileBox, 0);
        EXPECT_FALSE(host.TimerRunning);
        // A stopped game does nothing more.
        const int frames = host.Frames;
        Timer1Timer(*game, host);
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
        auto game = std::make_unique<Session>();
        game->EndOnFullCave = endProgram;
        ASSERT_TRUE(WriteLevelFile((Dir.Path / "LEVEL01.MAP").string(), OverfullCave()));
        FormCreate(*game, host);
        Timer1Timer(*game, host);
        FormKeyDown(*game, host, VkNone, false);
        ComboBox1Change(*game, host, "Jan");
        testing::internal::CaptureStdout();
        BitBtn1Click(*game, host);
        for (int i = 0; i < 100 && !host.ExitCode && host.Boxes.empty(); ++i)
            Timer1Timer(*game, host);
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
        EXPECT_EQ(game->GameState, ScreenState::Title);
        EXPECT_EQ(game->ScreenBitmap.Pixels[0], TitleColour);
        EXPECT_TRUE(host.LastView.PanelVisible);
        EXPECT_EQ(host.LastView.BoxText, "Jan (level 01)");
        EXPECT_TRUE(host.LastView.PlayEnabled);
        EXPECT_EQ(host.ProfileText(), "Jan (level 01)\r\n");
        EXPECT_FALSE(host.TimerRunning);
    }
}

TEST_F(Flow, TicksAllocateNothing) {
    // Falls, a roll, a bomb, a monster and gems: every part of a step works.
    Dir.WriteLevel("LEVEL01.MAP", {
                                      "##########",
                                      "#P.O*_M__#",
                                      "#.._O____#",
                                      "#__B_=_*_#",
                                      "#._.___E_#",
                                      "##########",
                                  });
    Start();
    StartLevelAs("Eva");
    ASSERT_EQ(S.GameState, ScreenState::Intro);
    const int keys[] = {VkLeft, VkNone, VkUp, VkNone}; // walled in
    const long before = AllocationCount();
    int steps = 0;
    for (int ticks = 0; ticks < 15 + 60; ++ticks) {
        if (S.GameState == ScreenState::Playing && S.FrameCounter == 2)
            FormKeyDown(S, Host, keys[steps++ % 4], false);
        Tick();
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_EQ(S.GameState, ScreenState::Playing);
    EXPECT_TRUE(Host.Boxes.empty());
}

} // namespace
} // namespace rk
