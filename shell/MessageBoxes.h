// The game's message boxes and its hard stop, in one place.
#pragma once

#include "Session.h"

#include <QString>

class QWidget;

namespace rk {

// Shows `text` in a modal box of the given kind with one OK button, owned by
// `owner`, and returns when the player has closed it.
void ShowBox(QWidget* owner, BoxKind kind, const QString& text);

// What ShowBox does instead of showing a box; tests put a recorder here.
using BoxHandler = void (*)(QWidget* owner, BoxKind kind, const QString& text);

// Routes every box through `handler`; nullptr restores the real boxes.
void SetBoxHandler(BoxHandler handler);

// Ends the program at once with `exitCode`. Nothing is pending at that point
// (the profile list is written after every change), so no clean-up runs:
// tearing down the toolkit from inside one of its handlers is not safe.
[[noreturn]] void StopProgram(int exitCode);

} // namespace rk
