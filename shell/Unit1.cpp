// The main window: the game loop, the menu panel, input and the profiles.
#include "Unit1.h"

#include "ButtonPictures.h"
#include "Profiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace rk {

namespace {

// Texts of the user interface.
const QString PlayCaption = QStringLiteral("Hrát");
const QString MenuTitle = QStringLiteral("Volba hráče");
const QString PauseTitle = QStringLiteral("Pauza");
const QString StartHint = QStringLiteral("Spustit hru");
const QString ResumeHint = QStringLiteral("Pokračovat ve hře");
const QString WindowHint = QStringLiteral("Klikni nebo stiskni klávesu pro menu");
const QString ProfileHint = QStringLiteral("Vyberte profil hráče nebo zadejte nový");
const QString HelpHint = QStringLiteral("Info o hře, pravidla a ovládání");
const QString DeleteHint = QStringLiteral("Vymaže vybraný profil hráče");

// The menu panel's size; PlaceMenuPanel keeps it inside the client area.
constexpr int PanelWidth = 157;
constexpr int PanelHeight = 93;

// The most characters the player can type into the profile box.
constexpr int NameLimit = 10;

constexpr std::uint32_t Black = 0xff000000u;

// Limits typing in the profile box to NameLimit characters the way a limited
// edit box does: the limit stops the text from growing past it by typing or
// pasting, while a longer text that the game puts there (a whole entry) stays
// whole and can still be shortened.
class TypingLimit : public QValidator {
public:
    explicit TypingLimit(QLineEdit* edit) : QValidator(edit) {
        QObject::connect(edit, &QLineEdit::textChanged,
                         [this](const QString& text) { LastLength = text.size(); });
    }

    State validate(QString& input, int&) const override {
        // Called before the edit takes effect, so LastLength is the length
        // before it. Text set by the game is never undone by this.
        return input.size() <= NameLimit || input.size() <= LastLength ? Acceptable : Invalid;
    }

private:
    qsizetype LastLength = 0; // length of the box's text before the edit at hand
};

// The largest whole-number scale at which the window's pictures are shown.
int PictureScale() {
    return std::clamp(static_cast<int>(std::ceil(qApp->devicePixelRatio())), 1, 16);
}

} // namespace

int VirtualKeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return VkEscape;
    case Qt::Key_Left:
        return VkLeft;
    case Qt::Key_Up:
        return VkUp;
    case Qt::Key_Right:
        return VkRight;
    case Qt::Key_Down:
        return VkDown;
    default:
        break;
    }
    // Letters and digits have the same codes in both tables.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    return 0;
}

void LoadBitmapFile(const QString& name, Bitmap& bitmap, QWidget* owner) {
    QFile file(name);
    QImage image;
    if (file.open(QIODevice::ReadOnly)) {
        QImageReader reader(&file, "BMP");
        reader.setAutoDetectImageFormat(false); // only Windows bitmaps, whatever the name says
        image = reader.read();
    }
    if (!image.isNull()) image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        ShowBox(owner, BoxKind::Error, QStringLiteral("Cannot open bitmap file ") + name);
        StopProgram(1);
    }
    // Cut at the right and bottom, or extended there with black.
    bitmap.Pixels.fill(Black);
    const int width = std::min(image.width(), ScreenWidth);
    const int height = std::min(image.height(), ScreenHeight);
    for (int y = 0; y < height; ++y)
        std::memcpy(&bitmap.Pixels[static_cast<std::size_t>(y) * ScreenWidth],
                    image.constScanLine(y),
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
}

void OpenWithShell(const QString& file) {
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(file));
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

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

bool TMenuPanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // The window's own hint belongs to the window outside the panel.
        QToolTip::hideText();
        return true;
    }
    return QFrame::event(event);
}

// --- The window ---

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Rokkadu"));
    // The installed game's icon; the film strip when run from the build.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("rokkadu"),
                                   ButtonIcon(ButtonPicture::Play, PictureScale())));
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel comes from the back buffer
    move(200, 106);
    CreateControls();
    FormCreate();
}

TForm1::~TForm1() {
    FormDestroy();
}

