// The main window: the game loop, the menu panel, input and the profiles.
#pragma once

#include "MessageBoxes.h"
#include "Presentation.h"

#include <QFrame>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace rk {

// The window's fixed client area; the whole game works in these pixels.
constexpr int ClientWidth = 360;
constexpr int ClientHeight = 240;

// The timer's interval: a frame every 57 ms, a game step every fourth frame.
constexpr int TickMilliseconds = 57;

// The screen states of GameState.
enum ScreenState : std::int32_t {
    TitleState = 0,
    IntroState = 1,
    PlayingState = 2,
    OutroState = 3
};

// Virtual-key codes of the keys the game reads; other keys map to 0.
enum VirtualKey : int {
    VkEscape = 27,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkP = 80
};

// The virtual-key code of a Qt key, 0 for keys without one here.
int VirtualKeyCode(int qtKey);

// The file names the window reads, relative to the working directory.
inline constexpr const char* TitlePictureFile = "RKPICT.BMP";
inline constexpr const char* TileImagesFile = "RKICONS.BMP";
inline constexpr const char* HelpPageFile = "../DOC/ROKA.HTML";

// Loads the Windows bitmap file `name` into `bitmap`, cut or extended with
// black at the right and bottom to 360 x 240. On failure shows "Cannot open
// bitmap file " + name and ends the program with exit code 1.
void LoadBitmapFile(const QString& name, Bitmap& bitmap, QWidget* owner);

// Asks the desktop to open `file` (relative to the working directory) with
// its default program. Whether that works is not examined.
void OpenWithShell(const QString& file);

// The menu panel: keeps every key and click its controls do not use from
// reaching the window, presses a button on Enter, and shows no hint of the
// window over it.
class TMenuPanel : public QFrame {
public:
    explicit TMenuPanel(QWidget* parent);

    // The button Enter presses while no other button has the focus.
    QPushButton* DefaultButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
};

// The game's one window. It owns every piece of run-time state, one instance
// each, and runs the whole game from its timer, keys, clicks and buttons.
// Working directory: where the data files lie (see the file names above).
class TForm1 : public QWidget {
public:
    // Creates the window and its controls and runs FormCreate. Ends the
    // program with exit code 1 when a bitmap cannot be created or the title
    // picture cannot be loaded.
    explicit TForm1(QWidget* parent = nullptr);
    // Runs FormDestroy.
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // --- Handlers. Each runs guarded: a failed check or an I/O error is shown
    // in an error box and ends only that handler. ---

    // One tick of the game loop; what it does depends on GameState alone.
    void Timer1Timer();
    // A mouse button pressed over the window outside the panel, at client (x, y).
    void FormMouseDown(int x, int y);
    // A key pressed (or repeated) while no control of the panel has the focus.
    void FormKeyDown(int key, bool shift);
    // The Play button: starts the profile's level at the title, or resumes.
    void BitBtn1Click();
    // The help button: opens the help page.
    void BitBtn2Click();
    // The player edited the profile box's text or picked an entry.
    void ComboBox1Change();
    // The delete button: removes the shown profile.
    void BitBtn3Click();

    // The index of the first profile whose name equals the name part of
    // `text`, comparing exactly; -1 when there is none or the name is empty.
    int FindProf(const QString& text) const;

    // Puts the panel centred on client (x, y), kept inside the client area.
    void PlaceMenuPanel(int x, int y);

    // The back buffer as shown on the window.
    const Bitmap& Screen() const { return *ScreenBitmap; }
    // The source of the drawing's images (tile images, or the title picture).
    const Bitmap& Sheet() const { return *TileSheet; }

    // --- Controls, named as the window layout names them. ---
    TMenuPanel* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // Play / resume
    QPushButton* BitBtn2 = nullptr; // help
    QPushButton* BitBtn3 = nullptr; // delete profile
    QTimer* Timer1 = nullptr;

    // --- Game state. ---
    std::int32_t GameState = TitleState; // ScreenState; other values make a tick do nothing
    // States 1 and 3: the transition frame to draw next, 0..14, -1 once done;
    // state 2: the animation phase of the coming frame, 1..4.
    std::int32_t FrameCounter = 0;
    std::uint8_t KeyCommand = CommandNone; // command for the next game step
    std::uint8_t ShiftHeld = 0;            // Shift was held at the last key press in play
    std::uint8_t LevelCompleted = 0;       // the level that ended last was won
    rk::LevelMap LevelMap;                 // the loaded level, then the live cave
    rk::WorldState WorldState;             // the engine's state of the running level

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FormCreate();  // the window's start: bitmaps, title picture, profiles, timer
    void FormDestroy(); // frees the bitmaps, the tile sheet first
    void FormPaint();   // shows the back buffer
    void CreateControls();
    void ShowFrame();       // has the back buffer shown on the window
    void CentreMenuPanel(); // where keys open the panel
    void OpenTitleMenu();   // the panel as the menu of the title
    void Pause();           // the panel as the pause menu; stops the timer
    void HideMenuPanel();   // hides the panel; the keys go to the window again
    // Replaces the played entry shown in the box by the next level's, and saves.
    void AdvanceProfile();
    void AddProfile(const QString& entry); // at its sorted place
    void SaveProfileList() const;          // failures are ignored
    void LoadProfileList();                // failures give an empty list
    DrawTarget Target();                   // what the drawing works on

    // Runs a handler; shows what it throws in an error box. A tick that fails
    // leaves the timer off, so that a fault that repeats every tick does not
    // bury the player in boxes: a click pauses and Play carries on.
    template <typename Handler> void Guarded(Handler&& handler, bool isTick = false);

    // Sets the profile box's text (and its current item to the matching entry)
    // without running ComboBox1Change.
    void SetBoxText(const QString& text);
    bool PanelVisible() const;

    // Shows a box with the timer off, since a modal box keeps ticks coming;
    // a running timer is started again afterwards.
    void ShowBoxTimerOff(BoxKind kind, const QString& text, bool restartTimer = true);

    std::unique_ptr<Bitmap> TileSheet;    // tile images during a level, the title picture after
    std::unique_ptr<Bitmap> ScreenBitmap; // the back buffer
    QImage ScreenImage;                   // ScreenBitmap's pixels, shown in place
};

} // namespace rk
