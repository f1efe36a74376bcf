// The desktop icon, put together from the game's own tile images.
#pragma once

#include "Bmp.h"
#include "Presentation.h"

#include <array>

namespace rk {

// The icon sizes installed into the hicolor theme, in pixels.
constexpr std::array<int, 9> IconSizes{24, 32, 48, 64, 96, 128, 192, 256, 512};

// Draws the icon of `size` x `size` pixels from the tile sheet: below 48 pixels
// the player alone, from 48 on the player with gems and a boulder. The tiles
// are enlarged by the largest whole factor that fits, each sheet pixel a
// square block so the pixel art stays sharp, and centred; black (the cave's
// empty space) and the margin are transparent. Pixels are 0xAARRGGBB.
Picture MakeIcon(const Bitmap& sheet, int size);

} // namespace rk
