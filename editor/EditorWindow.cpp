// The editor's main window: menus, palette, checks panel, status line and the
// commands that change the cave, each one step of the undo stack.
#include "EditorWindow.h"

#include "GameDirectory.h"
#include "PlayView.h"
#include "SolvePanel.h"
#include "TileSheet.h"

#include "CaveText.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace rk {

namespace {

constexpr int MaxRecent = 8;

// One change of the cave: the whole document before and after it, small
// enough (a little over a kilobyte) to keep whole for every step.
class DocumentChange : public QUndoCommand {
public:
    DocumentChange(EditorWindow* window, const CaveDocument& before, const CaveDocument& after,
                   const QString& text)
        : QUndoCommand(text), Window(window), Before(before), After(after) {}
    void undo() override { Window->ApplyDocument(Before); }
    void redo() override { Window->ApplyDocument(After); }

private:
    EditorWindow* Window;
    CaveDocument Before;
    CaveDocument After;
};

// The palette's order: the keys 1 to 9, then 0 for the monster.
QString BrushKey(std::uint8_t code) {
    return QString::number(code % 10);
}

QString CellName(std::uint8_t code) {
    switch (code) {
    case Empty:
        return EditorWindow::tr("Prázdno");
    case Dirt:
        return EditorWindow::tr("Hlína");
    case SteelWall:
        return EditorWindow::tr("Ocelová stěna");
    case Wall:
        return EditorWindow::tr("Zeď");
    case Exit:
        return EditorWindow::tr("Východ");
    case Boulder:
        return EditorWindow::tr("Balvan");
    case Gem:
        return EditorWindow::tr("Drahokam");
    case Bomb:
        return EditorWindow::tr("Bomba");
    case Player:
        return EditorWindow::tr("Horník");
    case Monster:
        return EditorWindow::tr("Příšera");
    default:
        return EditorWindow::tr("neplatný kód %1").arg(code);
    }
}

// Names the buttons of a dialog's box in the editor's language, whatever
// translations of the toolkit itself are installed.
void NameButtons(QDialogButtonBox* box) {
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(EditorWindow::tr("OK"));
    if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
        cancel->setText(EditorWindow::tr("Zrušit"));
}

} // namespace

FileForm FormOfPath(const QString& path) {
    if (path.isEmpty()) return FileForm::None;
    return path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? FileForm::Source
                                                                      : FileForm::Level;
}

