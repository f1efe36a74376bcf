// The game's keys as Qt front ends read them: virtual-key codes and Shift.
#pragma once

#include "Session.h"

class QKeyEvent;

namespace rk {

// The virtual-key code of a Qt key, 0 (VkNone) for keys without one here.
int VirtualKeyCode(int qtKey);

// Whether Shift is held with a key press or release. Shift's own press counts
// as held; its own release, which still reports Shift among the modifiers,
// counts as let go.
bool ShiftWith(const QKeyEvent& event);

} // namespace rk
