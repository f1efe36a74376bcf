// The game flow: screen states, the tick, keys and clicks, the menu panel and profiles.
#include "Session.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <type_traits>

namespace rk {

namespace {

// Texts of the user interface.
const char* const MenuTitle = "Volba hráče";
const char* const PauseTitle = "Pauza";
const char* const StartHint = "Spustit hru";
const char* const ResumeHint = "Pokračovat ve hře";
const char* const WindowHint = "Klikni nebo stiskni klávesu pro menu";

// Resting compares the state before and after a step byte for byte.
static_assert(std::is_trivially_copyable_v<LevelMap> && std::is_trivially_copyable_v<WorldState>);

// Level files are numbered with two digits.
constexpr int LastLevelNumber = 99;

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

} // namespace

int CommandKey(CommandCode command) {
    for (const int key : {VkEscape, VkLeft, VkUp, VkRight, VkDown})
        if (KeyToCommand(key) == command) return key;
    return VkNone;
}

namespace {

bool IsArrow(int key) {
    return key == VkLeft || key == VkUp || key == VkRight || key == VkDown;
}

void RecordStep(StepRecord& record, char step) {
    if (record.Count < record.Steps.size())
        record.Steps[record.Count++] = step;
    else
        record.Full = true;
}

// The first `limit` characters of UTF-8 `text`; a byte that starts no
// sequence counts as one character, as CharacterCount counts them.
std::string FirstCharacters(const std::string& text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xc0) != 0x80 && count++ == limit) return text.substr(0, i);
    }
    return text;
}

// `relative` ("../DOC/ROKA.HTML") taken from the directory or address `base`.
std::string JoinPath(std::string base, std::string_view relative) {
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    while (relative.substr(0, 3) == "../") {
        relative.remove_prefix(3);
        const std::size_t slash = base.rfind('/');
        if (slash != std::string::npos && slash > 0) base.erase(slash);
    }
    return base + "/" + std::string(relative);
}

} // namespace

const char* const FinishedAllText =
    "Gratulujeme! Prošli jste všechny jeskyně Rokkadu. Novou hru začnete s novým profilem.";

const char* const HelpMissingText =
    "Nápovědu se nepodařilo otevřít. Otevřete si ji v prohlížeči, najdete ji zde: ";

Session::Session(SessionHost& host, FullCave fullCave) : Host(host), OnFullCave(fullCave) {}

// --- Helpers ---

void Session::SetTimerOn(bool running) {
    // While a box is up the timer waits for it; it runs again once it closes.
    if (BoxesOpen > 0) {
        TimerWanted = running;
        running = false;
    }
    TimerRunning = running;
    Host.SetTimer(running);
}

void Session::Stop(int exitCode) {
    StoppedState = true;
    SetTimerOn(false);
    Host.StopProgram(exitCode);
    throw ProgramStopped{};
}

MenuView& Session::EditView() {
    ViewDirty = true;
    return ViewState;
}

void Session::SyncView() {
    ViewDirty = false;
    Host.ViewChanged(ViewState, List);
}

void Session::ShowBoxTimerOff(BoxKind kind, const std::string& text, bool restartTimer) {
    // A modal box keeps ticks coming on the desktop: the timer is off while it
    // is shown, and a running timer starts again afterwards unless told
    // otherwise. The controls show the state the box belongs to.
    const bool wasRunning = TimerRunning || (BoxesOpen > 0 && TimerWanted);
    SetTimerOn(false);
    SyncView();
    if (Host.ShowBox(kind, text)) {
        if (wasRunning && restartTimer) SetTimerOn(true);
        return;
    }
    ++BoxesOpen;
    TimerWanted = wasRunning && restartTimer;
}

void Session::LoadBitmapFile(const char* file, Bitmap& into) {
    if (Host.LoadBitmap(file, into)) return;
    ShowBoxTimerOff(BoxKind::Error, std::string("Cannot open bitmap file ") + file, false);
    Stop(1);
}

