// The solver window: the search in a worker thread, its progress and outcome.
#include "SolvePanel.h"

#include "PlayView.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace rk {

// Each failure has its own sentence; None gives an empty string, UnknownStep and UnknownPrefix
// share one text quoting BadStep as a single Latin-1 character, and a value outside the switch
// falls through to the generic text below.
QString SolverReason(const SolveResult& result) {
    switch (result.Reason) {
    case SolveFailure::None:
        return {};
    case SolveFailure::NoWay:
        return SolvePanel::tr("žádná cesta s těmito kroky nevede k cíli");
    case SolveFailure::Budget:
        return SolvePanel::tr("v mezích hledání se cesta nenašla");
    case SolveFailure::Cancelled:
        return SolvePanel::tr("hledání zrušeno");
    case SolveFailure::UnknownStep:
    case SolveFailure::UnknownPrefix:
        return SolvePanel::tr("řešení obsahuje neznámý krok „%1“").arg(QLatin1Char(result.BadStep));
    case SolveFailure::NoReplay:
        return SolvePanel::tr("nalezená cesta se při přehrání nepotvrdila");
    case SolveFailure::EngineStopped:
        return SolvePanel::tr("hra se zastavila: v jeskyni je příliš mnoho předmětů v pohybu");
    case SolveFailure::TooFull:
        return PlayView::TooFullText();
    }
    return SolvePanel::tr("důvod neznámý");
}

SolvePanel::SolvePanel(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Řešitel"));
    auto* layout = new QVBoxLayout(this);
    // The window grows with a longer text instead of cutting it off.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    State = new QLabel(this);
    State->setWordWrap(true);
    State->setMinimumWidth(360);
    Bar = new QProgressBar(this);
    // The bar counts in thousandths, so ShowProgress can report the share of the search budget
    // used and Done can fill it with 1000.
    Bar->setRange(0, 1000);
    layout->addWidget(State);
    layout->addWidget(Bar);
    auto* buttons = new QHBoxLayout;
    CancelBtn = new QPushButton(tr("Zrušit"), this);
    ReplayBtn = new QPushButton(tr("Přehrát"), this);
    KeepBtn = new QPushButton(tr("Ponechat jako řešení"), this);
    buttons->addWidget(ReplayBtn);
    buttons->addWidget(KeepBtn);
    buttons->addStretch(1);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(CancelBtn, &QPushButton::clicked, this, &SolvePanel::Cancel);
    // Both lambdas read Last at click time, so they emit the steps of the most recent finished
    // search; Done enables the buttons only when that search found steps.
    connect(ReplayBtn, &QPushButton::clicked, this,
            [this] { emit ReplayWanted(QString::fromStdString(Last.Steps)); });
    connect(KeepBtn, &QPushButton::clicked, this,
            [this] { emit KeepWanted(QString::fromStdString(Last.Steps)); });
    ReplayBtn->setEnabled(false);
    KeepBtn->setEnabled(false);
}

SolvePanel::~SolvePanel() {
    StopThread();
}

// Sets the worker's cancel flag, then blocks until Solve polls it and returns, and only then
// deletes the thread; a report the worker had already queued is later dropped by the generation
// check or, once the panel is gone, by the QPointer.
void SolvePanel::StopThread() {
    if (Thread == nullptr) return;
    CancelFlag->store(true);
    Thread->wait();
    delete Thread;
    Thread = nullptr;
}