EditorWindow::EditorWindow(const QImage& sheet, const QImage& title, QWidget* parent)
    : QMainWindow(parent), Sheet(sheet), TitlePicture(title) {
    UndoStack = new QUndoStack(this);
    UndoStack->setUndoLimit(1000);
    Ask = [this](const QString& question) {
        QMessageBox box(QMessageBox::Question, tr("Editor jeskyní"), question,
                        QMessageBox::NoButton, this);
        QPushButton* yes = box.addButton(tr("Ano"), QMessageBox::YesRole);
        box.addButton(tr("Ne"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        return box.clickedButton() == yes;
    };
    Inform = [this](const QString& message) {
        QMessageBox::information(this, tr("Editor jeskyní"), message);
    };

    Cave = new CaveView(sheet, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(Cave);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    setCentralWidget(scroll);

    CreatePanels();
    CreateActions();

    connect(Cave, &CaveView::StrokeBegun, this, [this] {
        StrokeStart = Doc;
        Stroking = true;
    });
    connect(Cave, &CaveView::PaintCell, this, [this](int col, int row) {
        if (!Stroking || col < 1 || row < 1 || col > Doc.Map.Width || row > Doc.Map.Height) return;
        if (CellAt(Doc.Map, col, row) == CurrentBrush) return;
        CellAt(Doc.Map, col, row) = static_cast<CellCode>(CurrentBrush);
        Cave->update(
            QRect(Cave->CellCentre(col, row) - QPoint(24 * Cave->Zoom(), 24 * Cave->Zoom()),
                  QSize(48 * Cave->Zoom(), 48 * Cave->Zoom())));
    });
    connect(Cave, &CaveView::StrokeEnded, this, [this] {
        Stroking = false;
        if (Doc == StrokeStart) return;
        const CaveDocument after = Doc;
        Doc = StrokeStart;
        Push(after, tr("Kreslení: %1").arg(CellName(CurrentBrush)));
    });
    connect(Cave, &CaveView::RectangleChosen, this, [this](int c1, int r1, int c2, int r2) {
        FillRectangle(c1, r1, c2, r2, CurrentBrush);
    });
    connect(Cave, &CaveView::CellPicked, this, [this](int col, int row) {
        const std::uint8_t code = CellAt(Doc.Map, col, row);
        if (IsValidCellCode(code)) SetBrush(code);
    });
    connect(Cave, &CaveView::Hovered, this, &EditorWindow::ShowCell);
    connect(Cave, &CaveView::ZoomWanted, this, &EditorWindow::ZoomBy);
    connect(UndoStack, &QUndoStack::cleanChanged, this, [this] {
        UpdateTitle();
        Refresh();
    });

    QSettings settings;
    Cave->SetZoom(settings.value(QStringLiteral("zoom"), 2).toInt());
    NewCave(20, 12);
    // Room for a large cave at the usual zoom, within the screen.
    const QRect screen = this->screen()->availableGeometry();
    resize(std::min(1400, screen.width() * 9 / 10), std::min(950, screen.height() * 9 / 10));
}

EditorWindow::~EditorWindow() {
    // The stack reports itself clean while it is destroyed, after this window's parts.
    disconnect(UndoStack, nullptr, this, nullptr);
}

void EditorWindow::CreatePanels() {
    auto* dock = new QDockWidget(tr("Kontroly"), this);
    dock->setObjectName(QStringLiteral("checks"));
    dock->setFeatures(QDockWidget::DockWidgetMovable);
    CheckList = new QListWidget(dock);
    CheckList->setWordWrap(true);
    CheckList->setMinimumWidth(260);
    dock->setWidget(CheckList);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    connect(CheckList, &QListWidget::currentRowChanged, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(CheckItems.size()))
            Cave->SetMark(CheckItems[static_cast<std::size_t>(index)].Col,
                          CheckItems[static_cast<std::size_t>(index)].Row);
        else
            Cave->SetMark(0, 0);
    });

    CellLabel = new QLabel(this);
    SizeLabel = new QLabel(this);
    CountLabel = new QLabel(this);
    ProofLabel = new QLabel(this);
    statusBar()->addWidget(CellLabel, 1);
    statusBar()->addWidget(SizeLabel);
    statusBar()->addWidget(CountLabel);
    statusBar()->addPermanentWidget(ProofLabel);
}

void EditorWindow::CreateActions() {
    QMenu* file = menuBar()->addMenu(tr("&Soubor"));
    file->addAction(tr("&Nová jeskyně…"), QKeySequence::New, this, &EditorWindow::NewClicked);
    file->addAction(tr("&Otevřít…"), QKeySequence::Open, this, &EditorWindow::OpenClicked);
    RecentMenu = file->addMenu(tr("Nedávné soubory"));
    file->addAction(tr("&Uložit"), QKeySequence::Save, this, [this] { SaveClicked(); });
    file->addAction(tr("Uložit &jako…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    [this] { SaveAsClicked(); });
    file->addAction(tr("Uložit jako level NN do mé hry…"), this, &EditorWindow::SaveToGameClicked);
    file->addSeparator();
    file->addAction(tr("&Konec"), QKeySequence::Quit, this, &QWidget::close);
    FillRecentMenu();

    QMenu* edit = menuBar()->addMenu(tr("Úpr&avy"));
    QAction* undo = UndoStack->createUndoAction(this, tr("&Zpět"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = UndoStack->createRedoAction(this, tr("Z&novu"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    edit->addAction(tr("&Velikost jeskyně…"), this, &EditorWindow::ResizeClicked);
    edit->addAction(tr("&Název, poznámky a řešení…"), this, &EditorWindow::PropertiesClicked);

    QMenu* view = menuBar()->addMenu(tr("&Zobrazení"));
    view->addAction(tr("Přiblížit"), QKeySequence::ZoomIn, this, [this] { ZoomBy(1); });
    view->addAction(tr("Oddálit"), QKeySequence::ZoomOut, this, [this] { ZoomBy(-1); });

    QMenu* game = menuBar()->addMenu(tr("&Hra"));
    game->addAction(tr("&Hrát"), QKeySequence(Qt::Key_F5), this, [this] { PlayCave(); });
    game->addAction(tr("Přehrát ř&ešení"), QKeySequence(Qt::Key_F6), this,
                    [this] { PlayCave(Doc.Solution); });
    game->addAction(tr("&Vyřešit"), QKeySequence(Qt::Key_F7), this, [this] { SolveCave(); });

    QToolBar* tools = addToolBar(tr("Nástroje"));
    tools->setObjectName(QStringLiteral("tools"));
    auto* toolGroup = new QActionGroup(this);
    PenAction = tools->addAction(tr("Štětec"));
    PenAction->setShortcut(QKeySequence(Qt::Key_P));
    RectAction = tools->addAction(tr("Obdélník"));
    RectAction->setShortcut(QKeySequence(Qt::Key_R));
    for (QAction* a : {PenAction, RectAction}) {
        a->setCheckable(true);
        toolGroup->addAction(a);
    }
    PenAction->setChecked(true);
    PenAction->setToolTip(tr("Štětec: kreslí tažením myši (P)"));
    RectAction->setToolTip(tr("Obdélník: vyplní obdélník tažením myši, také Shift s tažením (R)"));
    connect(PenAction, &QAction::triggered, this, [this] { Cave->SetTool(EditTool::Pen); });
    connect(RectAction, &QAction::triggered, this, [this] { Cave->SetTool(EditTool::Rectangle); });
    tools->addSeparator();
    tools->addAction(tr("Hrát"), this, [this] { PlayCave(); });
    tools->addAction(tr("Vyřešit"), this, [this] { SolveCave(); });

    QToolBar* palette = new QToolBar(tr("Paleta"), this);
    palette->setObjectName(QStringLiteral("palette"));
    addToolBar(Qt::LeftToolBarArea, palette);
    palette->setIconSize(QSize(32, 32));
    palette->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BrushGroup = new QActionGroup(this);
    BrushActions.assign(Monster + 1, nullptr);
    const auto images = RestingCellImages(Sheet);
    for (std::uint8_t code = Empty; code <= Monster; ++code) {
        QAction* a =
            palette->addAction(QIcon(QPixmap::fromImage(images[code].scaled(32, 32))),
                               QStringLiteral("%1 (%2)").arg(CellName(code), BrushKey(code)));
        a->setCheckable(true);
        a->setShortcut(QKeySequence(BrushKey(code)));
        a->setToolTip(tr("%1 — klávesa %2; Ctrl s kliknutím vezme druh z jeskyně")
                          .arg(CellName(code), BrushKey(code)));
        BrushGroup->addAction(a);
        BrushActions[code] = a;
        connect(a, &QAction::triggered, this, [this, code] { SetBrush(code); });
    }
    BrushActions[CurrentBrush]->setChecked(true);
    // One width for the whole column of kinds, so it reads as a list.
    int widest = 0;
    for (std::uint8_t code = Empty; code <= Monster; ++code)
        if (QWidget* button = palette->widgetForAction(BrushActions[code]))
            widest = std::max(widest, button->sizeHint().width());
    for (std::uint8_t code = Empty; code <= Monster; ++code)
        if (QWidget* button = palette->widgetForAction(BrushActions[code]))
            button->setFixedWidth(widest);
}

// --- Status and checks ---

QString EditorWindow::CheckText(const CheckItem& item) {
    const QString at =
        item.Col > 0 ? tr(" (sloupec %1, řádek %2)").arg(item.Col).arg(item.Row) : QString();
    switch (item.Kind) {
    case CheckKind::BadSize:
        return tr("Velikost %1 × %2: hra bere jen 4 × 4 až 40 × 30.")
            .arg(item.Value)
            .arg(item.Extra);
    case CheckKind::BadCode:
        return tr("Neplatný kód %1%2; takových buněk: %3.").arg(item.Value).arg(at).arg(item.Extra);
    case CheckKind::PlayerCount:
        return tr("Horníků je %1, musí být právě jeden.").arg(item.Value);
    case CheckKind::ExitCount:
        return tr("Východů je %1, musí být právě jeden.").arg(item.Value);
    case CheckKind::TrailingData:
        return tr("Soubor má za poslední buňkou ještě %1 bajtů; uložení je vynechá.")
            .arg(item.Value);
    case CheckKind::OpenBorder:
        return tr("Okraj není celý z ocelové stěny%1.").arg(at);
    case CheckKind::NoGems:
        return tr("V jeskyni není žádný drahokam: východ je otevřený hned.");
    case CheckKind::NotSettled:
        return tr("Na začátku se něco hýbe%1.").arg(at);
    case CheckKind::StillDeath:
        return tr("Když horník stojí, zahyne v %1. kroku.").arg(item.Value);
    case CheckKind::PoolOverflow:
        return tr("Předmětů uvnitř je %1, hra jich pojme nejvýš %2.")
            .arg(item.Value)
            .arg(item.Extra);
    }
    return {};
}

void EditorWindow::Refresh() {
    CheckItems = CheckCave(Doc.Map, Trailing);
    CheckList->clear();
    for (const CheckItem& item : CheckItems) {
        auto* row =
            new QListWidgetItem(style()->standardIcon(item.Error ? QStyle::SP_MessageBoxCritical
                                                                 : QStyle::SP_MessageBoxWarning),
                                CheckText(item), CheckList);
        row->setToolTip(item.Detail.empty() ? row->text()
                                            : row->text() + QLatin1Char('\n') +
                                                  QString::fromStdString(item.Detail));
    }
    if (CheckItems.empty())
        new QListWidgetItem(style()->standardIcon(QStyle::SP_DialogApplyButton),
                            tr("Bez chyb a varování."), CheckList);
    Cave->SetMark(0, 0);
    ShowCell(HoverCol, HoverRow); // the cell under the mouse may have just changed

    const CaveCounts n = CountCells(Doc.Map);
    SizeLabel->setText(tr("%1 × %2").arg(Doc.Map.Width).arg(Doc.Map.Height));
    CountLabel->setText(tr("drahokamy %1, balvany %2, bomby %3, příšery %4")
                            .arg(n.Gems)
                            .arg(n.Boulders)
                            .arg(n.Bombs)
                            .arg(n.Monsters));
    SolutionWon = StepsWin(Doc.Map, Doc.Solution);
    if (Doc.Solution.find_first_not_of(" \n\r\t") == std::string::npos)
        ProofLabel->setText(tr("bez řešení"));
    else if (!SolutionWon)
        ProofLabel->setText(tr("řešení nevyhrává"));
    else if (Proven())
        ProofLabel->setText(tr("ověřeno"));
    else
        ProofLabel->setText(tr("řešení vyhrává (neuloženo)"));
}

bool EditorWindow::Proven() const {
    return SolutionWon && !Path.isEmpty() && UndoStack->isClean() &&
           FormOfPath(Path) == FileForm::Source;
}

QString EditorWindow::StatusText() const {
    return QStringList{CellLabel->text(), SizeLabel->text(), CountLabel->text(), ProofLabel->text()}
        .join(QStringLiteral(" | "));
}

void EditorWindow::ShowCell(int col, int row) {
    HoverCol = col;
    HoverRow = row;
    if (col < 1 || row < 1 || col > Doc.Map.Width || row > Doc.Map.Height) {
        CellLabel->clear();
        return;
    }
    CellLabel->setText(
        tr("sloupec %1, řádek %2: %3").arg(col).arg(row).arg(CellName(CellAt(Doc.Map, col, row))));
}

void EditorWindow::UpdateTitle() {
    const QString name = Path.isEmpty() ? tr("bez názvu") : QFileInfo(Path).fileName();
    setWindowTitle(tr("%1[*] – Editor jeskyní Rokkadu").arg(name));
    setWindowModified(!UndoStack->isClean());
}

// --- Edits ---

void EditorWindow::ApplyDocument(const CaveDocument& doc) {
    const bool resized = doc.Map.Width != Doc.Map.Width || doc.Map.Height != Doc.Map.Height;
    Doc = doc;
    if (resized)
        Cave->SetMap(&Doc.Map);
    else
        Cave->update();
    Refresh();
}

void EditorWindow::Push(const CaveDocument& after, const QString& what) {
    if (after == Doc) return;
    UndoStack->push(new DocumentChange(this, Doc, after, what));
}

void EditorWindow::SetBrush(std::uint8_t code) {
    if (!IsValidCellCode(code)) return;
    CurrentBrush = code;
    if (code < BrushActions.size() && BrushActions[code] != nullptr)
        BrushActions[code]->setChecked(true);
}

void EditorWindow::FillRectangle(int col1, int row1, int col2, int row2, std::uint8_t code) {
    CaveDocument after = Doc;
    for (int col = std::max(1, std::min(col1, col2));
         col <= std::min<int>(Doc.Map.Width, std::max(col1, col2)); ++col)
        for (int row = std::max(1, std::min(row1, row2));
             row <= std::min<int>(Doc.Map.Height, std::max(row1, row2)); ++row)
            CellAt(after.Map, col, row) = static_cast<CellCode>(code);
    Push(after, tr("Obdélník: %1").arg(CellName(code)));
}

void EditorWindow::ResizeCave(int width, int height, bool closeBorder) {
    CaveDocument after = Doc;
    after.Map = ResizedCave(Doc.Map, width, height, closeBorder);
    Push(after, tr("Velikost %1 × %2").arg(width).arg(height));
}

namespace {

// Steps as the shipped sources write them: sixty to a line, white space dropped.
std::string WrapSteps(const std::string& steps) {
    std::string out;
    std::size_t inLine = 0;
    for (char c : steps) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        out += c;
        if (++inLine == 60) {
            out += '\n';
            inLine = 0;
        }
    }
    if (inLine > 0) out += '\n';
    return out;
}

} // namespace

void EditorWindow::SetSolution(const std::string& steps) {
    CaveDocument after = Doc;
    after.Solution = WrapSteps(steps);
    Push(after, tr("Řešení"));
}

void EditorWindow::SetTitleAndNotes(const std::string& title, const std::string& notes) {
    CaveDocument after = Doc;
    after.Title = title;
    after.Notes = notes;
    while (!after.Notes.empty() && after.Notes.back() == '\n')
        after.Notes.pop_back();
    Push(after, tr("Název a poznámky"));
}

// --- Files ---

void EditorWindow::NewCave(int width, int height) {
    CaveDocument doc;
    doc.Map = rk::NewCave(width, height);
    Trailing = 0;
    Path.clear();
    UndoStack->clear();
    Doc = doc;
    Cave->SetMap(&Doc.Map);
    UpdateTitle();
    Refresh();
}

bool EditorWindow::OpenFile(const QString& path) {
    CaveDocument doc;
    int trailing = 0;
    if (FormOfPath(path) == FileForm::Source) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            Inform(tr("Soubor %1 nelze otevřít: %2").arg(path, file.errorString()));
            return false;
        }
        const QByteArray bytes = file.readAll();
        std::string error;
        if (!ParseSourceText(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), doc,
                error)) {
            Inform(tr("Soubor %1 není zdroj levelu: %2").arg(path, QString::fromStdString(error)));
            return false;
        }
    } else {
        switch (ReadLevelFile(QFile::encodeName(path).toStdString(), doc.Map, trailing)) {
        case ReadFault::None:
            break;
        case ReadFault::CannotOpen:
            Inform(tr("Soubor %1 nelze otevřít.").arg(path));
            return false;
        default:
            Inform(tr("Soubor %1 není soubor levelu: chybí velikost nebo buňky.").arg(path));
            return false;
        }
    }
    Trailing = trailing;
    Path = path;
    UndoStack->clear();
    Doc = doc;
    Cave->SetMap(&Doc.Map);
    UndoStack->setClean();
    UpdateTitle();
    Refresh();
    AddRecent(path);
    if (!LoaderWouldAccept(Doc.Map) || Trailing > 0)
        Inform(tr("Hra by tento soubor odmítla; co je špatně, ukazují kontroly."));
    return true;
}

bool EditorWindow::SaveFile(const QString& path) {
    QByteArray bytes;
    if (FormOfPath(path) == FileForm::Source) {
        // The cave alphabet has no letter for them, so they could not be read back.
        if (CountCells(Doc.Map).BadCodes > 0) {
            Inform(tr("Jeskyně má neplatná pole, která zdroj levelu nedokáže zapsat. "
                      "Nahraďte je nejdřív jiným druhem."));
            return false;
        }
        const std::string text = FormatSourceText(Doc);
        bytes = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    } else {
        if (!LoaderWouldAccept(Doc.Map)) {
            Inform(tr("Hra by tuto jeskyni odmítla, soubor levelu proto nelze uložit. "
                      "Opravte chyby v kontrolách, nebo ji uložte jako zdroj (.txt)."));
            return false;
        }
        const std::vector<std::uint8_t> level = LevelFileBytes(Doc.Map);
        bytes = QByteArray(reinterpret_cast<const char*>(level.data()),
                           static_cast<qsizetype>(level.size()));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Inform(tr("Soubor %1 nelze uložit: %2").arg(path, file.errorString()));
        return false;
    }
    Trailing = 0;
    Path = path;
    UndoStack->setClean();
    UpdateTitle();
    Refresh();
    AddRecent(path);
    return true;
}

bool EditorWindow::SaveAsGameLevel(const QString& gameDir, int level) {
    if (!LoaderWouldAccept(Doc.Map)) {
        Inform(tr("Hra by tuto jeskyni odmítla; opravte nejdřív chyby v kontrolách."));
        return false;
    }
    if (LevelSlotIn(gameDir, level) == LevelSlot::PlayersOwn &&
        !Ask(tr("Ve vaší hře už je vlastní level %1 (%2). Nahradit ho?")
                 .arg(level)
                 .arg(gameDir + QLatin1Char('/') + GameLevelFile(level))))
        return false;
    QString error;
    if (!WriteGameLevel(gameDir, level, Doc.Map, error)) {
        Inform(tr("Level nelze uložit: %1").arg(error));
        return false;
    }
    statusBar()->showMessage(tr("Uloženo jako level %1 do vaší hry.").arg(level), 5000);
    return true;
}

void EditorWindow::AddRecent(const QString& path) {
    QSettings settings;
    QStringList recent = settings.value(QStringLiteral("recent")).toStringList();
    const QString full = QFileInfo(path).absoluteFilePath();
    recent.removeAll(full);
    recent.prepend(full);
    while (recent.size() > MaxRecent)
        recent.removeLast();
    settings.setValue(QStringLiteral("recent"), recent);
    FillRecentMenu();
}

void EditorWindow::FillRecentMenu() {
    RecentMenu->clear();
    const QStringList recent = QSettings().value(QStringLiteral("recent")).toStringList();
    for (const QString& path : recent)
        RecentMenu->addAction(path, this, [this, path] {
            if (MaybeKeepChanges()) OpenFile(path);
        });
    RecentMenu->setEnabled(!recent.isEmpty());
}

bool EditorWindow::MaybeKeepChanges() {
    if (UndoStack->isClean()) return true;
    QMessageBox box(QMessageBox::Question, tr("Editor jeskyní"),
                    tr("Jeskyně má neuložené změny. Uložit je?"), QMessageBox::NoButton, this);
    QPushButton* save = box.addButton(tr("Uložit"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(tr("Zahodit"), QMessageBox::DestructiveRole);
    box.addButton(tr("Zrušit"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) return SaveClicked();
    return box.clickedButton() == discard;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (MaybeKeepChanges())
        event->accept();
    else
        event->ignore();
}

void EditorWindow::NewClicked() {
    if (!MaybeKeepChanges()) return;
    NewCave(20, 12);
}

QString EditorWindow::StartDirectory() const {
    // Beside the cave's own file, or else in the last folder a cave came from.
    if (!Path.isEmpty()) return QFileInfo(Path).absolutePath();
    const QStringList recent = QSettings().value(QStringLiteral("recent")).toStringList();
    return recent.isEmpty() ? QDir::homePath() : QFileInfo(recent.front()).absolutePath();
}

void EditorWindow::OpenClicked() {
    if (!MaybeKeepChanges()) return;
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Otevřít jeskyni"), StartDirectory(),
        tr("Jeskyně (*.MAP *.map *.txt);;Soubory levelů (*.MAP *.map);;Zdroje levelů (*.txt);;"
           "Všechny soubory (*)"));
    if (!path.isEmpty()) OpenFile(path);
}

bool EditorWindow::SaveClicked() {
    if (Path.isEmpty()) return SaveAsClicked();
    return SaveFile(Path);
}

bool EditorWindow::SaveAsClicked() {
    QString chosenFilter;
    QString path = QFileDialog::getSaveFileName(
        this, tr("Uložit jeskyni"), Path.isEmpty() ? StartDirectory() : Path,
        tr("Zdroj levelu (*.txt);;Soubor levelu (*.MAP)"), &chosenFilter);
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += chosenFilter.contains(QStringLiteral("MAP")) ? QStringLiteral(".MAP")
                                                             : QStringLiteral(".txt");
    return SaveFile(path);
}

void EditorWindow::SaveToGameClicked() {
    const QString gameDir = PlayerGameDirectory();
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Uložit jako level do mé hry"));
    auto* form = new QFormLayout(&dialog);
    auto* number = new QSpinBox(&dialog);
    number->setRange(1, 99);
    auto* state = new QLabel(&dialog);
    auto describe = [&] {
        switch (LevelSlotIn(gameDir, number->value())) {
        case LevelSlot::Free:
            // The launcher links the installed levels in only when the game starts.
            state->setText(QFileInfo::exists(InstalledGameDirectory() + QLatin1Char('/') +
                                             GameLevelFile(number->value()))
                               ? tr("Nahradí level dodaný se hrou (ten zůstane nainstalovaný).")
                               : tr("Tento level ve hře zatím není."));
            break;
        case LevelSlot::Installed:
            state->setText(tr("Nahradí level dodaný se hrou (ten zůstane nainstalovaný)."));
            break;
        case LevelSlot::PlayersOwn:
            state->setText(tr("Nahradí váš vlastní level tohoto čísla."));
            break;
        case LevelSlot::NotAFile:
            state->setText(tr("Pod tímto jménem je něco jiného než soubor."));
            break;
        }
    };
    connect(number, &QSpinBox::valueChanged, &dialog, describe);
    describe();
    form->addRow(tr("Číslo levelu:"), number);
    form->addRow(tr("Adresář hry:"), new QLabel(gameDir, &dialog));
    form->addRow(state);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    NameButtons(buttons);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() == QDialog::Accepted) SaveAsGameLevel(gameDir, number->value());
}

void EditorWindow::ResizeClicked() {
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Velikost jeskyně"));
    auto* form = new QFormLayout(&dialog);
    auto* width = new QSpinBox(&dialog);
    width->setRange(4, MaxWidth);
    width->setValue(std::clamp<int>(Doc.Map.Width, 4, MaxWidth));
    auto* height = new QSpinBox(&dialog);
    height->setRange(4, MaxHeight);
    height->setValue(std::clamp<int>(Doc.Map.Height, 4, MaxHeight));
    auto* border = new QCheckBox(tr("Udržet okraj z ocelové stěny uzavřený"), &dialog);
    border->setChecked(true);
    form->addRow(tr("Šířka:"), width);
    form->addRow(tr("Výška:"), height);
    form->addRow(border);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    NameButtons(buttons);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() == QDialog::Accepted)
        ResizeCave(width->value(), height->value(), border->isChecked());
}

void EditorWindow::PropertiesClicked() {
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Název, poznámky a řešení"));
    auto* form = new QFormLayout(&dialog);
    auto* title = new QLineEdit(QString::fromStdString(Doc.Title), &dialog);
    auto* notes = new QPlainTextEdit(QString::fromStdString(Doc.Notes), &dialog);
    auto* solution = new QPlainTextEdit(QString::fromStdString(Doc.Solution), &dialog);
    solution->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    solution->setToolTip(tr("Kroky: L R U D chůze, l r u d vzít se Shiftem, . čekat, X vzdát."));
    form->addRow(tr("Název:"), title);
    form->addRow(tr("Poznámky:"), notes);
    form->addRow(tr("Řešení:"), solution);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    NameButtons(buttons);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        std::vector<StepInput> steps;
        std::string error;
        if (!ParseSteps(solution->toPlainText().toStdString(), steps, error)) {
            Inform(
                tr("Řešení obsahuje něco jiného než kroky: %1").arg(QString::fromStdString(error)));
            return;
        }
        dialog.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return;
    // All three as one step of the undo stack.
    CaveDocument after = Doc;
    after.Title = title->text().simplified().toStdString();
    after.Notes = notes->toPlainText().toStdString();
    while (!after.Notes.empty() && after.Notes.back() == '\n')
        after.Notes.pop_back();
    after.Solution = WrapSteps(solution->toPlainText().toStdString());
    Push(after, tr("Název, poznámky a řešení"));
}

void EditorWindow::ZoomBy(int delta) {
    Cave->SetZoom(Cave->Zoom() + delta);
    QSettings().setValue(QStringLiteral("zoom"), Cave->Zoom());
}

// --- Play ---

bool EditorWindow::PlayCave(const std::string& replay) {
    if (!CanPlay(Doc.Map)) {
        Inform(tr("Tuto jeskyni nelze hrát: opravte nejdřív chyby v kontrolách."));
        return false;
    }
    if (PlayDialog == nullptr) {
        PlayDialog = new QDialog(this);
        PlayDialog->setWindowTitle(tr("Hra"));
        auto* layout = new QVBoxLayout(PlayDialog);
        PlayWidget = new PlayView(Sheet, TitlePicture, 2, PlayDialog);
        layout->addWidget(PlayWidget);
        layout->addWidget(new QLabel(
            tr("Šipky: pohyb, Shift se šipkou: vzít bez kroku, Esc: vzdát."), PlayDialog));
        auto* buttons = new QDialogButtonBox(PlayDialog);
        QPushButton* again = buttons->addButton(tr("Hrát znovu"), QDialogButtonBox::ActionRole);
        QPushButton* close = buttons->addButton(tr("Zavřít"), QDialogButtonBox::RejectRole);
        // Arrow keys and Esc belong to the play, never to these buttons.
        again->setFocusPolicy(Qt::NoFocus);
        close->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(buttons);
        connect(again, &QPushButton::clicked, this, [this] { PlayCave(LastReplay); });
        connect(close, &QPushButton::clicked, PlayDialog, &QDialog::reject);
        connect(PlayWidget, &PlayView::PlayEnded, this, &EditorWindow::OnPlayEnded);
        connect(PlayWidget, &PlayView::Message, this,
                [this](const QString& text) { Inform(text); });
        connect(PlayDialog, &QDialog::finished, PlayWidget, &PlayView::Stop);
    }
    PlayingReplay = !replay.empty();
    LastReplay = replay;
    PlayDialog->show();
    PlayDialog->raise();
    PlayDialog->activateWindow();
    PlayWidget->Start(Doc.Map, replay);
    return true;
}

void EditorWindow::OnPlayEnded(bool won) {
    const QString result = won ? tr("Vyhráno!") : tr("Prohráno.");
    if (PlayingReplay || !won) {
        Inform(result);
        return;
    }
    if (Ask(tr("%1 Ponechat právě odehrané kroky (%2) jako řešení jeskyně?")
                .arg(result)
                .arg(PlayWidget->Steps().size())))
        SetSolution(PlayWidget->Steps());
}

SolveOptions EditorWindow::DefaultSolveOptions() {
    SolveOptions options;
    // Shift takes widen the search a lot; walking, pushing and waiting solve
    // most caves. A quarter of the default memory leaves room on small machines.
    options.MaxMemory = std::size_t(1) << 28;
    return options;
}

bool EditorWindow::SolveCave(const SolveOptions& options) {
    if (!CanPlay(Doc.Map)) {
        Inform(tr("Tuto jeskyni nelze řešit: opravte nejdřív chyby v kontrolách."));
        return false;
    }
    if (SolveWidget == nullptr) {
        SolveWidget = new SolvePanel(this);
        // Steps found for the cave as it was searched fit no other cave.
        auto stillSame = [this] {
            if (SameCave(SolvedMap, Doc.Map)) return true;
            Inform(tr("Jeskyně se od hledání změnila; nalezené řešení k ní nepatří."));
            return false;
        };
        connect(SolveWidget, &SolvePanel::ReplayWanted, this,
                [this, stillSame](const QString& steps) {
                    if (stillSame()) PlayCave(steps.toStdString());
                });
        connect(SolveWidget, &SolvePanel::KeepWanted, this,
                [this, stillSame](const QString& steps) {
                    if (stillSame()) SetSolution(steps.toStdString());
                });
    }
    SolveOptions run = options;
    // A solution the cave already has is a start the search can shorten.
    if (run.Known.empty() && SolutionWon) run.Known = Doc.Solution;
    SolveWidget->show();
    SolveWidget->raise();
    SolveWidget->activateWindow();
    SolvedMap = Doc.Map;
    SolveWidget->Start(Doc.Map, run);
    return true;
}

} // namespace rk
