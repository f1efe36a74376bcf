// Playing a cave inside the editor: the game's step, drawing, keys and speed.
#pragma once

#include "Presentation.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

namespace rk {

// The game's timer interval: a frame every 57 ms, a game step every fourth.
constexpr int PlayTickMilliseconds = 57;

// The tile sheet as the drawing wants it: cut or extended with black to 360 x 240.
Bitmap SheetBitmap(const QImage& sheet);

// Plays one cave from its start as the game plays a level: each tick draws
// the frame of the coming phase, and every fourth tick runs one game step
// with the last key's command, so every step's moves are animated over the
// four frames between steps. Arrow keys walk (held keys repeat as the
// keyboard repeats them), Shift takes without stepping, Esc gives up.
class PlayView : public QWidget {
    Q_OBJECT
public:
    PlayView(const QImage& sheet, int zoom, QWidget* parent = nullptr);
    ~PlayView() override;

    // Starts `map` (which the loader would accept and whose objects fit the
    // pool) and the timer. With `replay` the steps are taken from it, one
    // character a step, instead of from the keys; once it runs out the
    // player stands still.
    void Start(const LevelMap& map, const std::string& replay = {});
    // Stops the timer; the picture stays.
    void Stop();
    // One tick of the timer; public so tests can run a play without waiting.
    void Tick();

    bool Running() const { return Timer.isActive(); }
    bool Finished() const { return Ended; }
    bool Won() const { return LevelWon; }
    // The steps played so far, one character each, as rokkadu-sim reads them.
    const std::string& Steps() const { return Recorded; }
    const Bitmap& Screen() const { return *Picture; }

    QSize sizeHint() const override;

signals:
    // The level ended: the player left through the exit (won) or is gone.
    void LevelEnded(bool won);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Bitmap> Sheet;
    std::unique_ptr<Bitmap> Picture;
    std::unique_ptr<LevelMap> Cave; // the live cave
    std::unique_ptr<WorldState> World;
    QImage Shown; // Picture's pixels, shown in place
    QTimer Timer;
    int Zoom = 2;
    int FrameCounter = 1;          // the phase of the coming frame, 1..4
    std::uint8_t KeyCommand = 255; // the command for the next step
    std::uint8_t ShiftHeld = 0;    // Shift was held at the last key press
    std::string Recorded;          // the steps run so far
    std::string Replay;            // steps to run instead of the keys
    std::size_t ReplayNext = 0;    // the next of them
    bool Ended = false;
    bool LevelWon = false;
};

} // namespace rk
