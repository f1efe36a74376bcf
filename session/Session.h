// The game flow without a toolkit: screen states, the tick, keys and clicks,
// the menu panel, level start and end, and the player profiles.
//
// A front end owns one Session and one SessionHost. It hands its toolkit's
// events to the session's operations and carries out what the session asks of
// it through the host; it keeps no game state of its own and never learns
// when a step runs. Everything runs on one thread: no two operations ever run
// at once.
#pragma once

#include "Presentation.h"
#include "Profiles.h"
#include "Sound.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rk {

// The timer's interval: a frame every 57 ms, a game step every fourth frame.
constexpr int TickMilliseconds = 57;

// The screen states. Any other value makes a tick do nothing.
enum class ScreenState : std::int32_t { Title = 0, Intro = 1, Playing = 2, Outro = 3 };

// Virtual-key codes of the keys the game reads; other keys are 0.
enum VirtualKey : int {
    VkNone = 0,
    VkShift = 16,
    VkEscape = 27,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkM = 77,
    VkP = 80,
};

// The key that gives `command` during play (the one KeyToCommand reads so);
// VkNone for a command no key gives. For players that press keys for steps.
int CommandKey(CommandCode command);

// The file names the game uses, relative to its game directory.
inline constexpr const char* TitlePictureFile = "RKPICT.BMP";
inline constexpr const char* TileImagesFile = "RKICONS.BMP";
inline constexpr const char* HelpPageFile = "../DOC/ROKA.HTML";

// The kinds of the modal boxes with one OK button.
enum class BoxKind { Error, Warning, Information };

// Where the keyboard focus is to go.
enum class FocusTarget { Window, ProfileBox, PlayButton };

// The menu panel's size in client pixels.
constexpr int PanelWidth = 157;
constexpr int PanelHeight = 93;

// The most characters a new profile's name can have.
constexpr int NameLimit = 10;

// The texts of the boxes the game shows besides the failures.
extern const char* const FinishedAllText; // every level of the game directory is done
extern const char* const HelpMissingText; // the help page could not be opened; its path follows

// What the window shows besides the picture: the menu panel and its controls,
// and the window's own hint. A front end makes its controls look like this
// whenever the host hears that the view changed.
struct MenuView {
    bool PanelVisible = false; // Panel1
    int PanelLeft = 0;         // the panel's place in client pixels
    int PanelTop = 0;
    std::string Label;              // Label1: "Volba hráče" or "Pauza", empty at start
    std::string PlayHint;           // BitBtn1's hint: "Spustit hru" or "Pokračovat ve hře"
    std::string WindowHint;         // the window's own hint outside the panel
    std::string BoxText;            // ComboBox1's text: a whole entry or a name being typed
    bool BoxEnabled = true;         // ComboBox1
    bool PlayEnabled = false;       // BitBtn1
    bool DeleteEnabled = false;     // BitBtn3
    std::uint32_t ListRevision = 0; // grows whenever the profile list changes
};

// One key going down or up, as the front end saw it.
struct KeyInput {
    int Key = VkNone;    // the virtual-key code; VkNone for keys the game has no code for
    bool Down = true;    // pressed (or repeated) rather than released
    bool Shift = false;  // Shift is down now, after this event
    bool Repeat = false; // the desktop's automatic repeat of a held key, never a press
};

// What a front end does for the session. Every call comes on the session's
// thread, from inside one of its operations. Files are named relative to the
// game directory, which only the host knows.
class SessionHost {
public:
    virtual ~SessionHost() = default;