template <typename Operation> void Session::Guarded(Operation&& operation, bool isTick) {
    if (StoppedState) return;
    try {
        operation();
    } catch (const ProgramStopped&) {
        return;
    } catch (const std::exception& error) {
        ShowBoxTimerOff(BoxKind::Error, error.what(), !isTick);
    } catch (...) {
        ShowBoxTimerOff(BoxKind::Error, "Unknown error", !isTick);
    }
    if (ViewDirty) SyncView();
}

void Session::ProfilesChanged() {
    ++EditView().ListRevision;
}

namespace {

// Keeps what could not be read of the list file beside it, once for each damage found.
void KeepUnread(ProfileList& list, SessionHost& host, ProfileText& text) {
    if (text.Unread.empty() || text.Unread == list.KeptUnread) return;
    if (host.KeepUnreadProfiles(text.Unread)) list.KeptUnread = std::move(text.Unread);
}

} // namespace

// Saves the list: this game's changes are applied to the file as it is now,
// which keeps what another game saved meanwhile, and the list shown becomes
// the result. A list that cannot be written changes for the run only; the
// player is told so once.
void Session::SaveProfileList() {
    // A file that cannot be read now is taken to hold what it held last.
    std::vector<std::string> disk = List.OnDisk;
    std::vector<std::uint8_t> bytes;
    if (Host.ReadProfileFile(bytes)) {
        ProfileText text = ReadProfileText(bytes);
        KeepUnread(List, Host, text);
        disk = std::move(text.Lines);
    }
    SetProfiles(List, MergeProfiles(List.OnDisk, List.Items, disk));
    ProfilesChanged();
    // The shown profile may have moved on in the other game's save.
    if (FindEntry(List, ViewState.BoxText) < 0) {
        const int i = FindProf(List, ViewState.BoxText);
        if (i >= 0) EditView().BoxText = List.Items[static_cast<std::size_t>(i)];
    }
    if (Host.WriteProfileFile(EncodeProfileList(List.Items))) {
        List.OnDisk = List.Items;
        return;
    }
    // Unsaved: what the file holds now is what this game's changes are still to be applied to.
    List.OnDisk = std::move(disk);
    if (List.UnsavedTold) return;
    List.UnsavedTold = true;
    ShowBoxTimerOff(BoxKind::Warning, ProfilesUnsavedText);
}

// Reads the list from its file; failures give an empty list. What cannot
// be read is kept beside the file, and the rest is the list.
void Session::LoadProfileList() {
    std::vector<std::uint8_t> bytes;
    ProfileText text;
    if (Host.ReadProfileFile(bytes)) text = ReadProfileText(bytes);
    KeepUnread(List, Host, text);
    List.OnDisk = text.Lines;
    SetProfiles(List, std::move(text.Lines));
    ProfilesChanged();
    EditView().BoxText.clear();
    NewName = true;
}

bool Session::PastLastLevel(int level) {
    // The last level is the highest-numbered level file there is; a gap
    // before it is a missing level, not the end of the game.
    for (int last = LastLevelNumber; last >= 1; --last)
        if (Host.FileExists(LevelFileName(last))) return level > last;
    return false;
}

void Session::CentreMenuPanel() {
    EditView().PanelLeft = (ScreenWidth - PanelWidth) / 2;
    EditView().PanelTop = (ScreenHeight - PanelHeight) / 2;
}

void Session::PlaceMenuPanel(int x, int y) {
    EditView().PanelLeft = std::clamp(x - PanelWidth / 2, 0, ScreenWidth - PanelWidth);
    EditView().PanelTop = std::clamp(y - PanelHeight / 2, 0, ScreenHeight - PanelHeight);
}

