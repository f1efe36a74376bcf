// The editor's main window: menus, palette, checks panel, status line and the
// commands that change the cave, each one step of the undo stack.
#include "EditorWindow.h"

#include "GameDirectory.h"
#include "GameLevelDialog.h"
#include "PlayView.h"
#include "PropertiesDialog.h"
#include "ResizeDialog.h"
#include "SolvePanel.h"
#include "TileSheet.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace rk {

namespace {

// The recent-files list in the settings keeps at most this many absolute paths, newest first;
// AddRecent drops the oldest beyond it.
constexpr int MaxRecent = 8;

// One change of the cave: the whole document before and after it, small
// enough (a little over a kilobyte) to keep whole for every step.
class DocumentChange : public QUndoCommand {
public:
    // QUndoStack::push calls redo() at once, so pushing one of these is what applies `after` to
    // the window; Push never assigns Doc itself.
    DocumentChange(EditorWindow* window, const CaveDocument& before, const CaveDocument& after,
                   const QString& text)
        : QUndoCommand(text), Window(window), Before(before), After(after) {}
    // Undo and redo each replace the whole document through ApplyDocument, which also repaints the
    // cave and re-runs the checks.
    void undo() override { Window->ApplyDocument(Before); }
    void redo() override { Window->ApplyDocument(After); }

private:
    // Not owned; the window owns the undo stack that owns this command.
    EditorWindow* Window;
    CaveDocument Before;
    CaveDocument After;
};

// The palette's order: the keys 1 to 9, then 0 for the monster.
QString BrushKey(std::uint8_t code) {
    // Code 10 gives "0" and codes 1 to 9 give their own digit, so 3 gives "3"; this string is both
    // the palette label's key and the action's shortcut.
    return QString::number(code % 10);
}

} // namespace

