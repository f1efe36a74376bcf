// The game's keys as Qt front ends read them: virtual-key codes and Shift.
#include "GameKeys.h"

#include <QKeyEvent>

namespace rk {

int VirtualKeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return VkEscape;
    case Qt::Key_Left:
        return VkLeft;
    case Qt::Key_Up:
        return VkUp;
    case Qt::Key_Right:
        return VkRight;
    case Qt::Key_Down:
        return VkDown;
    case Qt::Key_Shift:
        return VkShift;
    default:
        break;
    }
    // Letters and digits have the same codes in both tables.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    return VkNone;
}

bool ShiftWith(const QKeyEvent& event) {
    const bool modifier = event.modifiers().testFlag(Qt::ShiftModifier);
    if (event.type() == QEvent::KeyRelease) return modifier && event.key() != Qt::Key_Shift;
    return modifier || event.key() == Qt::Key_Shift;
}

} // namespace rk