    // The screen bitmap holds a new frame: show it.
    virtual void ShowFrame() = 0;
    // Starts or stops the 57 ms timer whose ticks come back as Session::Tick.
    virtual void SetTimer(bool running) = 0;
    // Shows `text` in a modal box of `kind`. Returns true when the box is
    // closed already (a desktop box blocks); false when it stays up and the
    // front end calls Session::BoxClosed once the player closes it. The
    // session keeps the timer off and takes no input while a box is up.
    virtual bool ShowBox(BoxKind kind, const std::string& text) = 0;
    // The game directory as an absolute path, for what the player is told.
    virtual std::string GameDirectory() = 0;
    // Loads the Windows bitmap file `file` into `into`, cut or extended with
    // black at the right and bottom to 360 x 240. False when it cannot.
    virtual bool LoadBitmap(const std::string& file, Bitmap& into) = 0;
    // Loads the level file `file` into `into`: the level loader's result,
    // 0 when it loaded, 1 when the file cannot be opened, 2 when it is refused.
    virtual std::uint8_t LoadLevel(const std::string& file, LevelMap& into) = 0;
    // True when `file` is there (whether or not it is sound).
    virtual bool FileExists(const std::string& file) = 0;
    // The bytes of the profile list file. False when there is none or it
    // cannot be read.
    virtual bool ReadProfileFile(std::vector<std::uint8_t>& bytes) = 0;
    // Replaces the profile list file by `bytes` as a whole, or leaves it as it
    // was; false then.
    virtual bool WriteProfileFile(const std::vector<std::uint8_t>& bytes) = 0;
    // Asks the desktop to open the page at absolute `path`. False when no
    // opener could be started; an opener that fails later is reported through
    // Session::HelpNotOpened.
    virtual bool OpenHelp(const std::string& path) = 0;
    // Ends the program with `exitCode`. A front end that cannot end its
    // process returns, and the session then does nothing more.
    virtual void StopProgram(int exitCode) = 0;
    // The session's MenuView changed: make the controls look like it.
    virtual void ViewChanged(const MenuView& view, const ProfileList& profiles) = 0;
    // Moves the keyboard focus; comes after the ViewChanged that shows the target.
    virtual void SetFocus(FocusTarget target) = 0;
    // Keeps `bytes`, the part of the profile list file that could not be
    // read, beside the file (after what was kept there before), so that the
    // next save loses nothing. False when it cannot.
    virtual bool KeepUnreadProfiles(const std::vector<std::uint8_t>& bytes) {
        (void)bytes;
        return false;
    }
    // The sound of the tick just run, to be heard now: TickFrames frames of
    // stereo at SoundRate. Comes on every tick while the sound is on.
    virtual void PlaySound(const TickSamples& samples) { (void)samples; }
    // The player switched the sound on or off (M); a front end keeps the
    // choice for the next start.
    virtual void SoundSwitched(bool on) { (void)on; }
    // A cave started by PlayCave has ended and its outro is over: `won`
    // whether the player left through the exit. The steps played are in Record().
    virtual void LevelEnded(bool won) { (void)won; }
};

// The steps of the level being played, one step character each, in the step
// alphabet. Fixed storage, so that a step never allocates; a level longer
// than this keeps its first steps only.
struct StepRecord {
    std::array<char, 1 << 16> Steps{}; // the first Count are the steps played
    std::size_t Count = 0;
    bool Full = false; // steps were played past the end of Steps
};

// What the session does when a cave holds more moving things than the
// engine's pool: the desktop game ends with exit code 1 after the engine's
// usage line, as it always has; every other front end says so in a box and
// leaves the level, with nothing lost.
enum class FullCave { EndProgram, LeaveLevel };

// The game flow, one instance for the run. Each operation runs guarded: a
// failed check or an I/O error is shown in an error box and ends only that
// operation; a tick that fails leaves the timer off, so that a fault of every
// tick does not bury the player in boxes (a click pauses and Play carries on).
class Session {
public:
    // The host must outlive the session.
    explicit Session(SessionHost& host, FullCave fullCave = FullCave::LeaveLevel);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // --- The front end's events ---

    // The window's start: the title picture, the profile list, the title
    // state, the timer on. Stops the program with exit code 1 when the title
    // picture cannot be loaded.
    void Start();
    // One tick of the game loop.
    void Tick();
    // Whether the level being played rests: its last step left the cave and
    // the engine's state exactly as it found them, with no key held or
    // pressed since, no steps left to replay and no sound still sounding.
    // Until the next event every tick then repeats that same step, so a
    // front end whose frames have not changed for a whole step may stop its
    // timer, and catch the ticks up with PassTicks before the next event.
    bool Resting() const;
    // Runs `count` ticks of a resting level as Tick would, steps and their
    // record included, but draws nothing and renders no sound: the frames
    // would equal the one shown and the sound would be silence. Stops early,
    // and gives the ticks it ran, if the level stops resting.
    int PassTicks(int count);
    // A key down, repeated or up while no control of the panel has the
    // keyboard; releases wherever the keyboard is.
    void Key(const KeyInput& key);
    // A mouse button pressed over the window outside the panel, at client (x, y).
    void Click(int x, int y);
    // The window became the one the player is at (shown, not minimised,
    // active) or stopped being it; leaving lets the held keys go and pauses a
    // level being played. Being told twice changes nothing.
    void WindowActive(bool active);
    // The Play button: starts the profile's level at the title, or resumes.
    void PlayPressed();
    // The help button: asks the host to open the help page.
    void HelpPressed();
    // The opener of the help page failed after it was started.
    void HelpNotOpened();
    // The player edited the profile box's text to `text` or picked an entry.
    void NameEdited(const std::string& text);
    // The delete button: removes the shown profile.
    void DeletePressed();
    // A box that ShowBox left up was closed.
    void BoxClosed();
    // Starts `map` at once, without the title, the menu or a profile (a cave
    // editor's play view): the intro, the level with the usual keys and the
    // outro, then host.LevelEnded. Steps are taken from `replay` (the step
    // alphabet, white space skipped) while it lasts, then from the keys.
    void PlayCave(const LevelMap& map, std::string_view replay = {});
    // The order of the profile list (the language's collation); before Start.
    void SetProfileOrder(ProfileOrder less);
    // The effects the front end read from the game directory; without them
    // (or with an empty bank) the game is silent. The bank must outlive the
    // session.
    void SetSounds(const SoundBank& bank);
    // Switches the sound on or off without telling the host: the front
    // end's remembered choice at start. M switches it while the game runs.
    void SetSoundOn(bool on);

