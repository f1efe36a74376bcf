// The game flow without a toolkit: screen states, the tick, keys and clicks,
// the menu panel, level start and end, and the player profiles.
//
// A front end owns one Session and one SessionHost. It turns its toolkit's
// events into the operations below and carries out what the session asks of
// it through the host; it keeps no game state of its own. Everything runs on
// one thread: no two operations ever run at once.
#pragma once

#include "Presentation.h"
#include "Profiles.h"
#include "Sound.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rk {

// The timer's interval: a frame every 57 ms, a game step every fourth frame.
constexpr int TickMilliseconds = 57;

// The screen states of GameState. Any other value makes a tick do nothing.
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

// The file names the game reads, relative to the working directory.
inline constexpr const char* TitlePictureFile = "RKPICT.BMP";
inline constexpr const char* TileImagesFile = "RKICONS.BMP";
inline constexpr const char* HelpPageFile = "../DOC/ROKA.HTML";

// The kinds of the modal boxes with one OK button.
enum class BoxKind { Error, Warning, Information };

// Where the keyboard focus is to go.
enum class FocusTarget { Window, ProfileBox, PlayButton };

// The menu panel's size and the client area it stays inside.
constexpr int PanelWidth = 157;
constexpr int PanelHeight = 93;

// The most characters the player can type into the profile box.
constexpr int NameLimit = 10;

// What the window shows besides the picture: the menu panel and its controls,
// and the window's own hint. A front end makes its controls look like this
// whenever the session tells it the view changed.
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

// What a front end does for the session. Every call comes on the session's
// thread, from inside one of its operations.
class SessionHost {
public:
    virtual ~SessionHost() = default;

    // The screen bitmap holds a new frame: copy it to the window.
    virtual void ShowFrame() = 0;
    // Starts or stops the 57 ms timer whose ticks come back as Tick().
    virtual void SetTimer(bool running) = 0;
    // Loads the Windows bitmap file `file` into `into`, cut or extended with
    // black at the right and bottom to 360 x 240. False when it cannot.
    virtual bool LoadBitmap(const std::string& file, Bitmap& into) = 0;
    // Shows `text` in a modal box of `kind` and returns once it is closed.
    // The timer is off while the session shows a box.
    virtual void ShowBox(BoxKind kind, const std::string& text) = 0;
    // Asks the desktop to open the help page `file`; the outcome is not examined.
    virtual void OpenHelp(const std::string& file) = 0;
    // Ends the program with `exitCode`. A front end that cannot end its
    // process returns, and the session then does nothing more.
    virtual void StopProgram(int exitCode) = 0;
    // The session's MenuView changed: make the controls look like it.
    virtual void ViewChanged(const MenuView& view, const ProfileList& profiles) = 0;
    // Moves the keyboard focus; comes after the ViewChanged that shows the target.
    virtual void SetFocus(FocusTarget target) = 0;
    // The bytes of the profile list file. False when there is none or it
    // cannot be read.
    virtual bool ReadProfileFile(std::vector<std::uint8_t>& bytes) = 0;
    // Replaces the profile list file by `bytes` as a whole, or leaves it as it
    // was. The result is not examined.
    virtual bool WriteProfileFile(const std::vector<std::uint8_t>& bytes) = 0;
    // The sound of the tick just run, to be heard now: TickFrames frames of
    // stereo at SoundRate. Comes on every tick while the sound is on.
    virtual void PlaySound(const TickSamples& samples) { (void)samples; }
    // The player switched the sound on or off (M); a front end keeps the
    // choice for the next start.
    virtual void SoundSwitched(bool on) { (void)on; }
    // A level started by PlayLevelMap has ended and its outro is over: `won`
    // whether the player left through the exit. The steps played are in the
    // session's record.
    virtual void LevelEnded(bool won) { (void)won; }
};

// The steps of the level being played, one step character each, as the cave
// alphabet writes them ('.' ',' L R U D l r u d X x). Fixed storage, so that a
// step never allocates; a level longer than this keeps its first steps only.
struct StepRecord {
    std::array<char, 1 << 16> Steps{}; // the first Count are the steps played
    std::size_t Count = 0;
    bool Full = false; // steps were played past the end of Steps
};

// The arrow keys held down, in the order they went down.
struct HeldKeys {
    std::array<int, 4> Keys{}; // virtual-key codes of the arrows held
    int Count = 0;
};

