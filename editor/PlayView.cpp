// The play view: a front end of the game's session for one cave.
#include "PlayView.h"

#include "GameKeys.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace rk {

namespace {

// The game's key for a Qt key when the play takes it from the editor: the
// keys a level in play reads; VkNone for every other key, which stays the
// editor's.
int PlayKey(int qtKey) {
    const int key = VirtualKeyCode(qtKey);
    switch (key) {
    case VkEscape:
    case VkLeft:
    case VkUp:
    case VkRight:
    case VkDown:
    case VkP:
    case VkShift:
        return key;
    default:
        return VkNone;
    }
}

} // namespace

Bitmap ScreenPicture(const QImage& picture) {
    Bitmap out;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            out.Pixels[static_cast<std::size_t>(y * ScreenWidth + x)] =
                x < image.width() && y < image.height() ? image.pixel(x, y) : 0xff000000u;
    return out;
}

PlayView::PlayView(const QImage& sheet, const QImage& title, int zoom, QWidget* parent)
    : QWidget(parent), Session_(std::make_unique<Session>(static_cast<SessionHost&>(*this))),
      Tiles(std::make_unique<Bitmap>(ScreenPicture(sheet))),
      Title(std::make_unique<Bitmap>(ScreenPicture(title))), Zoom(zoom) {
    Shown = QImage(reinterpret_cast<const uchar*>(Session_->Screen().Pixels.data()), ScreenWidth,
                   ScreenHeight, ScreenWidth * 4, QImage::Format_RGB32);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
    Timer.setInterval(TickMilliseconds);
    Timer.setTimerType(Qt::PreciseTimer);
    connect(&Timer, &QTimer::timeout, this, &PlayView::Tick);

    // The pause menu of a level played here: the label and the button that
    // carries on; there is no profile to pick.
    Panel = new QFrame(this);
    Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(Panel);
    PanelLabel = new QLabel(Panel);
    PanelLabel->setAlignment(Qt::AlignCenter);
    ResumeButton = new QPushButton(tr("Pokračovat"), Panel);
    layout->addWidget(PanelLabel);
    layout->addWidget(ResumeButton);
    Panel->hide();
    connect(ResumeButton, &QPushButton::clicked, this, [this] {
        Session_->PlayPressed();
        setFocus(Qt::OtherFocusReason);
    });
}

PlayView::~PlayView() {
    Timer.stop();
}

QSize PlayView::sizeHint() const {
    return {ScreenWidth * Zoom, ScreenHeight * Zoom};
}

void PlayView::Start(const LevelMap& map, const std::string& replay) {
    Ended = false;
    LevelWon = false;
    Manual = false;
    // The play starts in the view the player is at.
    Session_->WindowActive(true);
    Session_->PlayCave(map, replay);
    setFocus(Qt::OtherFocusReason);
}

void PlayView::Stop() {
    Manual = true;
    Timer.stop();
}

std::string PlayView::Steps() const {
    const StepRecord& record = Session_->Record();
    return std::string(record.Steps.data(), record.Count);
}

void PlayView::Tick() {
    // Paused, the game's timer is off: no tick comes.
    if (Ended || !Session_->TimerOn()) return;
    Session_->Tick();
}

// --- Qt events ---

void PlayView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QRect(0, 0, ScreenWidth * Zoom, ScreenHeight * Zoom), Shown);
}

bool PlayView::event(QEvent* event) {
    // The game's keys are the play's while it runs, never the editor's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && !Ended &&
        PlayKey(static_cast<QKeyEvent*>(event)->key()) != VkNone) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void PlayView::keyPressEvent(QKeyEvent* event) {
    const int key = PlayKey(event->key());
    // Once the level is over the keys are the window's again (Esc closes it).
    if (Ended || key == VkNone) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The session walks a held arrow on at the game's pace by itself.
    Session_->Key({key, true, ShiftWith(*event), event->isAutoRepeat()});
    event->accept();
}

void PlayView::keyReleaseEvent(QKeyEvent* event) {
    const int key = PlayKey(event->key());
    if (Ended || key == VkNone) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    Session_->Key({key, false, ShiftWith(*event), event->isAutoRepeat()});
    event->accept();
}

void PlayView::mousePressEvent(QMouseEvent* event) {
    if (Ended) return;
    Session_->Click(static_cast<int>(event->position().x()) / Zoom,
                    static_cast<int>(event->position().y()) / Zoom);
}

void PlayView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || Ended) return;
    // As the game's window: leaving it pauses, and the held keys are let go.
    Session_->WindowActive(isActiveWindow());
}

// --- What the session asks of its front end ---

void PlayView::ShowFrame() {
    update();
}

void PlayView::SetTimer(bool running) {
    if (running && !Manual)
        Timer.start();
    else
        Timer.stop();
}

bool PlayView::ShowBox(BoxKind, const std::string& text) {
    emit Message(QString::fromStdString(text));
    return true;
}

std::string PlayView::GameDirectory() {
    return {}; // a cave played here comes from the editor, not from a directory
}

bool PlayView::LoadBitmap(const std::string& file, Bitmap& into) {
    into = file == TileImagesFile ? *Tiles : *Title;
    return true;
}

std::uint8_t PlayView::LoadLevel(const std::string&, LevelMap&) {
    return 1; // never asked: the cave is handed over whole
}

bool PlayView::FileExists(const std::string&) {
    return false;
}

bool PlayView::OpenHelp(const std::string&) {
    return true; // the play view has no help button
}

void PlayView::StopProgram(int) {
    // Here nothing ends the editor: the play stops, lost.
    Timer.stop();
    Ended = true;
    LevelWon = false;
    emit PlayEnded(false);
}

void PlayView::ViewChanged(const MenuView& view, const ProfileList&) {
    PanelLabel->setText(QString::fromStdString(view.Label));
    ResumeButton->setToolTip(QString::fromStdString(view.PlayHint));
    Panel->adjustSize();
    const QSize size = Panel->sizeHint();
    Panel->move(std::clamp(view.PanelLeft * Zoom + (PanelWidth * Zoom - size.width()) / 2, 0,
                           std::max(0, width() - size.width())),
                std::clamp(view.PanelTop * Zoom + (PanelHeight * Zoom - size.height()) / 2, 0,
                           std::max(0, height() - size.height())));
    Panel->setVisible(view.PanelVisible);
}

void PlayView::SetFocus(FocusTarget target) {
    if (target == FocusTarget::PlayButton && Panel->isVisible())
        ResumeButton->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

bool PlayView::ReadProfileFile(std::vector<std::uint8_t>&) {
    return false; // a cave played here belongs to no profile
}

bool PlayView::WriteProfileFile(const std::vector<std::uint8_t>&) {
    return false;
}

void PlayView::LevelEnded(bool won) {
    Timer.stop();
    Ended = true;
    LevelWon = won;
    emit PlayEnded(won);
}

} // namespace rk