// The order of construction matters: the undo stack must exist before CreateActions builds the
// undo and redo actions from it, the cave view before CreatePanels connects the check list to it,
// and the panels and labels before NewCave runs Refresh.
EditorWindow::EditorWindow(const QImage& sheet, const QImage& title, QWidget* parent)
    : QMainWindow(parent), Sheet(sheet), TitlePicture(title) {
    UndoStack = new QUndoStack(this);
    // Each step keeps two whole documents, so this bounds the stack's memory as well as its depth.
    UndoStack->setUndoLimit(1000);
    // Ask returns true only when the Yes button was clicked; No, Esc or closing the box all count
    // as no. Yes is the default button.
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

    // The view sits centred in a scroll area, so a cave smaller than the window stays in the
    // middle and a larger one scrolls.
    Cave = new CaveView(sheet, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(Cave);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    setCentralWidget(scroll);

    CreatePanels();
    CreateActions();

    // A pen stroke edits Doc directly for speed and snapshots the document here, so the whole
    // stroke later becomes a single undo step.
    connect(Cave, &CaveView::StrokeBegun, this, [this] {
        StrokeStart = Doc;
        Stroking = true;
    });
    connect(Cave, &CaveView::PaintCell, this, [this](int col, int row) {
        // Cells outside 1..Width and 1..Height, and PaintCell arriving without a begun stroke, are
        // ignored.
        if (!Stroking || col < 1 || row < 1 || col > Doc.Map.Width || row > Doc.Map.Height) return;
        // A cell that already holds the brush is left alone, so dragging over it costs no repaint.
        if (CellAt(Doc.Map, col, row) == CurrentBrush) return;
        CellAt(Doc.Map, col, row) = static_cast<CellCode>(CurrentBrush);
        // The repainted rectangle is twice the cell's side, centred on the cell, so it covers the
        // cell with half a cell to spare on each side; at 48 pixels that is a 96-pixel square.
        const int side = Cave->CellPixels();
        Cave->update(
            QRect(Cave->CellCentre(col, row) - QPoint(side, side), QSize(2 * side, 2 * side)));
    });
    // Doc is put back to the snapshot before Push, because Push records the current Doc as the
    // step's "before" and returns early when it equals "after"; the push's redo then reapplies the
    // painted document.
    connect(Cave, &CaveView::StrokeEnded, this, [this] {
        Stroking = false;
        // A stroke that changed no cell leaves no step on the stack.
        if (Doc == StrokeStart) return;
        const CaveDocument after = Doc;
        Doc = StrokeStart;
        Push(after, tr("Kreslení: %1").arg(CellName(CurrentBrush)));
    });
    connect(Cave, &CaveView::RectangleChosen, this, [this](int c1, int r1, int c2, int r2) {
        FillRectangle(c1, r1, c2, r2, CurrentBrush);
    });
    // Only a valid cell code becomes the brush; Ctrl-clicking a cell with a bad code leaves the
    // brush as it was.
    connect(Cave, &CaveView::CellPicked, this, [this](int col, int row) {
        const std::uint8_t code = CellAt(Doc.Map, col, row);
        if (IsValidCellCode(code)) SetBrush(code);
    });
    connect(Cave, &CaveView::Hovered, this, &EditorWindow::ShowCell);
    connect(Cave, &CaveView::ZoomWanted, this, &EditorWindow::ZoomBy);
    // The proof label depends on whether the stack is clean, so both the title's modified mark and
    // the checks are refreshed whenever that changes.
    connect(UndoStack, &QUndoStack::cleanChanged, this, [this] {
        UpdateTitle();
        Refresh();
    });

    // The zoom stored by ZoomBy is reused on the next start, with 2 when none was stored.
    QSettings settings;
    Cave->SetZoom(settings.value(QStringLiteral("zoom"), 2).toInt());
    // The window always starts with a new 20 × 12 cave, which also clears the undo stack.
    NewCave(20, 12);
    // Room for a large cave at the usual zoom, within the screen.
    const QRect screen = this->screen()->availableGeometry();
    // At most 1400 × 950 pixels and at most nine tenths of the available screen; on a 1280 × 720
    // screen this gives 1152 × 648.
    resize(std::min(1400, screen.width() * 9 / 10), std::min(950, screen.height() * 9 / 10));
}

// Without the disconnect, the stack's last cleanChanged would run UpdateTitle and Refresh on
// labels and lists that are already gone.
EditorWindow::~EditorWindow() {
    // The stack reports itself clean while it is destroyed, after this window's parts.
    disconnect(UndoStack, nullptr, this, nullptr);
}

// The checks dock can be moved but not closed or floated.
void EditorWindow::CreatePanels() {
    auto* dock = new QDockWidget(tr("Kontroly"), this);
    dock->setObjectName(QStringLiteral("checks"));
    dock->setFeatures(QDockWidget::DockWidgetMovable);
    CheckList = new QListWidget(dock);
    CheckList->setWordWrap(true);
    CheckList->setMinimumWidth(260);
    dock->setWidget(CheckList);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    // Selecting a check outlines its cell. The row is -1 when the list is cleared, and the single
    // "no errors" row has no CheckItem behind it, so both cases clear the mark.
    connect(CheckList, &QListWidget::currentRowChanged, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(CheckItems.size()))
            Cave->SetMark(CheckItems[static_cast<std::size_t>(index)].Col,
                          CheckItems[static_cast<std::size_t>(index)].Row);
        else
            Cave->SetMark(0, 0);
    });

    // The cell label stretches to fill the status line, and the proof label stays at the right as
    // a permanent widget.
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
    // This needs RecentMenu, which was created just above.
    FillRecentMenu();

    QMenu* edit = menuBar()->addMenu(tr("Úpr&avy"));
    // The stack's own undo and redo actions follow its state: they are disabled when there is
    // nothing to undo or redo, and their text names the next step.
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
    view->addAction(tr("Celá jeskyně v okně"), QKeySequence(Qt::CTRL | Qt::Key_0), this,
                    &EditorWindow::FitCave);

    QMenu* game = menuBar()->addMenu(tr("&Hra"));
    // F5 plays freely, F6 replays the cave's stored solution, and F7 starts the solver.
    game->addAction(tr("&Hrát"), QKeySequence(Qt::Key_F5), this, [this] { PlayCave(); });
    game->addAction(tr("Přehrát ř&ešení"), QKeySequence(Qt::Key_F6), this,
                    [this] { PlayCave(Doc.Solution); });
    game->addAction(tr("&Vyřešit"), QKeySequence(Qt::Key_F7), this, [this] { SolveCave(); });

    QToolBar* tools = addToolBar(tr("Nástroje"));
    tools->setObjectName(QStringLiteral("tools"));
    // The exclusive group keeps exactly one of Pen and Rectangle checked; each action tells the
    // view its tool when triggered.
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
    // Indexed directly by cell code, so any slot below Empty stays null; SetBrush checks for that
    // before using an entry.
    BrushActions.assign(Monster + 1, nullptr);
    // Palette icons are the resting cell images shrunk from 24 to 32 pixels.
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
    // Shows the brush the window starts with as checked, with no click needed.
    BrushActions[CurrentBrush]->setChecked(true);
    // One width for the whole column of kinds, so it reads as a list.
    int widest = 0;
    // Two passes over the buttons: the first finds the widest size hint, and the second fixes
    // every button to that width.
    for (std::uint8_t code = Empty; code <= Monster; ++code)
        if (QWidget* button = palette->widgetForAction(BrushActions[code]))
            widest = std::max(widest, button->sizeHint().width());
    for (std::uint8_t code = Empty; code <= Monster; ++code)
        if (QWidget* button = palette->widgetForAction(BrushActions[code]))
            button->setFixedWidth(widest);
}