// The whole run-time state of the game, one instance for the run.
struct Session {
    Bitmap ScreenBitmap; // the back buffer; at start the title picture
    Bitmap TileSheet;    // tile images during a level, the title picture after it
    ScreenState GameState = ScreenState::Title;
    // States 1 and 3: the transition frame to draw next, 0..14, -1 once done;
    // state 2: the animation phase of the coming frame, 1..4.
    std::int32_t FrameCounter = 0;
    CommandCode KeyCommand = CommandNone; // command for the next game step
    bool ShiftHeld = false;               // Shift was held at the last key press in play
    bool LevelCompleted = false;          // the level that ended last was won
    LevelMap Map;                         // the loaded level, then the live cave
    WorldState World;                     // the engine's state of the running level
    ProfileList Profiles;                 // ComboBox1's items
    MenuView View;                        // the panel and hints as shown
    bool TimerOn = false;                 // Timer1 is enabled
    bool Stopped = false;                 // the program was asked to end
    bool ViewDirty = false;               // View changed since the front end last saw it
    HeldKeys Held;                        // arrows down now, repeated on every tick
    bool PressedSinceStep = false;        // KeyCommand came from a real press, not a repeat
    bool WindowActive = true;             // the window has the focus and is shown
    bool DirectPlay = false;              // the level came from PlayLevelMap, not a profile
    StepRecord Record;                    // the steps of the level being played
    // A cave that fills the engine's pool ends the program with exit code 1
    // after the engine's usage line, as the desktop game always has; when
    // false it is said in a box and the level is left, nothing lost.
    bool EndOnFullCave = false;
    // The sound: what the last step brought about, the mixer that renders it,
    // the effects read at start (none when they could not be read: silence),
    // and the player's switch.
    StepEvents Events;
    Mixer SoundMixer;
    SoundBank Sounds;
    TickSamples SoundOut{};
    bool SoundOn = true;
};

// --- The window's handlers. Each runs guarded: a failed check or an I/O
// error is shown in an error box and ends only that operation; a tick that
// fails leaves the timer off, so that a fault of every tick does not bury the
// player in boxes (a click pauses and Play carries on). ---

// The window's start: the title picture into the screen bitmap, the profile
// list from its file, the title state, the timer on. Stops the program with
// exit code 1 when the title picture cannot be loaded.
void FormCreate(Session& s, SessionHost& host);

// One tick of the game loop; what it does depends on GameState alone.
void Timer1Timer(Session& s, SessionHost& host);

// A key pressed (or repeated) while no control of the panel has the focus:
// `key` is its virtual-key code, `shift` whether Shift is held with it.
void FormKeyDown(Session& s, SessionHost& host, int key, bool shift);

// A key released while no control of the panel has the focus. A front end
// passes real presses and releases only, never its automatic repeats: a held
// arrow repeats on every tick by itself, from the first step on.
void FormKeyUp(Session& s, SessionHost& host, int key, bool shift);

// The window lost the keyboard focus, was minimised or hidden: the held keys
// are let go, and a level being played pauses as P pauses it.
void FormDeactivate(Session& s, SessionHost& host);

// The window has the focus again; a paused level waits for Play.
void FormActivate(Session& s, SessionHost& host);

// A mouse button pressed over the window outside the panel, at client (x, y).
void FormMouseDown(Session& s, SessionHost& host, int x, int y);

// The Play button: starts the profile's level at the title, or resumes.
void BitBtn1Click(Session& s, SessionHost& host);

// The help button: opens the help page.
void BitBtn2Click(Session& s, SessionHost& host);

// The player edited the profile box's text to `text` or picked an entry.
void ComboBox1Change(Session& s, SessionHost& host, const std::string& text);

// The delete button: removes the shown profile.
void BitBtn3Click(Session& s, SessionHost& host);

// Starts `map` at once, without the title, the menu or a profile (a cave
// editor's play view): the tile images are loaded, the intro runs, the level
// plays with the usual keys, and after the outro host.LevelEnded reports the
// end; the steps played are in s.Record. The title picture the outro uncovers
// comes from the host like every bitmap.
void PlayLevelMap(Session& s, SessionHost& host, const LevelMap& map);

// The text of a message box when the player has finished every level.
extern const char* const FinishedAllText;

// Switches the sound on or off without telling the host: a front end's
// remembered choice at start.
void SetSoundOn(Session& s, bool on);

// Puts the panel centred on client (x, y), kept inside the client area.
void PlaceMenuPanel(Session& s, int x, int y);

} // namespace rk
