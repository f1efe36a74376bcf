// The main window: Qt's events in, the game session's requests out.
#include "Unit1.h"

#include "ButtonPictures.h"
#include "GameKeys.h"
#include "MessageBoxes.h"
#include "ProfileFile.h"
#include "SoundOutput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace rk {

namespace {

// Texts of the controls that never change.
const QString PlayCaption = QStringLiteral("Hrát");
const QString ProfileHint = QStringLiteral("Vyberte profil hráče nebo zadejte nový");
const QString HelpHint = QStringLiteral("Info o hře, pravidla a ovládání");
const QString DeleteHint = QStringLiteral("Vymaže vybraný profil hráče");

// The largest whole-number scale at which the window's pictures are shown.
int ButtonPictureScale(double scale) {
    return std::clamp(static_cast<int>(std::ceil(qApp->devicePixelRatio() * scale)), 1, 16);
}

// Sets a control's text only when it differs, so that an unchanged view
// costs nothing and moves no cursor.
template <typename Control> void SetTextIfChanged(Control* control, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    if (control->text() != wanted) control->setText(wanted);
}

void SetHintIfChanged(QWidget* widget, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    if (widget->toolTip() != wanted) widget->setToolTip(wanted);
}

} // namespace

// Limits typing in the profile box to NameLimit characters the way a limited
// edit box does: no typing, pasting or replacing of a selection makes the text
// longer than the limit, and no character is added while it is that long or
// longer; a longer text that the game puts there (a whole entry) stays whole
// and can still be shortened by deleting.
class TypingLimit : public QValidator {
public:
    explicit TypingLimit(QComboBox* box) : QValidator(box), Box(box) {}

    // The game is about to show `text`: it is accepted as it stands, like
    // the entries of the list when one is picked. An edit box that took its
    // own text for wrong would let every later edit through unchecked.
    void Allow(const QString& text) { Allowed = text; }

    // Every change of the text comes here first, the game's own too, so the
    // text accepted last is the text before the next edit.
    State validate(QString& input, int&) const override {
        const bool ok = input.size() <= NameLimit || input == Allowed || input == Before ||
                        IsDeletion(Before, input) ||
                        Box->findText(input, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
        if (ok) Before = input;
        return ok ? Acceptable : Invalid;
    }

private:
    // True when `after` is `before` with one stretch of characters taken out.
    static bool IsDeletion(const QString& before, const QString& after) {
        if (after.size() >= before.size()) return false;
        qsizetype same = 0;
        while (same < after.size() && after[same] == before[same])
            ++same;
        return before.endsWith(QStringView(after).mid(same));
    }

    QComboBox* Box;         // the box whose entries may always be shown
    mutable QString Before; // the box's text before the edit at hand
    QString Allowed;        // the text the game last put into the box
};

// --- The menu panel ---

TMenuPanel::TMenuPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void TMenuPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the button that has the focus, otherwise the default.
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QPushButton* button = focused && isAncestorOf(focused) ? focused : DefaultButton;
        if (button && button->isEnabled()) button->click();
    }
    // Keys of the panel's controls never reach the window's key handler.
    event->accept();
}

void TMenuPanel::mousePressEvent(QMouseEvent* event) {
    // A click on the panel is the panel's, never the window's.
    event->accept();
}

void TMenuPanel::HoldArrows(QPushButton* button) {
    button->installEventFilter(this);
}

bool TMenuPanel::eventFilter(QObject* watched, QEvent* event) {
    // A button moves the focus to its neighbour on an arrow key; here the
    // focus stays where the game put it, so Enter still means Hrát.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
            return true;
    }
    return QFrame::eventFilter(watched, event);
}

bool TMenuPanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // The window's own hint belongs to the window outside the panel.
        QToolTip::hideText();
        return true;
    }
    return QFrame::event(event);
}

// --- The window ---

