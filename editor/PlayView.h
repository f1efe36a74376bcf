// Playing a cave inside the editor with the game's own session: its ticks,
// drawing, in-between frames, keys, pause and speed.
#pragma once

#include "Session.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

class QFrame;
class QLabel;
class QPushButton;

namespace rk {

// A picture cut or extended with black to the 360 x 240 the drawing works in.
Bitmap ScreenPicture(const QImage& picture);

// Runs one cave through the game's session as the game runs a level: the
// intro, the level at the game's pace (held arrows repeat, Shift takes
// without stepping, Esc gives up, P or a click pauses), and the outro; then
// PlayEnded. The session records the steps played.
class PlayView : public QWidget, private SessionHost {
    Q_OBJECT
public:
    // `sheet` is the tile sheet, `title` the title picture the outro uncovers
    // (black when null); `zoom` scales the 360 x 240 picture.
    PlayView(const QImage& sheet, const QImage& title, int zoom, QWidget* parent = nullptr);
    ~PlayView() override;

    // Starts `map` (which the loader would accept and whose objects fit the
    // pool). With `replay` the steps are taken from it, one character a step,
    // instead of from the keys; once it runs out the keys play on.
    void Start(const LevelMap& map, const std::string& replay = {});
    // Stops the timer for good: the tests run the ticks themselves.
    void Stop();
    // One tick of the game's timer.
    void Tick();

    bool Running() const { return Session_->TimerOn() && !Ended; }
    bool Finished() const { return Ended; }
    bool Won() const { return LevelWon; }
    bool Paused() const { return Session_->Paused(); }
    // The steps played, one character each, as rokkadu-sim reads them.
    std::string Steps() const;
    const Bitmap& Screen() const { return Session_->Screen(); }

    QSize sizeHint() const override;

signals:
    // The level and its outro are over: the player left through the exit
    // (won) or is gone.
    void PlayEnded(bool won);
    // The session has something to say (a failed check, a missing picture).
    void Message(const QString& text);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // --- SessionHost ---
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
    void LevelEnded(bool won) override;

    std::unique_ptr<Session> Session_;
    std::unique_ptr<Bitmap> Tiles;
    std::unique_ptr<Bitmap> Title;
    QImage Shown; // the session's screen bitmap, shown in place
    QTimer Timer;
    bool Manual = false; // Stop() was called: the timer stays off
    int Zoom = 2;
    bool Ended = false;
    bool LevelWon = false;
    QFrame* Panel = nullptr; // the pause menu
    QLabel* PanelLabel = nullptr;
    QPushButton* ResumeButton = nullptr;
};

} // namespace rk