void Session::OpenTitleMenu(FocusTarget focus) {
    // Keys go to the panel from now on, so the window lets go of those it held.
    Held = HeldKeys{};
    EditView().PlayHint = StartHint;
    EditView().WindowHint.clear();
    EditView().Label = MenuTitle;
    EditView().PanelVisible = true;
    SyncView();
    Host.SetFocus(focus);
}

void Session::Pause() {
    Held = HeldKeys{};
    PausedState = true;
    EditView().PlayHint = ResumeHint;
    EditView().BoxEnabled = false;
    EditView().DeleteEnabled = false;
    EditView().Label = PauseTitle;
    EditView().PanelVisible = true;
    SyncView();
    Host.SetFocus(FocusTarget::PlayButton);
    SetTimerOn(false);
}

void Session::HideMenuPanel() {
    EditView().PanelVisible = false;
    SyncView();
    Host.SetFocus(FocusTarget::Window);
}

void Session::AdvanceProfile() {
    const std::string played = ViewState.BoxText;
    std::string name;
    int level = 0;
    ParseProfileEntry(played, name, level);
    const std::string next = FormatProfileEntry(name, level + 1);
    AddProfile(List, next);
    // The played entry itself goes, not the first entry of that name: after
    // level 99 the next entry reads "(level 00)" and sorts before it.
    const int old = FindEntry(List, played);
    if (old >= 0) List.Items.erase(List.Items.begin() + old);
    ProfilesChanged();
    EditView().BoxText = next;
    NewName = false;
    SaveProfileList();
}

void Session::TitleTick() {
    FrameCounter = 0;
    KeyCommand = CommandNone;
    PressedSinceStep = false;
    // Each visit of the title has exactly this one tick; the Play button
    // starts the timer again.
    SetTimerOn(false);
    Host.ShowFrame();
    if (DirectPlay) {
        DirectPlay = false;
        Host.LevelEnded(LevelCompleted);
    } else if (LevelCompleted) {
        // The profile moves on, and the menu opens where it was last placed,
        // ready for the next level: Enter starts it, whatever the last pause
        // left on the panel.
        AdvanceProfile();
        EditView().BoxEnabled = true;
        EditView().DeleteEnabled = true;
        EditView().PlayEnabled = !ViewState.BoxText.empty();
        OpenTitleMenu(FocusTarget::PlayButton);
        // The last level won: said at once, not at the next Play.
        std::string name;
        int level = 0;
        ParseProfileEntry(ViewState.BoxText, name, level);
        if (PastLastLevel(level)) ShowBoxTimerOff(BoxKind::Information, FinishedAllText, false);
    } else {
        EditView().WindowHint = WindowHint;
    }
}

void Session::BeginPlaying() {
    GameState = ScreenState::Playing;
    FrameCounter = 1;
    // A window left during the intro finds the level paused.
    if (!Active && !PausedState) {
        CentreMenuPanel();
        Pause();
    }
}

bool Session::StartIntro() {
    LoadBitmapFile(TileImagesFile, TileSheet);
    if (StartLevel(World, Map, 0) == StepResult::PoolFull) {
        CaveTooFull();
        return false;
    }
    Steps.Count = 0;
    Steps.Full = false;
    KeyCommand = CommandNone;
    PressedSinceStep = false;
    GameState = ScreenState::Intro; // FrameCounter is 0 since the title tick
    SetTimerOn(true);
    return true;
}

