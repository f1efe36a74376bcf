// The main window: turns Qt's events into the game session's operations and
// the session's requests into Qt calls. The game itself lives in the session.
#pragma once

#include "Session.h"
#include "SoundOutput.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QProcess;
class QPushButton;
class QTimer;

namespace rk {

// The window's fixed client area in game pixels; the whole game works in these.
constexpr int ClientWidth = ScreenWidth;
constexpr int ClientHeight = ScreenHeight;

// The menu panel: keeps every key and click its controls do not use from
// reaching the window, presses a button on Enter, lets no arrow key move the
// focus between its buttons (Enter after P and an arrow still resumes), and
// shows no hint of the window over it.
class TMenuPanel : public QFrame {
public:
    explicit TMenuPanel(QWidget* parent);

    // The button Enter presses while no other button has the focus.
    QPushButton* DefaultButton = nullptr;

    // Keeps the arrow keys of the buttons in `button` from moving the focus.
    void HoldArrows(QPushButton* button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The game's one window. It owns the game session and is its front end: the
// session decides, the window shows. `gameDirectory` is where the data files
// lie (the working directory when empty). `scale` enlarges the whole window,
// pixel for pixel; the game still works in 360 x 240 pixels.
class TypingLimit;

class TForm1 : public QWidget, private SessionHost {
public:
    // Creates the window and its controls and runs FormCreate. Ends the
    // program with exit code 1 when the title picture cannot be loaded.
    explicit TForm1(double scale = 1.0, QWidget* parent = nullptr,
                    const QString& gameDirectory = QString());
    // Runs FormDestroy.
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // --- Handlers, each handing its event to the session. ---

    // One tick of the game loop.
    void Timer1Timer();
    // A mouse button pressed over the window outside the panel, at client (x, y).
    void FormMouseDown(int x, int y);
    // A key pressed (or repeated by the desktop) while no control of the
    // panel has the focus.
    void FormKeyDown(int key, bool shift, bool repeat = false);
    // A key released, `shift` whether Shift is still down.
    void FormKeyUp(int key, bool shift, bool repeat = false);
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

    // --- Controls, named as the window layout names them. ---
    TMenuPanel* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // Play / resume
    QPushButton* BitBtn2 = nullptr; // help
    QPushButton* BitBtn3 = nullptr; // delete profile
    QTimer* Timer1 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    // F11: the whole screen, the picture at the largest whole-number scale
    // that fits, centred on black; again, back to the window of before.
    void ToggleFullScreen();

    // Window pixels per game pixel, and where the picture's top-left lies.
    double PictureScale() const { return Scale; }
    QPoint PictureOrigin() const { return Origin; }

private:
    // Places and sizes every control, font and picture for Scale and Origin.
    void LayOut();
    // Tells the session whether the window is the one the player is at: shown,
    // not minimised and active.
    void FollowActivation();
    // Chooses the profile box's font so that the whole text it shows fits.
    void FitBoxFont();
    void FormCreate();                    // the session's start, then the timer
    void FormDestroy();                   // stops the timer; the session goes with the window
    void FormPaint(const QRegion& asked); // shows the back buffer's part under `asked`
    void CreateControls();
    int Scaled(int gamePixels) const;              // game pixels to the window's own
    QString InGame(const std::string& file) const; // a file of the game directory

    // --- What the session asks of the window. ---
    void ShowFrame() override;
    void SetTimer(bool running) override;
    bool ShowBox(BoxKind kind, const std::string& text) override;
    std::string GameDirectory() override;
    bool LoadBitmap(const std::string& file, Bitmap& into) override;
    std::uint8_t LoadLevel(const std::string& file, LevelMap& into) override;
    bool FileExists(const std::string& file) override;
    bool OpenHelp(const std::string& path) override;
    void StopProgram(int exitCode) override;
    void ViewChanged(const MenuView& view, const ProfileList& profiles) override;
    void SetFocus(FocusTarget target) override;
    bool ReadProfileFile(std::vector<std::uint8_t>& bytes) override;
    bool WriteProfileFile(const std::vector<std::uint8_t>& bytes) override;
    bool KeepUnreadProfiles(const std::vector<std::uint8_t>& bytes) override;
    void PlaySound(const TickSamples& samples) override;
    void SoundSwitched(bool on) override;

    double Scale = 1.0;       // window pixels per game pixel
    double WindowScale = 1.0; // Scale outside the full screen
    QByteArray NormalPlace;   // the window's place and size before the full screen
    QPoint Origin;            // the picture's top-left in window pixels
    int PanelLeft = 0;        // the panel's place in game pixels, as last shown
    int PanelTop = 0;
    QString GameDir;                     // the game directory, absolute
    std::unique_ptr<Bitmap> Shown;       // what the window has been asked to show
    ChangedRects Changes;                // the parts of the last frame that changed
    std::unique_ptr<Session> Game;       // the whole game; large, so not on the stack
    QImage ScreenImage;                  // the session's screen bitmap, shown in place
    std::uint32_t ShownListRevision = 0; // the profile list ComboBox1 shows
    TypingLimit* BoxLimit = nullptr;     // ComboBox1's typing limit
    QElapsedTimer LastHelp;              // since the help page was last asked for
    QPointer<QProcess> HelpOpener;       // the desktop's opener of the help page
    bool KeepListFile = false;           // the list file could not be read: never written
    bool ShowingBox = false;             // a modal box is up: its events are not the game's
    int BoxFontPixels = 11;              // the profile box's usual font size, window pixels
    SoundBank Sounds;                    // the effects, read at start
    SoundOutput Sound;                   // the sound card, opened at the first tick
};

} // namespace rk
