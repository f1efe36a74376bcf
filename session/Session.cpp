// The game flow: screen states, the tick, keys and clicks, the menu panel and profiles.
#include "Session.h"
#include "SessionSound.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace rk {

namespace {

// Texts of the user interface.
const char* const MenuTitle = "Volba hráče";
const char* const PauseTitle = "Pauza";
const char* const StartHint = "Spustit hru";
const char* const ResumeHint = "Pokračovat ve hře";
const char* const WindowHint = "Klikni nebo stiskni klávesu pro menu";

} // namespace

const char* const FinishedAllText =
    "Gratulujeme! Prošli jste všechny jeskyně Rokkadu. Novou hru začnete s novým profilem.";

namespace {

// Thrown past the rest of an operation once the program was asked to end by
// a front end that could not end it there and then.
struct ProgramStopped {};

// The command a key gives during play; CommandNone for keys that give none.
CommandCode KeyToCommand(int key) {
    switch (key) {
    case VkEscape:
        return CommandGiveUp;
    case VkLeft:
        return CommandLeft;
    case VkUp:
        return CommandUp;
    case VkRight:
        return CommandRight;
    case VkDown:
        return CommandDown;
    default:
        return CommandNone;
    }
}

bool IsArrow(int key) {
    return key == VkLeft || key == VkUp || key == VkRight || key == VkDown;
}

void Release(HeldKeys& held, int key) {
    int kept = 0;
    for (int i = 0; i < held.Count; ++i)
        if (held.Keys[static_cast<std::size_t>(i)] != key)
            held.Keys[static_cast<std::size_t>(kept++)] = held.Keys[static_cast<std::size_t>(i)];
    held.Count = kept;
}

void Press(HeldKeys& held, int key) {
    // Pressed again without a release seen in between: it moves to the end.
    Release(held, key);
    if (held.Count < static_cast<int>(held.Keys.size()))
        held.Keys[static_cast<std::size_t>(held.Count++)] = key;
}

void RecordStep(StepRecord& record, char step) {
    if (record.Count < record.Steps.size())
        record.Steps[record.Count++] = step;
    else
        record.Full = true;
}

DrawTarget Target(Session& s) {
    return DrawTarget{s.ScreenBitmap, s.TileSheet, s.Map, s.World};
}

void SetTimer(Session& s, SessionHost& host, bool running) {
    s.TimerOn = running;
    host.SetTimer(running);
}

void Stop(Session& s, SessionHost& host, int exitCode) {
    s.Stopped = true;
    SetTimer(s, host, false);
    host.StopProgram(exitCode);
    throw ProgramStopped{};
}

// The view, to be changed: the front end hears of it when the operation ends.
MenuView& EditView(Session& s) {
    s.ViewDirty = true;
    return s.View;
}

// Brings the front end's controls up to date with the view.
void SyncView(Session& s, SessionHost& host) {
    s.ViewDirty = false;
    host.ViewChanged(s.View, s.Profiles);
}

// Shows a box with the timer off, since a modal box keeps ticks coming; a
// running timer is started again afterwards unless told otherwise. The
// controls show the state the box belongs to.
void ShowBoxTimerOff(Session& s, SessionHost& host, BoxKind kind, const std::string& text,
                     bool restartTimer = true) {
    const bool wasRunning = s.TimerOn;
    SetTimer(s, host, false);
    SyncView(s, host);
    host.ShowBox(kind, text);
    if (wasRunning && restartTimer) SetTimer(s, host, true);
}

// Loads a bitmap file; one that cannot be loaded ends the program.
void LoadBitmapFile(Session& s, SessionHost& host, const char* file, Bitmap& into) {
    if (host.LoadBitmap(file, into)) return;
    ShowBoxTimerOff(s, host, BoxKind::Error, std::string("Cannot open bitmap file ") + file, false);
    Stop(s, host, 1);
}

// Runs an operation; shows what it throws in an error box. The view is
// brought up to date afterwards in every case.
template <typename Operation>
void Guarded(Session& s, SessionHost& host, Operation&& operation, bool isTick = false) {
    if (s.Stopped) return;
    try {
        operation();
    } catch (const ProgramStopped&) {
        return;
    } catch (const std::exception& error) {
        ShowBoxTimerOff(s, host, BoxKind::Error, error.what(), !isTick);
    } catch (...) {
        ShowBoxTimerOff(s, host, BoxKind::Error, "Unknown error", !isTick);
    }
    if (s.ViewDirty) SyncView(s, host);
}

void ProfilesChanged(Session& s) {
    ++EditView(s).ListRevision;
}

// Writes the list to its file; failures are ignored.
void SaveProfileList(Session& s, SessionHost& host) {
    host.WriteProfileFile(EncodeProfileList(s.Profiles.Items));
}

// Reads the list from its file; failures give an empty list.
void LoadProfileList(Session& s, SessionHost& host) {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> lines;
    if (host.ReadProfileFile(bytes)) lines = DecodeProfileList(bytes);
    SetProfiles(s.Profiles, std::move(lines));
    ProfilesChanged(s);
    EditView(s).BoxText.clear();
}

// True when the level file of `level` is not there at all while the one of
// the level before is: the profile has finished the last level there is.
bool FinishedEveryLevel(int level) {
    std::error_code ignored;
    return !std::filesystem::exists(LevelFileName(level), ignored) &&
           std::filesystem::is_regular_file(LevelFileName(level - 1), ignored);
}

void CentreMenuPanel(Session& s) {
    EditView(s).PanelLeft = (ScreenWidth - PanelWidth) / 2;
    EditView(s).PanelTop = (ScreenHeight - PanelHeight) / 2;
}

// The panel as the menu of the title, the focus on `focus`. Keys go to the
// panel from now on, so the window lets go of those it held.
void OpenTitleMenu(Session& s, SessionHost& host, FocusTarget focus = FocusTarget::ProfileBox) {
    s.Held = HeldKeys{};
    EditView(s).PlayHint = StartHint;
    EditView(s).WindowHint.clear();
    EditView(s).Label = MenuTitle;
    EditView(s).PanelVisible = true;
    SyncView(s, host);
    host.SetFocus(focus);
}

// The panel as the pause menu; stops the timer.
void Pause(Session& s, SessionHost& host) {
    s.Held = HeldKeys{};
    EditView(s).PlayHint = ResumeHint;
    EditView(s).BoxEnabled = false;
    EditView(s).DeleteEnabled = false;
    EditView(s).Label = PauseTitle;
    EditView(s).PanelVisible = true;
    SyncView(s, host);
    host.SetFocus(FocusTarget::PlayButton);
    SetTimer(s, host, false);
}

// Hides the panel; the keys go to the window again.
void HideMenuPanel(Session& s, SessionHost& host) {
    EditView(s).PanelVisible = false;
    SyncView(s, host);
    host.SetFocus(FocusTarget::Window);
}

// Replaces the played entry shown in the box by the next level's, and saves.
void AdvanceProfile(Session& s, SessionHost& host) {
    const std::string played = s.View.BoxText;
    std::string name;
    int level = 0;
    ParseProfileEntry(played, name, level);
    const std::string next = FormatProfileEntry(name, level + 1);
    AddProfile(s.Profiles, next);
    // The played entry itself goes, not the first entry of that name: after
    // level 99 the next entry reads "(level 00)" and sorts before it.
    const int old = FindEntry(s.Profiles, played);
    if (old >= 0) s.Profiles.Items.erase(s.Profiles.Items.begin() + old);
    ProfilesChanged(s);
    EditView(s).BoxText = next;
    SaveProfileList(s, host);
}

void TitleTick(Session& s, SessionHost& host) {
    s.FrameCounter = 0;
    s.KeyCommand = CommandNone;
    // Each visit of the title has exactly this one tick; the Play button
    // starts the timer again.
    SetTimer(s, host, false);
    host.ShowFrame();
    if (s.DirectPlay) {
        s.DirectPlay = false;
        host.LevelEnded(s.LevelCompleted);
    } else if (s.LevelCompleted) {
        // The profile moves on, and the menu opens where it was last placed,
        // ready for the next level: Enter starts it, whatever the last pause
        // left on the panel.
        AdvanceProfile(s, host);
        EditView(s).BoxEnabled = true;
        EditView(s).DeleteEnabled = true;
        EditView(s).PlayEnabled = !s.View.BoxText.empty();
        OpenTitleMenu(s, host, FocusTarget::PlayButton);
    } else {
        EditView(s).WindowHint = WindowHint;
    }
}

// The intro is over; a window that lost the focus meanwhile finds the level paused.
void BeginPlaying(Session& s, SessionHost& host) {
    s.GameState = ScreenState::Playing;
    s.FrameCounter = 1;
    if (!s.WindowActive && !s.View.PanelVisible) {
        CentreMenuPanel(s);
        Pause(s, host);
    }
}

// The cave in s.Map holds more moving things than the engine can play. The
// desktop game ends as it always has; every other front end says so and goes
// back to where the level was started from, with nothing lost.
void CaveTooFull(Session& s, SessionHost& host) {
    if (s.EndOnFullCave) {
        std::fputs(PoolFullLine, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        Stop(s, host, 1);
    }
    ShowBoxTimerOff(s, host, BoxKind::Warning, CaveTooFullText, false);
    s.GameState = ScreenState::Title;
    s.FrameCounter = 0;
    s.KeyCommand = CommandNone;
    s.LevelCompleted = false;
    if (s.DirectPlay) {
        s.DirectPlay = false;
        host.LevelEnded(false);
        return;
    }
    LoadBitmapFile(s, host, TitlePictureFile, s.ScreenBitmap);
    LoadBitmapFile(s, host, TitlePictureFile, s.TileSheet);
    host.ShowFrame();
    EditView(s).BoxEnabled = true;
    EditView(s).DeleteEnabled = FindProf(s.Profiles, s.View.BoxText) != -1;
    EditView(s).PlayEnabled = !s.View.BoxText.empty();
    OpenTitleMenu(s, host, FocusTarget::PlayButton);
}

// Loads the tile images, starts the level in s.Map and the intro. False when
// the cave is too full to play (and said so).
bool StartIntro(Session& s, SessionHost& host) {
    LoadBitmapFile(s, host, TileImagesFile, s.TileSheet);
    if (StartLevel(s.World, s.Map, 0) == StepResult::PoolFull) {
        CaveTooFull(s, host);
        return false;
    }
    s.Record = StepRecord{};
    s.KeyCommand = CommandNone;
    s.PressedSinceStep = false;
    s.GameState = ScreenState::Intro; // FrameCounter is 0 since the title tick
    SetTimer(s, host, true);
    return true;
}

void PlayingTick(Session& s, SessionHost& host) {
    // A held arrow repeats on every tick, as if the desktop repeated it at the
    // game's pace; a real press since the last step is never overridden.
    if (s.Held.Count > 0 && !s.PressedSinceStep)
        s.KeyCommand = KeyToCommand(s.Held.Keys[static_cast<std::size_t>(s.Held.Count - 1)]);
    DrawPlayFrame(s.FrameCounter, Target(s));
    host.ShowFrame();
    if (s.FrameCounter == 4) {
        if (s.World.PlayerPresent != 0) {
            s.FrameCounter = 0;
        } else {
            // The end of the level: the outro uncovers the title picture from
            // the last frame shown.
            s.GameState = ScreenState::Outro;
            s.FrameCounter = -1;
            s.LevelCompleted = s.World.LevelWon != 0;
            SetTimer(s, host, false); // a failed load shows a box
            LoadBitmapFile(s, host, TitlePictureFile, s.TileSheet);
            SetTimer(s, host, true);
        }
        // The step also runs on the tick that notices the end; nothing of it
        // is ever drawn.
        const StepInput in{s.KeyCommand, s.ShiftHeld};
        s.KeyCommand = CommandNone;
        s.PressedSinceStep = false;
        if (Step(s.World, s.Map, in, &s.Events) == StepResult::PoolFull) {
            CaveTooFull(s, host);
            return;
        }
        RecordStep(s.Record, StepChar(in));
        SoundOfStep(s);
    }
    ++s.FrameCounter;
}

} // namespace

void FormCreate(Session& s, SessionHost& host) {
    Guarded(s, host, [&] {
        ResetBufferedFiles();
        LoadBitmapFile(s, host, TitlePictureFile, s.ScreenBitmap);
        LoadProfileList(s, host);
        LoadSounds(s);
        s.GameState = ScreenState::Title;
        s.LevelCompleted = false;
        // Last, so that no tick can come while a box of the steps above is shown.
        SetTimer(s, host, true);
    });
}

void Timer1Timer(Session& s, SessionHost& host) {
    Guarded(
        s, host,
        [&] {
            switch (s.GameState) {
            case ScreenState::Title:
                TitleTick(s, host);
                break;
            case ScreenState::Intro:
                DrawTransition(s.FrameCounter, 1, Target(s));
                host.ShowFrame();
                if (s.FrameCounter == -1) BeginPlaying(s, host);
                break;
            case ScreenState::Playing:
                PlayingTick(s, host);
                break;
            case ScreenState::Outro:
                DrawTransition(s.FrameCounter, 0, Target(s));
                host.ShowFrame();
                if (s.FrameCounter == -1) s.GameState = ScreenState::Title;
                break;
            default:
                break;
            }
            SoundOfTick(s, host);
        },
        true);
}

void PlaceMenuPanel(Session& s, int x, int y) {
    EditView(s).PanelLeft = std::clamp(x - PanelWidth / 2, 0, ScreenWidth - PanelWidth);
    EditView(s).PanelTop = std::clamp(y - PanelHeight / 2, 0, ScreenHeight - PanelHeight);
}

void FormMouseDown(Session& s, SessionHost& host, int x, int y) {
    Guarded(s, host, [&] {
        if (s.GameState != ScreenState::Title && s.GameState != ScreenState::Playing) return;
        // Placed before the test, so a click beside a shown panel moves it.
        const bool wasVisible = s.View.PanelVisible;
        PlaceMenuPanel(s, x, y);
        if (wasVisible) return;
        if (s.GameState == ScreenState::Title)
            OpenTitleMenu(s, host);
        else
            Pause(s, host);
    });
}

void FormKeyDown(Session& s, SessionHost& host, int key, bool shift) {
    Guarded(s, host, [&] {
        if (key == VkM) SwitchSound(s, host); // in every state; the key does its usual part too
        if (s.GameState == ScreenState::Title) {
            if (s.View.PanelVisible) return;
            CentreMenuPanel(s);
            OpenTitleMenu(s, host);
            return;
        }
        if (IsArrow(key)) Press(s.Held, key);
        if (s.GameState != ScreenState::Playing) return;
        const CommandCode command = KeyToCommand(key);
        if (command != CommandNone) {
            s.KeyCommand = command;
            s.PressedSinceStep = true;
        } else if (key == VkP && !s.View.PanelVisible) {
            CentreMenuPanel(s);
            Pause(s, host);
        }
        s.ShiftHeld = shift;
    });
}

void FormKeyUp(Session& s, SessionHost& host, int key, bool shift) {
    Guarded(s, host, [&] {
        if (IsArrow(key)) {
            Release(s.Held, key);
            // A command only the key's repeat had set goes with the key, so
            // the figure stops after the move under way; a tap stays.
            if (s.KeyCommand == KeyToCommand(key) && !s.PressedSinceStep)
                s.KeyCommand = CommandNone;
        }
        if (s.GameState == ScreenState::Playing) s.ShiftHeld = shift;
    });
}

void FormDeactivate(Session& s, SessionHost& host) {
    Guarded(s, host, [&] {
        s.WindowActive = false;
        // Releases will not be seen now.
        s.Held = HeldKeys{};
        if (s.GameState == ScreenState::Playing) s.ShiftHeld = false;
        if (s.GameState == ScreenState::Playing && !s.View.PanelVisible) {
            CentreMenuPanel(s);
            Pause(s, host);
        }
    });
}

void FormActivate(Session& s, SessionHost& host) {
    Guarded(s, host, [&] { s.WindowActive = true; });
}

void PlayLevelMap(Session& s, SessionHost& host, const LevelMap& map) {
    Guarded(s, host, [&] {
        s.Map = map;
        s.DirectPlay = true;
        s.LevelCompleted = false;
        s.FrameCounter = 0;
        EditView(s).PanelVisible = false;
        StartIntro(s, host);
    });
}

void BitBtn1Click(Session& s, SessionHost& host) {
    Guarded(s, host, [&] {
        if (!s.View.DeleteEnabled && s.GameState == ScreenState::Title) {
            // A name that is no stored profile yet becomes one at level 1.
            const std::string entry = FormatProfileEntry(s.View.BoxText, 1);
            AddProfile(s.Profiles, entry);
            ProfilesChanged(s);
            SaveProfileList(s, host);
            EditView(s).BoxText = entry;
            EditView(s).DeleteEnabled = true;
        }
        if (s.GameState == ScreenState::Title) {
            std::string name;
            int level = 0;
            ParseProfileEntry(s.View.BoxText, name, level);
            const std::string file = LevelFileName(level);
            if (LoadLevelMap(file.c_str(), s.Map) != 0) {
                // The timer is off at the title; the game stays there.
                if (FinishedEveryLevel(level))
                    ShowBoxTimerOff(s, host, BoxKind::Information, FinishedAllText);
                else
                    ShowBoxTimerOff(s, host, BoxKind::Warning, "Cannot open map file " + file);
            } else if (!StartIntro(s, host)) {
                return;
            }
        } else {
            // Paused: carry on where the level stopped.
            EditView(s).BoxEnabled = true;
            EditView(s).DeleteEnabled = true;
            SetTimer(s, host, true);
        }
        HideMenuPanel(s, host);
    });
}

void BitBtn2Click(Session& s, SessionHost& host) {
    Guarded(s, host, [&] { host.OpenHelp(HelpPageFile); });
}

void ComboBox1Change(Session& s, SessionHost& host, const std::string& text) {
    Guarded(s, host, [&] {
        std::string name;
        int level = 0;
        ParseProfileEntry(text, name, level);
        EditView(s).BoxText = name;
        const int i = FindProf(s.Profiles, s.View.BoxText);
        if (i != -1) {
            EditView(s).DeleteEnabled = true;
            EditView(s).BoxText = s.Profiles.Items[static_cast<std::size_t>(i)];
        } else {
            EditView(s).DeleteEnabled = false;
        }
        EditView(s).PlayEnabled = !s.View.BoxText.empty();
    });
}

void BitBtn3Click(Session& s, SessionHost& host) {
    Guarded(s, host, [&] {
        const int i = FindProf(s.Profiles, s.View.BoxText);
        if (i != -1) {
            s.Profiles.Items.erase(s.Profiles.Items.begin() + i);
            ProfilesChanged(s);
            SaveProfileList(s, host);
        }
        EditView(s).DeleteEnabled = false;
        EditView(s).PlayEnabled = false;
        EditView(s).BoxText.clear();
        SyncView(s, host);
        host.SetFocus(FocusTarget::ProfileBox);
    });
}

} // namespace rk