TForm1::TForm1(double scale, QWidget* parent, const QString& gameDirectory)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Scale(scale > 0 ? scale : 1.0), WindowScale(Scale),
      GameDir(QDir(gameDirectory.isEmpty() ? QDir::currentPath() : gameDirectory).absolutePath()),
      Shown(std::make_unique<Bitmap>()) {
    setWindowTitle(QStringLiteral("Rokkadu"));
    // The installed game's icon; the film strip when run from the build.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("rokkadu"),
                                   ButtonIcon(ButtonPicture::Play, ButtonPictureScale(Scale))));
    QFont font = this->font();
    font.setPixelSize(Scaled(11));
    setFont(font);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel comes from the back buffer
    move(200, 106);
    CreateControls();
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    fullScreen->setContext(Qt::WindowShortcut); // also while the panel has the keys
    connect(fullScreen, &QShortcut::activated, this, [this] { ToggleFullScreen(); });
    FormCreate();
}

TForm1::~TForm1() {
    FormDestroy();
}

int TForm1::Scaled(int gamePixels) const {
    return static_cast<int>(std::lround(gamePixels * Scale));
}

void TForm1::CreateControls() {
    Panel1 = new TMenuPanel(this);
    Panel1->hide();

    Label1 = new QLabel(Panel1);
    Label1->setAlignment(Qt::AlignCenter);
    QPalette labelColours = Label1->palette();
    labelColours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    labelColours.setColor(QPalette::Window, labelColours.color(QPalette::Button));
    Label1->setPalette(labelColours);
    Label1->setAutoFillBackground(true);

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert); // only the game adds profiles
    ComboBox1->setCompleter(nullptr);                // the game completes names itself
    ComboBox1->setMaxVisibleItems(5);
    ComboBox1->setToolTip(ProfileHint);
    BoxLimit = new TypingLimit(ComboBox1);
    ComboBox1->lineEdit()->setValidator(BoxLimit);
    // Only the player's own edits and picks run the handler, never the game's.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBox1Change(); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });

    BitBtn1 = new QPushButton(PlayCaption, Panel1);
    BitBtn1->setEnabled(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    BitBtn2 = new QPushButton(Panel1);
    BitBtn2->setToolTip(HelpHint);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    BitBtn3 = new QPushButton(Panel1);
    BitBtn3->setToolTip(DeleteHint);
    BitBtn3->setEnabled(false);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3}) {
        Panel1->HoldArrows(button);
        button->setAutoDefault(false); // Enter is the panel's business
    }
    Panel1->DefaultButton = BitBtn1;
    setTabOrder(ComboBox1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    LayOut();

    Timer1 = new QTimer(this);
    Timer1->setInterval(TickMilliseconds);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TForm1::LayOut() {
    // Places a control by its game-pixel rectangle within its parent.
    const auto place = [this](QWidget* control, int x, int y, int w, int h) {
        control->setGeometry(Scaled(x), Scaled(y), Scaled(w), Scaled(h));
    };
    QFont font = this->font();
    font.setPixelSize(Scaled(11));
    setFont(font);
    place(Panel1, 0, 0, PanelWidth, PanelHeight);
    Panel1->move(Origin + QPoint(Scaled(PanelLeft), Scaled(PanelTop)));
    place(Label1, 4, 9, 149, 20);
    QFont labelFont = Label1->font();
    labelFont.setPixelSize(Scaled(16));
    labelFont.setBold(true);
    labelFont.setItalic(true);
    Label1->setFont(labelFont);
    place(ComboBox1, 12, 32, 113, 21);
    BoxFontPixels = Scaled(11);
    place(BitBtn1, 12, 56, 113, 25);
    place(BitBtn2, 124, 56, 21, 25);
    place(BitBtn3, 124, 32, 21, 21);
    const int pictures = ButtonPictureScale(Scale);
    BitBtn1->setIcon(ButtonIcon(ButtonPicture::Play, pictures));
    BitBtn2->setIcon(ButtonIcon(ButtonPicture::Help, pictures));
    BitBtn3->setIcon(ButtonIcon(ButtonPicture::Eraser, pictures));
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3})
        button->setIconSize(QSize(Scaled(16), Scaled(16)));
    if (Game) FitBoxFont();
}