void TForm1::CreateControls() {
    Panel1 = new TMenuPanel(this);
    Panel1->setGeometry(0, 0, PanelWidth, PanelHeight);
    Panel1->hide();

    Label1 = new QLabel(Panel1);
    Label1->setGeometry(4, 9, 149, 20);
    Label1->setAlignment(Qt::AlignCenter);
    QFont labelFont = Label1->font();
    labelFont.setPixelSize(16);
    labelFont.setBold(true);
    labelFont.setItalic(true);
    Label1->setFont(labelFont);
    QPalette labelColours = Label1->palette();
    labelColours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    labelColours.setColor(QPalette::Window, labelColours.color(QPalette::Button));
    Label1->setPalette(labelColours);
    Label1->setAutoFillBackground(true);

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setGeometry(12, 32, 113, 21);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert); // only the game adds profiles
    ComboBox1->setCompleter(nullptr);                // the game completes names itself
    ComboBox1->setMaxVisibleItems(5);
    ComboBox1->setToolTip(ProfileHint);
    ComboBox1->lineEdit()->setValidator(new TypingLimit(ComboBox1->lineEdit()));
    // Only the player's own edits and picks run the handler, never the game's.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBox1Change(); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });

    BitBtn1 = new QPushButton(ButtonIcon(ButtonPicture::Play, PictureScale()), PlayCaption, Panel1);
    BitBtn1->setGeometry(12, 56, 113, 25);
    BitBtn1->setEnabled(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    BitBtn2 = new QPushButton(ButtonIcon(ButtonPicture::Help, PictureScale()), QString(), Panel1);
    BitBtn2->setGeometry(124, 56, 21, 25);
    BitBtn2->setToolTip(HelpHint);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    BitBtn3 = new QPushButton(ButtonIcon(ButtonPicture::Eraser, PictureScale()), QString(), Panel1);
    BitBtn3->setGeometry(124, 32, 21, 21);
    BitBtn3->setToolTip(DeleteHint);
    BitBtn3->setEnabled(false);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3}) {
        button->setAutoDefault(false); // Enter is the panel's business
        button->setIconSize(QSize(16, 16));
    }
    Panel1->DefaultButton = BitBtn1;
    setTabOrder(ComboBox1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);

    Timer1 = new QTimer(this);
    Timer1->setInterval(TickMilliseconds);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TForm1::FormCreate() {
    ResetBufferedFiles();
    setFixedSize(ClientWidth, ClientHeight);
    try {
        TileSheet = std::make_unique<Bitmap>();
        ScreenBitmap = std::make_unique<Bitmap>();
        ScreenImage =
            QImage(reinterpret_cast<const uchar*>(ScreenBitmap->Pixels.data()), ScreenWidth,
                   ScreenHeight, ScreenWidth * sizeof(std::uint32_t), QImage::Format_RGB32);
    } catch (const std::bad_alloc&) {
        ScreenImage = QImage();
    }
    if (ScreenImage.isNull()) {
        ShowBox(this, BoxKind::Error, QStringLiteral("Cannot create bitmaps"));
        StopProgram(1);
    }
    LoadBitmapFile(QString::fromLatin1(TitlePictureFile), *ScreenBitmap, this);
    LoadProfileList();
    GameState = TitleState;
    LevelCompleted = 0;
    // Last, so that no tick can come while a box of the steps above is shown.
    Timer1->start();
}

void TForm1::FormDestroy() {
    Timer1->stop();
    ScreenImage = QImage();
    TileSheet.reset();
    ScreenBitmap.reset();
}

void TForm1::FormPaint() {
    if (ScreenImage.isNull()) return;
    QPainter painter(this);
    // Whole pixels only: a scaled window shows each pixel as a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, ClientWidth, ClientHeight), ScreenImage);
}

void TForm1::paintEvent(QPaintEvent*) {
    Guarded([this] { FormPaint(); });
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // The panel keeps its controls' keys; this is a key for the window itself.
    const bool shift =
        event->modifiers().testFlag(Qt::ShiftModifier) || event->key() == Qt::Key_Shift;
    FormKeyDown(VirtualKeyCode(event->key()), shift);
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const QPoint at = event->position().toPoint();
    FormMouseDown(at.x(), at.y());
}

template <typename Handler> void TForm1::Guarded(Handler&& handler, bool isTick) {
    // CheckError and IoError derive from std::exception.
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        ShowBoxTimerOff(BoxKind::Error, QString::fromLocal8Bit(error.what()), !isTick);
    } catch (...) {
        ShowBoxTimerOff(BoxKind::Error, QStringLiteral("Unknown error"), !isTick);
    }
}

void TForm1::ShowBoxTimerOff(BoxKind kind, const QString& text, bool restartTimer) {
    const bool wasRunning = Timer1->isActive();
    Timer1->stop();
    ShowBox(this, kind, text);
    if (wasRunning && restartTimer) Timer1->start();
}

DrawTarget TForm1::Target() {
    return DrawTarget{*ScreenBitmap, *TileSheet, LevelMap, WorldState};
}

void TForm1::ShowFrame() {
    update();
}

