// Starting the game: the screen scale, the application and its window.
#include "Rokkadu.h"

#include "Scale.h"
#include "Unit1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <vector>

namespace rk {

namespace {

constexpr const char* ScaleVariable = "QT_SCALE_FACTOR";

// The factor for the toolkit's own scaling that makes every pixel of the game
// a square of whole screen pixels, the largest that fits the primary screen
// comfortably; 1 for no change.
double ProbeScaleFactor(int argc, char** argv) {
    // The toolkit fixes its scale when the application object is created, so
    // a short-lived one reads the screen first. It gets a copy of the
    // arguments, since it takes the toolkit's own options out of them.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    QGuiApplication probe(count, arguments.data());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1.0;
    // The desktop may already scale (a fractional ratio, say 1.25); the
    // whole number is chosen in real screen pixels and the ratio divided out.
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
    // A scale the user has set for the toolkit stays as it is.
    bool scaleSet = false;
    if (!qEnvironmentVariableIsSet(ScaleVariable)) {
        const double factor = ProbeScaleFactor(argc, argv);
        if (std::abs(factor - 1.0) > 1e-6) {
            qputenv(ScaleVariable, QByteArray::number(factor, 'g', 12));
            scaleSet = true;
        }
    }
    QApplication app(argc, argv);
    // Programs started from the game, such as the browser for the help page,
    // keep the desktop's own scale.
    if (scaleSet) qunsetenv(ScaleVariable);
    QApplication::setApplicationName(QStringLiteral("rokkadu"));
    QApplication::setApplicationDisplayName(QStringLiteral("Rokkadu"));
    QGuiApplication::setDesktopFileName(QStringLiteral("rokkadu"));

    TForm1 Form1;
    KeepOnScreen(Form1);
    Form1.show();
    if (started) started(Form1);
    return QApplication::exec();
}

} // namespace rk