// --- Status and checks ---

void EditorWindow::Refresh() {
    // The checks are rebuilt from scratch on every change. An error gets the critical icon and
    // anything else the warning icon, and each row's tooltip repeats its text so long checks can
    // be read in full.
    CheckItems = CheckCave(Doc.Map, Trailing, Doc.Solution);
    CheckList->clear();
    for (const CheckItem& item : CheckItems) {
        auto* row =
            new QListWidgetItem(style()->standardIcon(item.Error ? QStyle::SP_MessageBoxCritical
                                                                 : QStyle::SP_MessageBoxWarning),
                                CheckText(item), CheckList);
        row->setToolTip(row->text());
    }
    if (CheckItems.empty())
        new QListWidgetItem(style()->standardIcon(QStyle::SP_DialogApplyButton),
                            tr("Bez chyb a varování."), CheckList);
    // The old mark may point at a check that no longer exists.
    Cave->SetMark(0, 0);
    // The cell under the mouse may have just changed.
    ShowCell(HoverCol, HoverRow); // the cell under the mouse may have just changed

    const CaveCounts n = CountCells(Doc.Map);
    SizeLabel->setText(tr("%1 × %2").arg(Doc.Map.Width).arg(Doc.Map.Height));
    CountLabel->setText(tr("drahokamy %1, balvany %2, bomby %3, příšery %4")
                            .arg(n.Gems)
                            .arg(n.Boulders)
                            .arg(n.Bombs)
                            .arg(n.Monsters));
    // Cached here because Proven and SolveCave read it without running the steps again.
    SolutionWon = StepsWin(Doc.Map, Doc.Solution);
    // A solution that is empty or holds only spaces, tabs and line ends counts as none. After that
    // the cases go in order: it does not win, it wins and is proven, or it wins but is not saved.
    if (Doc.Solution.find_first_not_of(" \n\r\t") == std::string::npos)
        ProofLabel->setText(tr("bez řešení"));
    else if (!SolutionWon)
        ProofLabel->setText(tr("řešení nevyhrává"));
    else if (Proven())
        ProofLabel->setText(tr("ověřeno"));
    else
        ProofLabel->setText(tr("řešení vyhrává (neuloženo)"));
}

// Proven only when the solution wins, the cave has a file, the stack is clean (the file holds
// exactly what was checked), and the path's form is FileForm::Source.
bool EditorWindow::Proven() const {
    return SolutionWon && !Path.isEmpty() && UndoStack->isClean() &&
           FormOfPath(Path) == FileForm::Source;
}

// The four status labels joined with " | ", empty ones included.
QString EditorWindow::StatusText() const {
    return QStringList{CellLabel->text(), SizeLabel->text(), CountLabel->text(), ProofLabel->text()}
        .join(QStringLiteral(" | "));
}

// The hover position is stored even outside the cave, so that Refresh can show it again after an
// edit.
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

// Qt shows "[*]" as the modified mark only while windowModified is set, and hides it otherwise.
void EditorWindow::UpdateTitle() {
    const QString name = Path.isEmpty() ? tr("bez názvu") : QFileInfo(Path).fileName();
    setWindowTitle(tr("%1[*] – Editor jeskyní Rokkadu").arg(name));
    setWindowModified(!UndoStack->isClean());
}

// --- Edits ---

