// The desktop icon, put together from the game's own tile images.
#include "Icon.h"

#include <stdexcept>

namespace rk {

Picture MakeIcon(const Bitmap& sheet, int size) {
    if (size < CellSize) throw std::invalid_argument("icon smaller than a tile");

    // The scene in tiles, row by row.
    std::vector<std::vector<Rect>> scene;
    if (size < 2 * CellSize)
        scene = {{ImageOnSheet(Player)}};
    else
        scene = {{ImageOnSheet(Gem), ImageOnSheet(Boulder)},
                 {ImageOnSheet(Player), ImageOnSheet(Gem)}};
    const int tilesAcross = static_cast<int>(scene.front().size());
    const int scale = size / (tilesAcross * CellSize);
    const int margin = (size - tilesAcross * CellSize * scale) / 2;

    Picture icon;
    icon.Width = size;
    icon.Height = size;
    icon.Pixels.assign(static_cast<std::size_t>(size) * size, 0);
    for (int y = 0; y < tilesAcross * CellSize * scale; ++y) {
        for (int x = 0; x < tilesAcross * CellSize * scale; ++x) {
            const int sceneX = x / scale;
            const int sceneY = y / scale;
            const Rect& source = scene[sceneY / CellSize][sceneX / CellSize];
            const std::uint32_t pixel =
                sheet.Pixels[(source.Top + sceneY % CellSize) * ScreenWidth + source.Left +
                             sceneX % CellSize];
            const bool empty = (pixel & 0xffffff) == 0;
            icon.Pixels[static_cast<std::size_t>(margin + y) * size + margin + x] =
                empty ? 0 : (pixel | 0xff000000u);
        }
    }
    return icon;
}

} // namespace rk