void Session::CaveTooFull() {
    if (OnFullCave == FullCave::EndProgram) {
        std::fputs(PoolFullLine, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        Stop(1);
    }
    ShowBoxTimerOff(BoxKind::Warning, CaveTooFullText, false);
    GameState = ScreenState::Title;
    FrameCounter = 0;
    KeyCommand = CommandNone;
    PressedSinceStep = false;
    LevelCompleted = false;
    PausedState = false;
    if (DirectPlay) {
        DirectPlay = false;
        Host.LevelEnded(false);
        return;
    }
    // Back to the menu of the title, the profile as it was.
    LoadBitmapFile(TitlePictureFile, ScreenBitmap);
    LoadBitmapFile(TitlePictureFile, TileSheet);
    Host.ShowFrame();
    EditView().BoxEnabled = true;
    EditView().DeleteEnabled = !NewName;
    EditView().PlayEnabled = !ViewState.BoxText.empty();
    OpenTitleMenu(FocusTarget::PlayButton);
}

StepInput Session::NextStepInput() {
    // A cave played with steps given plays them first.
    while (ReplayNext < Replay.size()) {
        const std::optional<StepInput> step = StepFromChar(Replay[ReplayNext++]);
        if (step) return *step;
    }
    // An arrow pressed since the last step counts, with Shift as it was at
    // the press or as it is now while the arrow is still held: a quick Shift
    // tap takes from beside the player even when both keys are up again.
    if (PressedSinceStep) {
        bool snap = PressShift;
        for (int i = 0; i < Held.Count && !snap; ++i)
            snap = ShiftDown && KeyToCommand(Held.Keys[static_cast<std::size_t>(i)]) == KeyCommand;
        return {KeyCommand, snap};
    }
    // Otherwise the arrow held last walks on, following Shift as it is now.
    if (Held.Count > 0)
        return {KeyToCommand(Held.Keys[static_cast<std::size_t>(Held.Count - 1)]), ShiftDown};
    return {CommandNone, ShiftDown};
}

void Session::PlayingTick() {
    DrawPlayFrame(FrameCounter, DrawTarget{ScreenBitmap, TileSheet, Map, World});
    Host.ShowFrame();
    if (FrameCounter == 4 && !RunStep()) return;
    ++FrameCounter;
}

// The step at the end of a play tick's fourth phase; false when the cave
// proved too full and the level was left.
bool Session::RunStep() {
    if (World.PlayerPresent != 0) {
        FrameCounter = 0;
    } else {
        // The end of the level: the outro uncovers the title picture from
        // the last frame shown.
        GameState = ScreenState::Outro;
        FrameCounter = -1;
        LevelCompleted = World.LevelWon != 0;
        SetTimerOn(false); // a failed load shows a box
        LoadBitmapFile(TitlePictureFile, TileSheet);
        SetTimerOn(true);
    }
    // The step also runs on the tick that notices the end; nothing of it
    // is ever drawn.
    const StepInput in = NextStepInput();
    KeyCommand = CommandNone;
    PressedSinceStep = false;
    // Only a step without a command can leave everything as it was; the
    // copies are taken for those alone.
    const bool idle = in.Command == CommandNone;
    if (idle) {
        std::memcpy(&MapBeforeStep, &Map, sizeof Map);
        std::memcpy(&WorldBeforeStep, &World, sizeof World);
    }
    if (Step(World, Map, in, &Sound.Events) == StepResult::PoolFull) {
        StepChangedNothing = false;
        CaveTooFull();
        return false;
    }
    StepChangedNothing = idle && Sound.Events.Count == 0 && Sound.Events.Lost == 0 &&
                         std::memcmp(&MapBeforeStep, &Map, sizeof Map) == 0 &&
                         std::memcmp(&WorldBeforeStep, &World, sizeof World) == 0;
    RecordStep(Steps, StepChar(in));
    SoundOfStep();
    return true;
}

bool Session::Resting() const {
    if (GameState != ScreenState::Playing || !StepChangedNothing || PausedState || !TimerRunning ||
        BoxesOpen > 0 || World.PlayerPresent == 0 || Held.Count > 0 || PressedSinceStep ||
        ReplayNext < Replay.size())
        return false;
    if (Sound.On && Sound.Bank != nullptr)
        for (const Voice& voice : Sound.Voices.Voices)
            if (voice.Active) return false;
    return true;
}

int Session::PassTicks(int count) {
    int passed = 0;
    Guarded(
        [&] {
            for (; passed < count && Resting(); ++passed) {
                if (FrameCounter == 4 && !RunStep()) {
                    ++passed;
                    return;
                }
                ++FrameCounter;
            }
        },
        true);
    return passed;
}

void Session::Press(int key) {
    Release(key); // pressed again without a release seen: it moves to the end
    if (Held.Count < static_cast<int>(Held.Keys.size()))
        Held.Keys[static_cast<std::size_t>(Held.Count++)] = key;
}

void Session::Release(int key) {
    int kept = 0;
    for (int i = 0; i < Held.Count; ++i)
        if (Held.Keys[static_cast<std::size_t>(i)] != key)
            Held.Keys[static_cast<std::size_t>(kept++)] = Held.Keys[static_cast<std::size_t>(i)];
    Held.Count = kept;
}

// --- The front end's events ---

void Session::SetProfileOrder(ProfileOrder less) {
    List.Less = std::move(less);
}

void Session::Start() {
    Guarded([&] {
        ResetBufferedFiles();
        LoadBitmapFile(TitlePictureFile, ScreenBitmap);
        LoadProfileList();
        GameState = ScreenState::Title;
        LevelCompleted = false;
        // Last, so that no tick can come while a box of the steps above is shown.
        SetTimerOn(true);
    });
}

void Session::Tick() {
    if (BoxesOpen > 0) return;
    Guarded(
        [&] {
            switch (GameState) {
            case ScreenState::Title:
                TitleTick();
                break;
            case ScreenState::Intro:
                DrawTransition(FrameCounter, 1, DrawTarget{ScreenBitmap, TileSheet, Map, World});
                Host.ShowFrame();
                if (FrameCounter == -1) BeginPlaying();
                break;
            case ScreenState::Playing:
                PlayingTick();
                break;
            case ScreenState::Outro:
                DrawTransition(FrameCounter, 0, DrawTarget{ScreenBitmap, TileSheet, Map, World});
                Host.ShowFrame();
                if (FrameCounter == -1) GameState = ScreenState::Title;
                break;
            default:
                break;
            }
            SoundOfTick();
        },
        true);
}

void Session::Key(const KeyInput& key) {
    if (BoxesOpen > 0) return;
    Guarded([&] {
        // Shift is followed through every event, repeats included: they
        // carry the keyboard's state as it is.
        ShiftDown = key.Shift;
        // A repeat is never a press, however late it comes: a held arrow
        // walks on by the session's own rule, and stops with its release.
        if (key.Repeat) return;
        if (!key.Down) {
            if (IsArrow(key.Key)) Release(key.Key);
            return;
        }
        if (key.Key == VkM) SwitchSound(); // in every state; the key does its usual part too
        if (GameState == ScreenState::Title) {
            if (ViewState.PanelVisible) return;
            CentreMenuPanel();
            OpenTitleMenu();
            return;
        }
        if (IsArrow(key.Key)) Press(key.Key);
        if (GameState != ScreenState::Playing) return;
        const CommandCode command = KeyToCommand(key.Key);
        if (command != CommandNone) {
            // Only the last command pressed before a step counts.
            KeyCommand = command;
            PressedSinceStep = true;
            PressShift = key.Shift;
        } else if (key.Key == VkP && !PausedState) {
            CentreMenuPanel();
            Pause();
        }
    });
}

void Session::Click(int x, int y) {
    if (BoxesOpen > 0) return;
    Guarded([&] {
        if (GameState != ScreenState::Title && GameState != ScreenState::Playing) return;
        // Placed before the test, so a click beside a shown panel moves it.
        const bool wasVisible = ViewState.PanelVisible;
        PlaceMenuPanel(x, y);
        if (wasVisible) return;
        if (GameState == ScreenState::Title)
            OpenTitleMenu();
        else
            Pause();
    });
}

void Session::WindowActive(bool active) {
    Guarded([&] {
        Active = active;
        if (active) return;
        // Releases will not be seen now.
        Held = HeldKeys{};
        ShiftDown = false;
        if (GameState == ScreenState::Playing && !PausedState) {
            CentreMenuPanel();
            Pause();
        }
    });
}

void Session::PlayCave(const LevelMap& map, std::string_view replay) {
    Guarded([&] {
        Replay.clear();
        for (char c : replay)
            if (!IsStepSpace(c)) Replay += c;
        ReplayNext = 0;
        Held = HeldKeys{};
        Map = map;
        DirectPlay = true;
        LevelCompleted = false;
        PausedState = false;
        FrameCounter = 0;
        EditView().PanelVisible = false;
        StartIntro();
    });
}

void Session::PlayPressed() {
    if (BoxesOpen > 0) return;
    Guarded([&] {
        if (GameState == ScreenState::Title) {
            if (NewName) {
                // A name that is no stored profile yet becomes one at level 1.
                const std::string entry = FormatProfileEntry(ViewState.BoxText, 1);
                AddProfile(List, entry);
                ProfilesChanged();
                SaveProfileList();
                EditView().BoxText = entry;
                EditView().DeleteEnabled = true;
                NewName = false;
            }
            std::string name;
            int level = 0;
            ParseProfileEntry(ViewState.BoxText, name, level);
            const std::string file = LevelFileName(level);
            if (Host.LoadLevel(file, Map) != 0) {
                // The timer is off at the title; the game stays there.
                if (PastLastLevel(level))
                    ShowBoxTimerOff(BoxKind::Information, FinishedAllText);
                else
                    ShowBoxTimerOff(BoxKind::Warning, "Cannot open map file " + file);
            } else if (!StartIntro()) {
                return;
            }
        } else if (PausedState) {
            // Carry on where the level stopped.
            PausedState = false;
            EditView().BoxEnabled = true;
            EditView().DeleteEnabled = true;
            SetTimerOn(true);
        } else {
            return;
        }
        HideMenuPanel();
    });
}

void Session::HelpPressed() {
    if (BoxesOpen > 0) return;
    Guarded([&] {
        if (!Host.OpenHelp(JoinPath(Host.GameDirectory(), HelpPageFile))) HelpNotOpened();
    });
}

void Session::HelpNotOpened() {
    Guarded([&] {
        ShowBoxTimerOff(BoxKind::Information,
                        HelpMissingText + JoinPath(Host.GameDirectory(), HelpPageFile));
    });
}

void Session::NameEdited(const std::string& text) {
    if (BoxesOpen > 0) return;
    Guarded([&] {
        std::string name;
        int level = 0;
        ParseProfileEntry(text, name, level);
        const int i = FindProf(List, name);
        NewName = i == -1;
        // A stored profile shows its whole entry; a new name is cut to the
        // most a name may have.
        EditView().BoxText =
            NewName ? FirstCharacters(name, NameLimit) : List.Items[static_cast<std::size_t>(i)];
        EditView().DeleteEnabled = !NewName;
        EditView().PlayEnabled = !ViewState.BoxText.empty();
    });
}

void Session::DeletePressed() {
    if (BoxesOpen > 0) return;
    Guarded([&] {
        const int i = FindProf(List, ViewState.BoxText);
        if (i != -1) {
            List.Items.erase(List.Items.begin() + i);
            ProfilesChanged();
            SaveProfileList();
        }
        NewName = true;
        EditView().DeleteEnabled = false;
        EditView().PlayEnabled = false;
        EditView().BoxText.clear();
        SyncView();
        Host.SetFocus(FocusTarget::ProfileBox);
    });
}

void Session::BoxClosed() {
    if (BoxesOpen == 0 || StoppedState) return;
    if (--BoxesOpen > 0) return;
    const bool wanted = TimerWanted;
    TimerWanted = false;
    if (wanted) SetTimerOn(true);
}

} // namespace rk