void TForm1::ToggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
        // Back where the window was: the window manager places a window that
        // leaves the full screen as it likes (at the screen's corner, some
        // without its title bar), so the place kept on the way in is given
        // back once the manager has framed the window again.
        QTimer::singleShot(0, this, [this] {
            if (!isFullScreen() && !NormalPlace.isEmpty()) restoreGeometry(NormalPlace);
        });
        return;
    }
    NormalPlace = saveGeometry();
    // The fixed size would keep the window from growing to the screen.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showFullScreen();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    double scale = WindowScale;
    QPoint origin;
    if (isFullScreen()) {
        // Whole game pixels as square blocks, the rest of the screen black.
        scale = std::max(1, std::min(width() / ClientWidth, height() / ClientHeight));
        origin = QPoint((width() - static_cast<int>(scale * ClientWidth)) / 2,
                        (height() - static_cast<int>(scale * ClientHeight)) / 2);
    }
    if (scale == Scale && origin == Origin) return;
    Scale = scale;
    Origin = origin;
    LayOut();
    update();
}

void TForm1::FormCreate() {
    setFixedSize(Scaled(ClientWidth), Scaled(ClientHeight));
    try {
        // The desktop game ends over a cave too full to play, as it always has.
        Game = std::make_unique<Session>(static_cast<SessionHost&>(*this), FullCave::EndProgram);
    } catch (const std::bad_alloc&) {
        rk::ShowBox(this, BoxKind::Error, QStringLiteral("Cannot create bitmaps"));
        rk::StopProgram(1);
    }
    Game->SetProfileOrder(CzechProfileLess);
    // The effects from the game directory; a game without them is silent.
    std::string soundError;
    if (!LoadSoundBank(GameDir.toStdString(), Sounds, soundError)) Sounds = SoundBank{};
    Game->SetSounds(Sounds);
    Game->SetSoundOn(ReadSoundSetting(QFile::encodeName(InGame(SoundSettingFile)).toStdString()));
    ScreenImage = QImage(reinterpret_cast<const uchar*>(Game->Screen().Pixels.data()), ScreenWidth,
                         ScreenHeight, ScreenWidth * sizeof(std::uint32_t), QImage::Format_RGB32);
    Game->Start();
}

void TForm1::FormDestroy() {
    Timer1->stop();
    // An opener still at work outlives the window: a browser it became
    // stays open when the game ends.
    if (HelpOpener) {
        HelpOpener->disconnect(this);
        HelpOpener->setParent(nullptr);
    }
    ScreenImage = QImage();
}

void TForm1::paintEvent(QPaintEvent* event) {
    FormPaint(event->region());
}

void TForm1::FormPaint(const QRegion& asked) {
    QPainter painter(this);
    // Whole pixels only: a scaled window shows each pixel as a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect picture(Origin, QSize(Scaled(ClientWidth), Scaled(ClientHeight)));
    for (const QRect& part : asked) {
        // The game pixels under the asked part, drawn whole.
        const QRect inside = part.intersected(picture).translated(-Origin);
        if (!inside.isEmpty()) {
            const int left = static_cast<int>(std::floor(inside.left() / Scale));
            const int top = static_cast<int>(std::floor(inside.top() / Scale));
            const int right =
                std::min(ClientWidth, static_cast<int>(std::ceil((inside.right() + 1) / Scale)));
            const int bottom =
                std::min(ClientHeight, static_cast<int>(std::ceil((inside.bottom() + 1) / Scale)));
            const QRect target(
                QPoint(Origin.x() + Scaled(left), Origin.y() + Scaled(top)),
                QPoint(Origin.x() + Scaled(right) - 1, Origin.y() + Scaled(bottom) - 1));
            painter.drawImage(target, ScreenImage, QRect(left, top, right - left, bottom - top));
        }
        // The full screen's field around the picture.
        if (!picture.contains(part))
            for (const QRect& field : QRegion(part).subtracted(picture))
                painter.fillRect(field, Qt::black);
    }
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // The panel keeps its controls' keys; this is a key for the window itself.
    FormKeyDown(VirtualKeyCode(event->key()), ShiftWith(*event), event->isAutoRepeat());
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    FormKeyUp(VirtualKeyCode(event->key()), ShiftWith(*event), event->isAutoRepeat());
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isFullScreen() &&
        minimumSize() != maximumSize())
        setFixedSize(static_cast<int>(std::lround(ClientWidth * WindowScale)),
                     static_cast<int>(std::lround(ClientHeight * WindowScale)));
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        FollowActivation();
}

