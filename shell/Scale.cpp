// The window's whole-number scale, chosen from the size of the screen.
#include "Scale.h"

#include <algorithm>

namespace rk {

int ChooseScale(int screenWidth, int screenHeight) {
    // Two thirds leaves room for the desktop's panels and the window frame, and
    // keeps a window that the player can still move around.
    const long long roomX = static_cast<long long>(std::max(screenWidth, 0)) * 2 / 3;
    const long long roomY = static_cast<long long>(std::max(screenHeight, 0)) * 2 / 3;
    const long long scale = std::min(roomX / 360, roomY / 240);
    return static_cast<int>(std::max<long long>(scale, 1));
}

} // namespace rk
