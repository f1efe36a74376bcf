// The game with a stopwatch: the time from process start to the first frame
// on the window, and the resident memory while a level plays.
//
// rokkadu-probe startup   prints "first-frame-ms N" and quits
// rokkadu-probe play [S]  also starts level 1 as profile "Probe", lets it run
//                         for S seconds (3 when not given) and prints
//                         "rss-kib N" and "hwm-kib N"
// rokkadu-probe baseline  the same stopwatch on an empty 360 x 240 Qt window,
//                         the yardstick for the start-up figure
//
// Process start is taken from ROKKADU_PROBE_START (nanoseconds of the real-time
// clock, set by the script right before it starts this program).
#include "Rokkadu.h"
#include "Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Wall-clock time, comparable with a time taken by the shell that started us.
long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A line "Name: N kB" of /proc/self/status, in KiB; -1 when missing.
long long StatusKib(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(static_cast<qsizetype>(std::strlen(name)))
                .trimmed()
                .split(' ')
                .value(0)
                .toLongLong();
    return -1;
}

// Notes the first paint of the window.
class FirstFrame : public QObject {
public:
    FirstFrame(long long startNs, bool quitAfter) : StartNs(startNs), QuitAfter(quitAfter) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Seen) {
            Seen = true;
            std::printf("first-frame-ms %.1f\n", (NowNs() - StartNs) / 1e6);
            std::fflush(stdout);
            if (QuitAfter) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    long long StartNs; // process start
    bool QuitAfter;    // quit once the frame is painted
    bool Seen = false;
};

} // namespace

int main(int argc, char** argv) {
    const char* start = std::getenv("ROKKADU_PROBE_START");
    const long long startNs = start ? std::atoll(start) : NowNs();
    const bool play = argc > 1 && std::strcmp(argv[1], "play") == 0;
    const int playMs = play && argc > 2 ? std::max(1, std::atoi(argv[2])) * 1000 : 3000;
    FirstFrame first(startNs, !play);
    if (argc > 1 && std::strcmp(argv[1], "baseline") == 0) {
        QApplication app(argc, argv);
        QWidget window;
        window.setFixedSize(rk::ClientWidth, rk::ClientHeight);
        window.installEventFilter(&first);
        window.show();
        return QApplication::exec();
    }
    return rk::RunRokkadu(argc, argv, [&](rk::TForm1& form) {
        form.installEventFilter(&first);
        if (!play) return;
        QTimer::singleShot(200, &form, [&form] {
            form.ComboBox1->setEditText(QStringLiteral("Probe"));
            form.ComboBox1Change();
            form.BitBtn1Click();
        });
        QTimer::singleShot(200 + playMs, &form, [&form] {
            // The clock runs only while a level plays (or its wipes run).
            std::printf("clock %s\nrss-kib %lld\nhwm-kib %lld\n",
                        form.Timer1->isActive() ? "running" : "stopped", StatusKib("VmRSS:"),
                        StatusKib("VmHWM:"));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
}