    // --- What a front end may read ---

    const Bitmap& Screen() const { return ScreenBitmap; }
    const MenuView& View() const { return ViewState; }
    const ProfileList& Profiles() const { return List; }
    const StepRecord& Record() const { return Steps; }
    ScreenState State() const { return GameState; }
    // States 1 and 3: the transition frame drawn next, 0..14, -1 once done;
    // state 2: the animation phase of the coming frame, 1..4.
    int Frame() const { return FrameCounter; }
    bool Paused() const { return PausedState; }
    // The running level's state, for what the picture shows of it (gems
    // still needed, the player in the cave, the level won).
    const WorldState& LevelState() const { return World; }
    // Whether the level that ended last was won.
    bool LastLevelWon() const { return LevelCompleted; }
    bool TimerOn() const { return TimerRunning; }
    bool Stopped() const { return StoppedState; }
    bool SoundOn() const { return Sound.On; }

private:
    // The arrow keys held down, in the order they went down.
    struct HeldKeys {
        std::array<int, 4> Keys{};
        int Count = 0;
    };

    template <typename Operation> void Guarded(Operation&& operation, bool isTick = false);
    void SetTimerOn(bool running);
    [[noreturn]] void Stop(int exitCode);
    MenuView& EditView();
    void SyncView();
    void ShowBoxTimerOff(BoxKind kind, const std::string& text, bool restartTimer = true);
    void LoadBitmapFile(const char* file, Bitmap& into);
    void ProfilesChanged();
    void SaveProfileList();
    void LoadProfileList();
    bool PastLastLevel(int level);
    void CentreMenuPanel();
    void PlaceMenuPanel(int x, int y);
    void OpenTitleMenu(FocusTarget focus = FocusTarget::ProfileBox);
    void Pause();
    void HideMenuPanel();
    void AdvanceProfile();
    void TitleTick();
    void BeginPlaying();
    bool StartIntro();
    void CaveTooFull();
    StepInput NextStepInput();
    void PlayingTick();
    bool RunStep();
    void Press(int key);
    void Release(int key);
    void SoundOfStep();
    void SoundOfTick();
    void SwitchSound();

    // The sound: what the last step brought about, the mixer that renders
    // it, the tick's samples, the player's switch (SessionSound.cpp).
    struct SoundState {
        const SoundBank* Bank = nullptr; // the front end's effects; none: silence
        StepEvents Events;
        Mixer Voices;
        TickSamples Out{};
        bool On = true;
    };

    SessionHost& Host;
    FullCave OnFullCave;
    Bitmap ScreenBitmap; // the back buffer; at start the title picture
    Bitmap TileSheet;    // tile images during a level, the title picture after it
    ScreenState GameState = ScreenState::Title;
    std::int32_t FrameCounter = 0;        // see Frame()
    CommandCode KeyCommand = CommandNone; // the command pressed for the next step
    bool PressedSinceStep = false;        // KeyCommand came from a press since the last step
    bool PressShift = false;              // Shift was down at that press
    bool ShiftDown = false;               // Shift is down now, as the last key event said
    HeldKeys Held;                        // arrows down now
    bool LevelCompleted = false;          // the level that ended last was won
    bool PausedState = false;             // a level is paused, its menu shown
    bool NewName = true;                  // the box shows a name that is no stored profile
    bool Active = true;                   // the window is the one the player is at
    bool DirectPlay = false;              // the level came from PlayCave, not a profile
    std::string Replay;                   // PlayCave's steps, white space removed
    std::size_t ReplayNext = 0;           // the next of them
    LevelMap Map;                         // the loaded level, then the live cave
    WorldState World;                     // the engine's state of the running level
    ProfileList List;                     // ComboBox1's items
    MenuView ViewState;                   // the panel and hints as shown
    bool TimerRunning = false;            // Timer1 is enabled
    bool TimerWanted = false;             // the timer runs again once the open boxes close
    int BoxesOpen = 0;                    // boxes the host left up
    bool StoppedState = false;            // the program was asked to end
    bool ViewDirty = false;               // the view changed since the host last saw it
    StepRecord Steps;                     // the steps of the level being played
    SoundState Sound;                     // the sound of each step and tick
    // For Resting: the last step was given no command and changed nothing,
    // and the cave and engine state it started from (fixed storage, so that
    // a step still allocates nothing).
    bool StepChangedNothing = false;
    LevelMap MapBeforeStep;
    WorldState WorldBeforeStep;
};

} // namespace rk