bool TForm1::PanelVisible() const {
    return !Panel1->isHidden();
}

// --- The game loop ---

void TForm1::Timer1Timer() {
    Guarded(
        [this] {
            switch (GameState) {
            case TitleState:
                FrameCounter = 0;
                KeyCommand = CommandNone;
                // Each visit of the title has exactly this one tick; the Play
                // button starts the timer again.
                Timer1->stop();
                ShowFrame();
                if (LevelCompleted != 0) {
                    // The menu as it was last placed and labelled.
                    Panel1->show();
                    AdvanceProfile();
                } else {
                    setToolTip(WindowHint);
                }
                break;
            case IntroState:
                DrawTransition(FrameCounter, 1, Target());
                ShowFrame();
                if (FrameCounter == -1) {
                    GameState = PlayingState;
                    FrameCounter = 1;
                }
                break;
            case PlayingState:
                DrawPlayFrame(FrameCounter, Target());
                ShowFrame();
                if (FrameCounter == 4) {
                    if (WorldState.PlayerPresent != 0) {
                        FrameCounter = 0;
                    } else {
                        // The end of the level: the outro uncovers the title
                        // picture from the last frame shown.
                        GameState = OutroState;
                        FrameCounter = -1;
                        LevelCompleted = WorldState.LevelWon != 0 ? 1 : 0;
                        Timer1->stop(); // a failed load shows a box
                        LoadBitmapFile(QString::fromLatin1(TitlePictureFile), *TileSheet, this);
                        Timer1->start();
                    }
                    // The step also runs on the tick that notices the end;
                    // nothing of it is ever drawn.
                    CommitStep(WorldState, LevelMap);
                    PlanStep(WorldState, LevelMap, static_cast<CommandCode>(KeyCommand),
                             ShiftHeld != 0);
                    KeyCommand = CommandNone;
                }
                ++FrameCounter;
                break;
            case OutroState:
                DrawTransition(FrameCounter, 0, Target());
                ShowFrame();
                if (FrameCounter == -1) GameState = TitleState;
                break;
            default:
                break;
            }
        },
        true);
}

// --- The menu panel and input ---

void TForm1::PlaceMenuPanel(int x, int y) {
    const int left = std::clamp(x - PanelWidth / 2, 0, ClientWidth - PanelWidth);
    const int top = std::clamp(y - PanelHeight / 2, 0, ClientHeight - PanelHeight);
    Panel1->move(left, top);
}

void TForm1::CentreMenuPanel() {
    Panel1->move((ClientWidth - PanelWidth) / 2, (ClientHeight - PanelHeight) / 2);
}

