// The game's message boxes and its hard stop, in one place.
#include "MessageBoxes.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace rk {

namespace {
BoxHandler CurrentBoxHandler = nullptr; // nullptr: the toolkit's standard boxes
}

void ShowBox(QWidget* owner, BoxKind kind, const QString& text) {
    if (CurrentBoxHandler) {
        CurrentBoxHandler(owner, kind, text);
        return;
    }
    if (kind == BoxKind::Error)
        QMessageBox::critical(owner, QStringLiteral("Rokkadu"), text);
    else
        QMessageBox::warning(owner, QStringLiteral("Rokkadu"), text);
}

void SetBoxHandler(BoxHandler handler) {
    CurrentBoxHandler = handler;
}

void StopProgram(int exitCode) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

} // namespace rk
