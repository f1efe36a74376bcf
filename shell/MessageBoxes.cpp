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
    switch (kind) {
    case BoxKind::Error:
        QMessageBox::critical(owner, QStringLiteral("Rokkadu"), text);
        break;
    case BoxKind::Warning:
        QMessageBox::warning(owner, QStringLiteral("Rokkadu"), text);
        break;
    case BoxKind::Information:
        QMessageBox::information(owner, QStringLiteral("Rokkadu"), text);
        break;
    }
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
