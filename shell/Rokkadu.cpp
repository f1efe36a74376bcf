// Starting the game: the application, the window's scale and the window.
#include "Rokkadu.h"

#include "FileAccess.h"
#include "Profiles.h"
#include "Scale.h"
#include "SingleInstance.h"
#include "Unit1.h"

#include <QApplication>
#include <QScreen>

#include <cmath>

namespace rk {

namespace {

// How many window pixels each game pixel takes: the largest whole number of
// real screen pixels that fits the primary screen comfortably, in the
// toolkit's own pixels. A scale the user has set for the toolkit stays as it
// is, and the window is then not enlarged further.
double ChooseWindowScale() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return 1.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1.0;
    // The desktop may already scale (a fractional ratio, say 1.25); the whole
    // number is chosen in real screen pixels and the ratio divided out.
    const double ratio = screen->devicePixelRatio();
    const QSize size = screen->geometry().size();
    const int scale = ChooseScale(static_cast<int>(std::lround(size.width() * ratio)),
                                  static_cast<int>(std::lround(size.height() * ratio)));
    return scale / ratio;
}

// The window stays where it was always opened, unless that would push it
// (with room for a title bar) off the desktop, as a large scale can: then it
// opens in the middle of the desktop.
void KeepOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->availableGeometry();
    const QRect placed(window.pos(), window.size());
    // Title bars are drawn by the desktop at its own size, about 40 pixels.
    const int titleRoom = static_cast<int>(std::ceil(40.0 / screen->devicePixelRatio()));
    if (desktop.contains(placed.adjusted(0, 0, 0, titleRoom))) return;
    window.move(desktop.center() - QPoint(window.width() / 2, (window.height() + titleRoom) / 2) +
                QPoint(0, titleRoom));
}

} // namespace

int RunRokkadu(int argc, char** argv, const std::function<void(TForm1&)>& started) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rokkadu"));
    QApplication::setApplicationDisplayName(QStringLiteral("Rokkadu"));
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.rokkadu.Rokkadu"));

    // A second start in the same game directory shows the game already running.
    SingleInstance instance;
    if (!instance.Claim()) return 0;
    // A save of the profile list that was killed halfway left its scratch file.
    if (instance.HoldsDirectory()) RemoveStaleTemporaries(ProfileFileName);

    TForm1 Form1(ChooseWindowScale());
    instance.Serve(&Form1);
    KeepOnScreen(Form1);
    Form1.show();
    if (started) started(Form1);
    return QApplication::exec();
}

} // namespace rk
