// The play view: the game loop of one level, driven by a 57 ms timer.
#include "PlayView.h"

#include "CaveDocument.h"
#include "CaveText.h"

#include <QKeyEvent>
#include <QPainter>

namespace rk {

Bitmap SheetBitmap(const QImage& sheet) {
    Bitmap out;
    const QImage image = sheet.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            out.Pixels[static_cast<std::size_t>(y * ScreenWidth + x)] =
                x < image.width() && y < image.height() ? image.pixel(x, y) : 0xff000000u;
    return out;
}

PlayView::PlayView(const QImage& sheet, int zoom, QWidget* parent)
    : QWidget(parent), Sheet(std::make_unique<Bitmap>(SheetBitmap(sheet))),
      Picture(std::make_unique<Bitmap>()), Cave(std::make_unique<LevelMap>()),
      World(std::make_unique<WorldState>()), Zoom(zoom) {
    Shown = QImage(reinterpret_cast<const uchar*>(Picture->Pixels.data()), ScreenWidth,
                   ScreenHeight, ScreenWidth * 4, QImage::Format_RGB32);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
    Timer.setInterval(PlayTickMilliseconds);
    Timer.setTimerType(Qt::PreciseTimer);
    connect(&Timer, &QTimer::timeout, this, &PlayView::Tick);
}

PlayView::~PlayView() = default;

QSize PlayView::sizeHint() const {
    return {ScreenWidth * Zoom, ScreenHeight * Zoom};
}

void PlayView::Start(const LevelMap& map, const std::string& replay) {
    *Cave = map;
    *World = WorldState{};
    StartLevel(*World, *Cave, 0);
    FrameCounter = 1;
    KeyCommand = CommandNone;
    ShiftHeld = 0;
    Recorded.clear();
    Replay.clear();
    // Only the step characters; line breaks and spaces are layout.
    for (char c : replay)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') Replay += c;
    ReplayNext = 0;
    Ended = false;
    LevelWon = false;
    Timer.start();
    setFocus(Qt::OtherFocusReason);
}

void PlayView::Stop() {
    Timer.stop();
}

void PlayView::Tick() {
    if (Ended) return;
    DrawPlayFrame(FrameCounter, DrawTarget{*Picture, *Sheet, *Cave, *World});
    update();
    if (FrameCounter < 4) {
        ++FrameCounter;
        return;
    }
    FrameCounter = 1;
    if (World->PlayerPresent == 0) {
        // The end shows on the step tick that finds the player gone.
        Ended = true;
        LevelWon = World->LevelWon != 0;
        Timer.stop();
        emit LevelEnded(LevelWon);
        return;
    }
    std::uint8_t command = KeyCommand, snap = ShiftHeld;
    if (ReplayNext < Replay.size()) {
        std::vector<StepInput> one;
        std::string error;
        if (ParseSteps(std::string_view(&Replay[ReplayNext], 1), one, error) && one.size() == 1) {
            command = one[0].Command;
            snap = one[0].Snap;
        }
        ++ReplayNext;
    }
    CommitStep(*World, *Cave);
    PlanStep(*World, *Cave, command, snap);
    Recorded += StepChar(command, snap);
    KeyCommand = CommandNone;
}

void PlayView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QRect(0, 0, ScreenWidth * Zoom, ScreenHeight * Zoom), Shown);
}

void PlayView::keyPressEvent(QKeyEvent* event) {
    // Once the level is over the keys are the window's again (Esc closes it).
    if (Ended) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Escape:
        KeyCommand = CommandGiveUp;
        break;
    case Qt::Key_Left:
        KeyCommand = CommandLeft;
        break;
    case Qt::Key_Right:
        KeyCommand = CommandRight;
        break;
    case Qt::Key_Up:
        KeyCommand = CommandUp;
        break;
    case Qt::Key_Down:
        KeyCommand = CommandDown;
        break;
    case Qt::Key_Shift:
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    ShiftHeld = shift ? 1 : 0;
    event->accept();
}

} // namespace rk