void EditorWindow::ApplyDocument(const CaveDocument& doc) {
    // The view reads the map on paint through its kept pointer to Doc.Map, and that object stays
    // the same across the copy. So a plain repaint is enough, and SetMap is called only when the
    // width or height changes.
    const bool resized = doc.Map.Width != Doc.Map.Width || doc.Map.Height != Doc.Map.Height;
    Doc = doc;
    if (resized)
        Cave->SetMap(&Doc.Map);
    else
        Cave->update();
    Refresh();
}

// An edit that changes nothing leaves no step. Otherwise the push applies `after` through the
// command's redo.
void EditorWindow::Push(const CaveDocument& after, const QString& what) {
    if (after == Doc) return;
    UndoStack->push(new DocumentChange(this, Doc, after, what));
}

// Invalid codes are rejected. Checking an action in the exclusive group unchecks the other
// brushes, and setChecked does not emit triggered, so this does not call itself again.
void EditorWindow::SetBrush(std::uint8_t code) {
    if (!IsValidCellCode(code)) return;
    CurrentBrush = code;
    if (code < BrushActions.size() && BrushActions[code] != nullptr)
        BrushActions[code]->setChecked(true);
}

// Corners may come in any order and are clamped to the cave: (5, 3) and (2, 7) fill columns 2 to 5
// and rows 3 to 7. A rectangle wholly outside the cave fills nothing, and Push then records no
// step.
void EditorWindow::FillRectangle(int col1, int row1, int col2, int row2, std::uint8_t code) {
    CaveDocument after = Doc;
    for (int col = std::max(1, std::min(col1, col2));
         col <= std::min<int>(Doc.Map.Width, std::max(col1, col2)); ++col)
        for (int row = std::max(1, std::min(row1, row2));
             row <= std::min<int>(Doc.Map.Height, std::max(row1, row2)); ++row)
            CellAt(after.Map, col, row) = static_cast<CellCode>(code);
    Push(after, tr("Obdélník: %1").arg(CellName(code)));
}

// The new map comes from ResizedCave, and the title and notes are kept. It is one undo step like
// any edit.
void EditorWindow::ResizeCave(int width, int height, bool closeBorder) {
    CaveDocument after = Doc;
    after.Map = ResizedCave(Doc.Map, width, height, closeBorder);
    Push(after, tr("Velikost %1 × %2").arg(width).arg(height));
}