void TForm1::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    FollowActivation();
}

void TForm1::FollowActivation() {
    // A box of the game's own takes the focus for a moment; that is no
    // leaving, and the session is busy showing it.
    if (ShowingBox || !Game) return;
    // The session takes being told twice in its stride.
    Game->WindowActive(isVisible() && !isMinimized() && isActiveWindow());
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const QPointF at = (event->position() - Origin) / Scale;
    // The black field around the full screen's picture is no part of the window's client area.
    if (at.x() < 0 || at.y() < 0 || at.x() >= ClientWidth || at.y() >= ClientHeight) return;
    FormMouseDown(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

// --- Handlers ---

void TForm1::Timer1Timer() {
    Game->Tick();
}

void TForm1::FormMouseDown(int x, int y) {
    Game->Click(x, y);
}

void TForm1::FormKeyDown(int key, bool shift, bool repeat) {
    Game->Key({key, true, shift, repeat});
}

void TForm1::FormKeyUp(int key, bool shift, bool repeat) {
    Game->Key({key, false, shift, repeat});
}

void TForm1::BitBtn1Click() {
    Game->PlayPressed();
}

void TForm1::BitBtn2Click() {
    Game->HelpPressed();
}

void TForm1::ComboBox1Change() {
    Game->NameEdited(ComboBox1->currentText().toStdString());
}

void TForm1::BitBtn3Click() {
    Game->DeletePressed();
}

int TForm1::FindProf(const QString& text) const {
    return rk::FindProf(Game->Profiles(), text.toStdString());
}

// --- What the session asks of the window ---

void TForm1::ShowFrame() {
    // Only the parts that changed since the last frame go to the screen.
    FindChanges(Game->Screen(), *Shown, Changes);
    for (int i = 0; i < Changes.Count; ++i) {
        const Rect& r = Changes.Bands[static_cast<std::size_t>(i)];
        update(QRect(QPoint(Origin.x() + Scaled(r.Left), Origin.y() + Scaled(r.Top)),
                     QPoint(Origin.x() + Scaled(r.Right) - 1, Origin.y() + Scaled(r.Bottom) - 1)));
    }
}

void TForm1::SetTimer(bool running) {
    if (running)
        Timer1->start();
    else
        Timer1->stop();
}

QString TForm1::InGame(const std::string& file) const {
    return GameDir + QLatin1Char('/') + QString::fromStdString(file);
}

std::string TForm1::GameDirectory() {
    return GameDir.toStdString();
}

bool TForm1::LoadBitmap(const std::string& file, Bitmap& into) {
    // The game's own decoder, the one the tools use: a damaged file is
    // refused like a missing one, never shown half or as noise.
    std::string error;
    return ReadBitmapFile(QFile::encodeName(InGame(file)).constData(), into, error);
}

std::uint8_t TForm1::LoadLevel(const std::string& file, LevelMap& into) {
    return LoadLevelMap(QFile::encodeName(InGame(file)).constData(), into);
}

bool TForm1::FileExists(const std::string& file) {
    return QFileInfo::exists(InGame(file));
}

bool TForm1::ShowBox(BoxKind kind, const std::string& text) {
    ShowingBox = true;
    rk::ShowBox(this, kind, QString::fromUtf8(text.c_str()));
    ShowingBox = false;
    return true;
}

bool TForm1::OpenHelp(const std::string& path) {
    // One page a click would be a browser tab a click: clicks while an
    // opening is under way (for at most half a minute) or within a second of
    // the last are let go.
    if (LastHelp.isValid()) {
        const qint64 since = LastHelp.elapsed();
        const bool underWay = HelpOpener && HelpOpener->state() != QProcess::NotRunning;
        if (since < 1000 || (underWay && since < 30000)) return true;
    }
    LastHelp.start();
    if (HelpOpener) HelpOpener->deleteLater();
    // The desktop's own opener, as a program of its own: the window's thread
    // never waits for it. The path is one argument, never a command line. An
    // opener that cannot run or gives up tells the player where the page is.
    auto* opener = new QProcess(this);
    HelpOpener = opener;
    connect(opener, &QProcess::errorOccurred, this, [this, opener](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && HelpOpener == opener) Game->HelpNotOpened();
    });
    connect(opener, &QProcess::finished, this,
            [this, opener](int exitCode, QProcess::ExitStatus status) {
                if ((exitCode != 0 || status != QProcess::NormalExit) && HelpOpener == opener)
                    Game->HelpNotOpened();
            });
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->start(QStringLiteral("xdg-open"), {QString::fromStdString(path)});
    return true;
}

void TForm1::StopProgram(int exitCode) {
    rk::StopProgram(exitCode);
}

void TForm1::ViewChanged(const MenuView& view, const ProfileList& profiles) {
    if (view.ListRevision != ShownListRevision) {
        ShownListRevision = view.ListRevision;
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
        for (const std::string& item : profiles.Items)
            ComboBox1->addItem(QString::fromStdString(item));
    }
    // The box's text: its current item follows the matching entry, and the
    // text is set only when it differs, which keeps the player's cursor.
    const QString text = QString::fromStdString(view.BoxText);
    BoxLimit->Allow(text);
    const int match = ComboBox1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (ComboBox1->currentIndex() != match) ComboBox1->setCurrentIndex(match);
    if (ComboBox1->currentText() != text) ComboBox1->setEditText(text);
    FitBoxFont();

    SetTextIfChanged(Label1, view.Label);
    SetHintIfChanged(BitBtn1, view.PlayHint);
    SetHintIfChanged(this, view.WindowHint);
    ComboBox1->setEnabled(view.BoxEnabled);
    BitBtn1->setEnabled(view.PlayEnabled);
    BitBtn3->setEnabled(view.DeleteEnabled);
    PanelLeft = view.PanelLeft;
    PanelTop = view.PanelTop;
    Panel1->move(Origin + QPoint(Scaled(PanelLeft), Scaled(PanelTop)));
    Panel1->setVisible(view.PanelVisible);
}

void TForm1::FitBoxFont() {
    // The room the box's edit line has for text: its width less its own margins.
    QLineEdit* edit = ComboBox1->lineEdit();
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    const int room = edit->width() - margins.left() - margins.right() - Scaled(4);
    QFont font = ComboBox1->font();
    int pixels = BoxFontPixels;
    font.setPixelSize(pixels);
    // Long entries of wide letters take a smaller size, never a cut-off one.
    while (pixels > 1 && QFontMetrics(font).horizontalAdvance(edit->text()) > room)
        font.setPixelSize(--pixels);
    if (ComboBox1->font().pixelSize() != pixels) {
        edit->setFont(font);
        ComboBox1->setFont(font);
    }
}

void TForm1::SetFocus(FocusTarget target) {
    switch (target) {
    case FocusTarget::ProfileBox:
        ComboBox1->setFocus(Qt::OtherFocusReason);
        break;
    case FocusTarget::PlayButton:
        BitBtn1->setFocus(Qt::OtherFocusReason);
        break;
    case FocusTarget::Window:
        // A hidden control would otherwise keep the keys.
        setFocus(Qt::OtherFocusReason);
        break;
    }
}

bool TForm1::ReadProfileFile(std::vector<std::uint8_t>& bytes) {
    const ListFileState state = LoadProfileFile(InGame(ProfileFileName), bytes);
    // A list that is there but cannot be read must not be replaced by what
    // this run makes of an empty one.
    KeepListFile = state == ListFileState::Untouched;
    return state == ListFileState::Read;
}

bool TForm1::WriteProfileFile(const std::vector<std::uint8_t>& bytes) {
    if (KeepListFile) return false;
    return SaveProfileFile(InGame(ProfileFileName), bytes);
}

bool TForm1::KeepUnreadProfiles(const std::vector<std::uint8_t>& bytes) {
    return KeepUnreadProfileBytes(InGame(std::string(ProfileFileName) + ".bad"), bytes);
}

void TForm1::PlaySound(const TickSamples& samples) {
    Sound.Play(samples);
}

void TForm1::SoundSwitched(bool on) {
    WriteSoundSetting(QFile::encodeName(InGame(SoundSettingFile)).toStdString(), on);
}

} // namespace rk
