// Running the solver on a cave in a worker thread, with progress and cancel.
#pragma once

#include "Solver.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace rk {

// Why the solver found nothing, in the user's language.
QString SolverReason(const SolveResult& result);

// A small window that searches one cave for a winning step string. The
// search runs in a thread of its own, so the editor stays usable; Cancel (or
// closing the window) stops it at its next poll.
class SolvePanel : public QDialog {
    Q_OBJECT
public:
    explicit SolvePanel(QWidget* parent = nullptr);
    ~SolvePanel() override;

    // Starts a search of `map`, which the editor can play (see CanPlay). A
    // search still running is cancelled first. `whyNot`, when given, is said
    // after the reason should the search find nothing.
    void Start(const LevelMap& map, const SolveOptions& options, const QString& whyNot = {});
    // Asks the running search to stop; Finished follows.
    void Cancel();
    bool Running() const { return Thread != nullptr; }
    // The outcome of the last search that ended.
    const SolveResult& Result() const { return Last; }
    // What the window says of the search.
    QString StateText() const;

    QProgressBar* Progress() const { return Bar; }
    QPushButton* CancelButton() const { return CancelBtn; }
    QPushButton* ReplayButton() const { return ReplayBtn; }
    QPushButton* KeepButton() const { return KeepBtn; }

signals:
    // The search ended: found, not found or cancelled.
    void Finished();
    // The player wants the steps found played in the play view, or kept as
    // the cave's solution.
    void ReplayWanted(const QString& steps);
    void KeepWanted(const QString& steps);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowProgress(long nodes, long budget, int depth, const QString& phase);
    void Done(const SolveResult& result, unsigned generation);
    void StopThread();

    QLabel* State = nullptr;
    QProgressBar* Bar = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* ReplayBtn = nullptr;
    QPushButton* KeepBtn = nullptr;
    QThread* Thread = nullptr;
    std::shared_ptr<std::atomic<bool>> CancelFlag; // shared with the worker
    unsigned Generation = 0; // tells the last search's reports from an earlier one's
    SolveResult Last;
    QString WhyNot; // what the editor knows of why no way may be found
};

} // namespace rk
