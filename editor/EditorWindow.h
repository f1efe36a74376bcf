// The editor's main window: the cave, its palette, checks, files, play and solve.
#pragma once

#include "CaveChecks.h"
#include "CaveDocument.h"
#include "CaveFiles.h"
#include "CaveView.h"
#include "Solver.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QListWidget;
class QMenu;
class QUndoStack;

namespace rk {

class PlayView;
class SolvePanel;

class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    // `sheet` is the game's tile sheet (RKICONS.BMP), `title` its title picture
    // (RKPICT.BMP, which a play's outro uncovers; black when null). Starts
    // with a new cave.
    explicit EditorWindow(const QImage& sheet, const QImage& title = {}, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // --- Files. Each reports what went wrong through Inform. ---

    // Replaces the cave by a new one of the given size (no undo: a new start).
    void NewCave(int width, int height);
    // Opens a level file or a level source. A level file the loader refuses
    // is opened as far as it can be read, with the faults among the checks.
    bool OpenFile(const QString& path);
    // Saves in the form the name stands for, atomically. A level file is
    // written only when the loader would accept it.
    bool SaveFile(const QString& path);
    // Writes the cave as level `level` into the game directory `gameDir`,
    // asking first when that replaces a level file of the player's own.
    bool SaveAsGameLevel(const QString& gameDir, int level);

    // --- Edits; each is one step of the undo stack. ---

    void SetBrush(std::uint8_t code); // the kind that painting puts down
    std::uint8_t Brush() const { return CurrentBrush; }
    void FillRectangle(int col1, int row1, int col2, int row2, std::uint8_t code);
    void ResizeCave(int width, int height, bool closeBorder);
    void SetSolution(const std::string& steps);
    void SetTitleAndNotes(const std::string& title, const std::string& notes);

    // --- Play and solve. ---

    // Opens the play view on the cave; with `replay` the view runs those steps.
    // False (with a message) when the cave cannot be played.
    bool PlayCave(const std::string& replay = {});
    PlayView* Play() const { return PlayWidget; }
    // Starts the solver on the cave in the background, in the solver window.
    // False (with a message) when the cave cannot be played.
    bool SolveCave(const SolveOptions& options = DefaultSolveOptions());
    static SolveOptions DefaultSolveOptions();
    SolvePanel* Solver() const { return SolveWidget; }

    // --- What the window shows. ---

    const CaveDocument& Document() const { return Doc; }
    const QString& FilePath() const { return Path; }
    QUndoStack* Undo() const { return UndoStack; }
    CaveView* View() const { return Cave; }
    // Shows the cells as large as lets the whole cave be seen in the window.
    void FitCave();
    const std::vector<CheckItem>& Checks() const { return CheckItems; }
    QListWidget* ChecksList() const { return CheckList; }
    // The status line's texts joined by " | ".
    QString StatusText() const;
    // The solution wins the cave as it stands.
    bool SolutionWins() const { return SolutionWon; }
    // Saved, and the saved solution wins.
    bool Proven() const;

    // Questions and messages go through these, so tests can answer them.
    std::function<bool(const QString& question)> Ask;
    std::function<void(const QString& message)> Inform;

    // Puts the document in place and updates everything shown; used by undo.
    void ApplyDocument(const CaveDocument& doc);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreatePanels();
    void Push(const CaveDocument& after, const QString& what);
    void Refresh(); // checks, status and view after any change
    void UpdateTitle();
    void ShowCell(int col, int row);
    void AddRecent(const QString& path);
    void FillRecentMenu();
    bool MaybeKeepChanges(); // asks about unsaved changes; false to stay
    void OnPlayEnded(bool won);

    // Menu handlers.
    void NewClicked();
    void OpenClicked();
    bool SaveClicked();
    bool SaveAsClicked();
    void SaveToGameClicked();
    void ResizeClicked();
    void PropertiesClicked();
    void ZoomBy(int delta);

    QString StartDirectory() const; // where the file dialogs open

    CaveDocument Doc;
    CaveDocument StrokeStart; // the document when the current pen stroke began
    bool Stroking = false;
    int Trailing = 0; // bytes after the last cell of the opened level file
    QString Path;     // the file the cave came from or was saved to
    bool SolutionWon = false;
    std::uint8_t CurrentBrush = Dirt;
    std::vector<CheckItem> CheckItems;
    bool PlayingReplay = false; // the play view runs given steps, not the keys
    std::string LastReplay;     // those steps, for playing again
    LevelMap SolvedMap;         // the cave as the last search was started on
    int HoverCol = 0;           // the cell under the mouse, 0 when none
    int HoverRow = 0;

    QImage Sheet;
    QImage TitlePicture;
    QUndoStack* UndoStack = nullptr;
    CaveView* Cave = nullptr;
    QListWidget* CheckList = nullptr;
    QLabel* CellLabel = nullptr;
    QLabel* SizeLabel = nullptr;
    QLabel* CountLabel = nullptr;
    QLabel* ProofLabel = nullptr;
    QActionGroup* BrushGroup = nullptr;
    std::vector<QAction*> BrushActions; // by cell code, 1..10
    QAction* PenAction = nullptr;
    QAction* RectAction = nullptr;
    QMenu* RecentMenu = nullptr;
    QDialog* PlayDialog = nullptr;
    PlayView* PlayWidget = nullptr;
    SolvePanel* SolveWidget = nullptr;
};

} // namespace rk