namespace {

// Steps as the shipped sources write them: sixty to a line, white space dropped.
std::string WrapSteps(const std::string& steps) {
    // Step spaces are dropped and a line end is added after every 60 steps, plus one after a last
    // partial line. So 130 steps give lines of 60, 60 and 10, exactly 120 give two lines, and none
    // gives an empty string.
    std::string out;
    std::size_t inLine = 0;
    for (char c : steps) {
        if (IsStepSpace(c)) continue;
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

// Used by both a kept play and a kept solver result, so either way the stored steps are in the
// wrapped form.
void EditorWindow::SetSolution(const std::string& steps) {
    CaveDocument after = Doc;
    after.Solution = WrapSteps(steps);
    Push(after, tr("Řešení"));
}

void EditorWindow::SetTitleAndNotes(const std::string& title, const std::string& notes) {
    CaveDocument after = Doc;
    after.Title = title;
    after.Notes = notes;
    // Trailing line ends are stripped from the notes, so notes that are only line ends become
    // empty.
    while (!after.Notes.empty() && after.Notes.back() == '\n')
        after.Notes.pop_back();
    Push(after, tr("Název a poznámky"));
}

// --- Files ---

void EditorWindow::NewCave(int width, int height) {
    // A new cave starts a fresh history: nothing from the previous cave can be undone, trailing
    // data is gone, and the path is cleared so Save asks for a name.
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
    OpenedCave read;
    // The file is read into a separate value first, so a failed read leaves the open cave, its
    // path and its history untouched.
    if (const FileResult result = ReadCaveFile(path, read); !result.Ok()) {
        Inform(DescribeFileResult(result, path));
        return false;
    }
    // What an interrupted save of this file left beside it.
    RemoveStaleTemporaries(QFile::encodeName(path).toStdString());
    Trailing = read.Trailing;
    Path = path;
    UndoStack->clear();
    Doc = read.Doc;
    Cave->SetMap(&Doc.Map);
    UndoStack->setClean();
    UpdateTitle();
    Refresh();
    AddRecent(path);
    // The file stays open for repair even when the game would refuse it or it had trailing data;
    // the checks panel lists what is wrong.
    if (!LoaderWouldAccept(Doc.Map) || Trailing > 0)
        Inform(tr("Hra by tento soubor odmítla; co je špatně, ukazují kontroly."));
    return true;
}

bool EditorWindow::SaveFile(const QString& path) {
    // On failure the old file stays whole and the cave stays unsaved.
    if (const FileResult result = WriteCaveFile(path, Doc); !result.Ok()) {
        Inform(DescribeFileResult(result, path));
        return false;
    }
    // The written file carries no trailing data, so the checks stop reporting any.
    Trailing = 0;
    Path = path;
    // Marking the stack clean here is what can turn the proof label to "ověřeno" through Proven.
    UndoStack->setClean();
    UpdateTitle();
    Refresh();
    AddRecent(path);
    return true;
}

// The cave is refused before anything is written if the loader would reject it. Replacing a level
// slot that holds the player's own or linked own level needs a yes; other slot kinds are written
// without asking.
bool EditorWindow::SaveAsGameLevel(const QString& gameDir, int level) {
    if (!LoaderWouldAccept(Doc.Map)) {
        Inform(tr("Hra by tuto jeskyni odmítla; opravte nejdřív chyby v kontrolách."));
        return false;
    }
    const LevelSlot slot = LevelSlotIn(gameDir, level, InstalledGameDirectory());
    if ((slot == LevelSlot::PlayersOwn || slot == LevelSlot::LinkedOwn) &&
        !Ask(tr("Ve vaší hře už je vlastní level %1 (%2). Nahradit ho?")
                 .arg(level)
                 .arg(gameDir + QLatin1Char('/') + GameLevelFile(level))))
        return false;
    QString error;
    if (!WriteGameLevel(gameDir, level, Doc.Map, error)) {
        Inform(tr("Level nelze uložit: %1").arg(error));
        return false;
    }
    // The confirmation shows on the status line for five seconds, not in a dialog.
    statusBar()->showMessage(tr("Uloženo jako level %1 do vaší hry.").arg(level), 5000);
    return true;
}

// Paths are stored absolute so the same file opened by different relative paths is listed once; it
// moves to the front, and the list is trimmed to MaxRecent.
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

// The menu is rebuilt whole after each change. Each entry captures its own path and still asks
// about unsaved changes before opening it.
void EditorWindow::FillRecentMenu() {
    RecentMenu->clear();
    const QStringList recent = QSettings().value(QStringLiteral("recent")).toStringList();
    for (const QString& path : recent)
        RecentMenu->addAction(path, this, [this, path] {
            if (MaybeKeepChanges()) OpenFile(path);
        });
    RecentMenu->setEnabled(!recent.isEmpty());
}

// Returns true when the caller may go on. Save continues only if the save succeeds, and a
// cancelled Save As counts as a failure. Discard continues; Cancel or closing the box stops.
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

// Beside the cave's own file, or else in the last folder a cave came from, or the home folder when
// there is neither.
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

// When no suffix was typed, the chosen filter decides it: "cave" with the level-file filter
// becomes "cave.MAP", and anything else gets ".txt".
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
    GameLevelDialog dialog(gameDir, InstalledGameDirectory(), this);
    if (dialog.exec() == QDialog::Accepted) SaveAsGameLevel(gameDir, dialog.Level());
}

void EditorWindow::ResizeClicked() {
    ResizeDialog dialog(Doc.Map, this);
    if (dialog.exec() == QDialog::Accepted)
        ResizeCave(dialog.CaveWidth(), dialog.CaveHeight(), dialog.CloseBorder());
}

// The dialog gets Inform so it can report problems itself before accepting.
void EditorWindow::PropertiesClicked() {
    PropertiesDialog dialog(Doc, Inform, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // All three as one step of the undo stack.
    CaveDocument after = Doc;
    after.Title = dialog.Title();
    after.Notes = dialog.Notes();
    after.Solution = WrapSteps(dialog.Solution());
    Push(after, tr("Název, poznámky a řešení"));
}

// What is stored is the zoom the view reports after the change, not the requested value.
void EditorWindow::ZoomBy(int delta) {
    Cave->SetZoom(Cave->Zoom() + delta);
    QSettings().setValue(QStringLiteral("zoom"), Cave->Zoom());
}

// For a 1000 × 600 viewport and a 40 × 20 cave this gives min(25, 30), so 25-pixel cells. The max
// with 1 guards against a zero width or height.
void EditorWindow::FitCave() {
    // The largest cells with which the whole cave fits the visible area.
    const QSize room = static_cast<QScrollArea*>(centralWidget())->maximumViewportSize();
    Cave->SetCellPixels(std::min(room.width() / std::max<int>(1, Doc.Map.Width),
                                 room.height() / std::max<int>(1, Doc.Map.Height)));
}

// --- Play ---

bool EditorWindow::PlayCave(const std::string& replay) {
    // Caves the game could not run are refused before any play window appears.
    if (!CanPlay(Doc.Map)) {
        Inform(tr("Tuto jeskyni nelze hrát: opravte nejdřív chyby v kontrolách."));
        return false;
    }
    // The play dialog is built on first use and then reused, hidden and shown again; the window
    // owns it as its parent.
    if (PlayDialog == nullptr) {
        PlayDialog = new QDialog(this);
        PlayDialog->setWindowTitle(tr("Hra"));
        auto* layout = new QVBoxLayout(PlayDialog);
        PlayWidget = new PlayView(Sheet, TitlePicture, 2, PlayDialog);
        layout->addWidget(PlayWidget);
        auto* keys = new QLabel(tr("Šipky: pohyb, Shift se šipkou: vzít bez kroku, Esc: vzdát."),
                                PlayDialog);
        keys->setWordWrap(true);
        layout->addWidget(keys);
        auto* buttons = new QDialogButtonBox(PlayDialog);
        QPushButton* again = buttons->addButton(tr("Hrát znovu"), QDialogButtonBox::ActionRole);
        QPushButton* close = buttons->addButton(tr("Zavřít"), QDialogButtonBox::RejectRole);
        // Arrow keys and Esc belong to the play, never to these buttons.
        again->setFocusPolicy(Qt::NoFocus);
        close->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(buttons);
        // "Play again" repeats the last start: free play when LastReplay is empty, otherwise the
        // same replay.
        connect(again, &QPushButton::clicked, this, [this] { PlayCave(LastReplay); });
        connect(close, &QPushButton::clicked, PlayDialog, &QDialog::reject);
        connect(PlayWidget, &PlayView::PlayEnded, this, &EditorWindow::OnPlayEnded);
        connect(PlayWidget, &PlayView::Message, this,
                [this](const QString& text) { Inform(text); });
        // However the dialog closes, whether by button, Esc or the window frame, the running play
        // is stopped.
        connect(PlayDialog, &QDialog::finished, PlayWidget, &PlayView::Stop);
    }
    // OnPlayEnded uses this flag to tell a replay from free play.
    PlayingReplay = !replay.empty();
    LastReplay = replay;
    PlayDialog->show();
    PlayDialog->raise();
    PlayDialog->activateWindow();
    PlayWidget->Start(Doc.Map, replay);
    return true;
}

// Replays and lost plays are only reported. Only a free play that was won offers to keep its
// steps, counted in characters, as the cave's solution.
void EditorWindow::OnPlayEnded(bool won) {
    if (PlayWidget->EndedTooFull()) return; // said already, and no loss of the player's
    const QString result = won ? tr("Vyhráno!") : tr("Prohráno.");
    if (PlayingReplay || !won) {
        Inform(result);
        return;
    }
    // The wait before the first move is the player's thinking, not the solution's.
    const std::string steps = WithoutLeadingWaits(Doc.Map, PlayWidget->Steps());
    if (Ask(tr("%1 Ponechat právě odehrané kroky (%2) jako řešení jeskyně?")
                .arg(result)
                .arg(steps.size())))
        SetSolution(steps);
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
    // The panel is built once. Its replay and keep requests are honoured only while the cave still
    // equals the snapshot the search ran on.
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
    // The snapshot is taken just before the search starts, so any edit made after this point makes
    // stillSame refuse the result.
    SolvedMap = Doc.Map;
    // A cave that fills the pool on the way leaves the search few ways, if
    // any: say so beside what the search says.
    QString whyNot;
    // Any too-full check adds the play view's explanation to what the solver panel shows.
    for (const CheckItem& item : CheckItems)
        if (item.Kind == CheckKind::TooFull) whyNot = PlayView::TooFullText();
    SolveWidget->Start(Doc.Map, run, whyNot);
    return true;
}

} // namespace rk