void TForm1::OpenTitleMenu() {
    BitBtn1->setToolTip(StartHint);
    setToolTip(QString());
    Label1->setText(MenuTitle);
    Panel1->show();
    ComboBox1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Pause() {
    BitBtn1->setToolTip(ResumeHint);
    ComboBox1->setEnabled(false);
    BitBtn3->setEnabled(false);
    Label1->setText(PauseTitle);
    Panel1->show();
    BitBtn1->setFocus(Qt::OtherFocusReason);
    Timer1->stop();
}

void TForm1::HideMenuPanel() {
    Panel1->hide();
    // A hidden control would otherwise keep the keys.
    setFocus(Qt::OtherFocusReason);
}

void TForm1::FormMouseDown(int x, int y) {
    Guarded([this, x, y] {
        if (GameState != TitleState && GameState != PlayingState) return;
        // Placed before the test, so a click beside a shown panel moves it.
        const bool wasVisible = PanelVisible();
        PlaceMenuPanel(x, y);
        if (wasVisible) return;
        if (GameState == TitleState)
            OpenTitleMenu();
        else
            Pause();
    });
}

void TForm1::FormKeyDown(int key, bool shift) {
    Guarded([this, key, shift] {
        if (GameState == TitleState) {
            if (PanelVisible()) return;
            CentreMenuPanel();
            OpenTitleMenu();
            return;
        }
        if (GameState != PlayingState) return;
        switch (key) {
        case VkEscape:
            KeyCommand = CommandGiveUp;
            break;
        case VkLeft:
            KeyCommand = CommandLeft;
            break;
        case VkUp:
            KeyCommand = CommandUp;
            break;
        case VkRight:
            KeyCommand = CommandRight;
            break;
        case VkDown:
            KeyCommand = CommandDown;
            break;
        case VkP:
            if (!PanelVisible()) {
                CentreMenuPanel();
                Pause();
            }
            break;
        default:
            break;
        }
        ShiftHeld = shift ? 1 : 0;
    });
}

void TForm1::BitBtn1Click() {
    Guarded([this] {
        if (!BitBtn3->isEnabled() && GameState == TitleState) {
            // A name that is no stored profile yet becomes one at level 1.
            const QString entry = FormatProfileEntry(ComboBox1->currentText(), 1);
            AddProfile(entry);
            SaveProfileList();
            SetBoxText(entry);
            BitBtn3->setEnabled(true);
        }
        if (GameState == TitleState) {
            QString name;
            int level = 0;
            ParseProfileEntry(ComboBox1->currentText(), name, level);
            const QString file = LevelFileName(level);
            const QByteArray fileName = file.toLatin1();
            if (LoadLevelMap(fileName.constData(), LevelMap) != 0) {
                // The timer is off at the title; the game stays there.
                ShowBoxTimerOff(BoxKind::Warning, QStringLiteral("Cannot open map file ") + file);
            } else {
                LoadBitmapFile(QString::fromLatin1(TileImagesFile), *TileSheet, this);
                StartLevel(WorldState, LevelMap, 0);
                GameState = IntroState; // FrameCounter is 0 since the title tick
                Timer1->start();
            }
        } else {
            // Paused: carry on where the level stopped.
            ComboBox1->setEnabled(true);
            BitBtn3->setEnabled(true);
            Timer1->start();
        }
        HideMenuPanel();
    });
}

void TForm1::BitBtn2Click() {
    Guarded([] { OpenWithShell(QString::fromLatin1(HelpPageFile)); });
}

// --- Profiles ---

void TForm1::SetBoxText(const QString& text) {
    const int match = ComboBox1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (ComboBox1->currentIndex() != match) ComboBox1->setCurrentIndex(match);
    // Setting the same text again would move the player's cursor.
    if (ComboBox1->currentText() != text) ComboBox1->setEditText(text);
}

int TForm1::FindProf(const QString& text) const {
    QString name;
    int level = 0;
    ParseProfileEntry(text, name, level);
    if (name.isEmpty()) return -1;
    QString itemName;
    for (int i = 0; i < ComboBox1->count(); ++i) {
        ParseProfileEntry(ComboBox1->itemText(i), itemName, level);
        if (itemName == name) return i;
    }
    return -1;
}

void TForm1::ComboBox1Change() {
    Guarded([this] {
        QString name;
        int level = 0;
        ParseProfileEntry(ComboBox1->currentText(), name, level);
        SetBoxText(name);
        const int i = FindProf(ComboBox1->currentText());
        if (i != -1) {
            BitBtn3->setEnabled(true);
            SetBoxText(ComboBox1->itemText(i));
        } else {
            BitBtn3->setEnabled(false);
        }
        BitBtn1->setEnabled(!ComboBox1->currentText().isEmpty());
    });
}

void TForm1::BitBtn3Click() {
    Guarded([this] {
        const int i = FindProf(ComboBox1->currentText());
        if (i != -1) {
            ComboBox1->removeItem(i);
            SaveProfileList();
        }
        BitBtn3->setEnabled(false);
        BitBtn1->setEnabled(false);
        SetBoxText(QString());
        ComboBox1->setFocus(Qt::OtherFocusReason);
    });
}

void TForm1::AdvanceProfile() {
    const QString played = ComboBox1->currentText();
    QString name;
    int level = 0;
    ParseProfileEntry(played, name, level);
    const QString next = FormatProfileEntry(name, level + 1);
    AddProfile(next);
    // The played entry itself goes, not the first entry of that name: after
    // level 99 the next entry reads "(level 00)" and sorts before it.
    const int old = ComboBox1->findText(played, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (old >= 0) ComboBox1->removeItem(old);
    SetBoxText(next);
    SaveProfileList();
}

void TForm1::AddProfile(const QString& entry) {
    QStringList items;
    items.reserve(ComboBox1->count());
    for (int i = 0; i < ComboBox1->count(); ++i)
        items.append(ComboBox1->itemText(i));
    ComboBox1->insertItem(SortedInsertIndex(items, entry), entry);
}

void TForm1::SaveProfileList() const {
    QStringList items;
    items.reserve(ComboBox1->count());
    for (int i = 0; i < ComboBox1->count(); ++i)
        items.append(ComboBox1->itemText(i));
    SaveProfileFile(QString::fromLatin1(ProfileFileName), items); // failures leave the old file
}

void TForm1::LoadProfileList() {
    QStringList items = LoadProfileFile(QString::fromLatin1(ProfileFileName));
    std::stable_sort(items.begin(), items.end(), ProfileLess);
    ComboBox1->addItems(items);
    SetBoxText(QString());
}

} // namespace rk