void SolvePanel::Start(const LevelMap& map, const SolveOptions& options, const QString& whyNot) {
    StopThread();
    WhyNot = whyNot;
    // Bumping the generation makes ShowProgress and Done ignore every report still queued from a
    // search that StopThread just ended.
    ++Generation;
    Last = SolveResult{};
    ReplayBtn->setEnabled(false);
    KeepBtn->setEnabled(false);
    CancelBtn->setEnabled(true);
    Bar->setValue(0);
    State->setText(tr("Hledám řešení…"));
    // A fresh flag for each search, so the true left in the previous one by StopThread or Cancel
    // does not stop this search at once.
    CancelFlag = std::make_shared<std::atomic<bool>>(false);

    const unsigned generation = Generation;
    auto cancel = CancelFlag;
    QPointer<SolvePanel> self(this);
    // The worker gets its own copies; it reports by queued calls, which the
    // window's thread runs, and only while this panel still exists.
    Thread = QThread::create([self, map, options, cancel, generation] {
        // Runs on the worker thread: it copies the progress record and its phase into a queued
        // call, which the panel's thread runs later.
        const auto progress = [self, generation](const SolveProgress& p) {
            const QString phase = QString::fromLatin1(p.Phase);
            QMetaObject::invokeMethod(
                self.data(),
                [self, p, phase, generation] {
                    if (self && self->Generation == generation)
                        self->ShowProgress(p.Nodes, p.Budget, p.BestDepth, phase);
                },
                Qt::QueuedConnection);
        };
        // Solve gets the raw atomic; the captured shared_ptr keeps it alive for the whole search,
        // even after Start has replaced CancelFlag.
        const SolveResult result = Solve(map, options, cancel.get(), progress);
        QMetaObject::invokeMethod(
            self.data(),
            [self, result, generation] {
                if (self) self->Done(result, generation);
            },
            Qt::QueuedConnection);
    });
    // Low priority keeps the editor's own thread responsive while the search uses the processor.
    Thread->start(QThread::LowPriority);
}

QString SolvePanel::StateText() const {
    return State->text();
}

// Only sets the flag and changes the text: the worker runs on until Solve next polls, and Done
// then reports the outcome; before any Start there is no flag.
void SolvePanel::Cancel() {
    if (CancelFlag) CancelFlag->store(true);
    State->setText(tr("Ruším hledání…"));
}

void SolvePanel::ShowProgress(long nodes, long budget, int depth, const QString& phase) {
    // Share of the budget in thousandths, capped at 1000: 250000 of 1000000 nodes gives 250; a
    // budget of 0 or less leaves the bar where it was.
    if (budget > 0) Bar->setValue(static_cast<int>(std::min<long>(1000, nodes * 1000 / budget)));
    // The three known phase names are translated; any other name is shown as the solver gave it.
    const QString what = phase == QLatin1String("search")    ? tr("prohledávám")
                         : phase == QLatin1String("plan")    ? tr("plánuji")
                         : phase == QLatin1String("shorten") ? tr("zkracuji")
                                                             : phase;
    State->setText(tr("Hledám řešení: %1, stavů %2, hloubka %3.").arg(what).arg(nodes).arg(depth));
}

void SolvePanel::Done(const SolveResult& result, unsigned generation) {
    // A report from a superseded search is dropped, so it cannot overwrite the newer search's
    // state or delete its thread.
    if (generation != Generation) return;
    // Sending this report is the worker's last act, so the wait is short; the thread is then
    // deleted and Running turns false.
    if (Thread != nullptr) {
        Thread->wait();
        delete Thread;
        Thread = nullptr;
    }
    Last = result;
    CancelBtn->setEnabled(false);
    // A found solution fills the bar; otherwise it stays where the last progress report left it.
    Bar->setValue(result.Found ? 1000 : Bar->value());
    // A cancelled search may still hand over the best steps it had found.
    ReplayBtn->setEnabled(result.Found);
    KeepBtn->setEnabled(result.Found);
    // WhyNot is appended only when nothing was found and the search was not cancelled.
    if (result.Cancelled && result.Found)
        State->setText(
            tr("Hledání zrušeno; dosud nejlepší řešení: %1 kroků.").arg(result.Steps.size()));
    else if (result.Cancelled)
        State->setText(tr("Hledání zrušeno."));
    else if (result.Found)
        State->setText((result.Shortest ? tr("Nalezeno nejkratší řešení: %1 kroků.")
                                        : tr("Nalezeno řešení: %1 kroků."))
                           .arg(result.Steps.size()));
    else
        State->setText(
            tr("Řešení nenalezeno: %1.").arg(SolverReason(result)) +
            (WhyNot.isEmpty() || result.Cancelled ? QString() : QLatin1Char(' ') + WhyNot));
    // Emitted after Last, the buttons and the text are updated, so a listener reading Result or
    // StateText sees the new outcome.
    emit Finished();
}

// Closing only asks the search to stop; the thread keeps running until it polls the flag, and the
// destructor waits for it.
void SolvePanel::closeEvent(QCloseEvent* event) {
    Cancel();
    event->accept();
}

} // namespace rk
