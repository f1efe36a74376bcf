// The desktop icon, put together from the game's own tile images.
#include "Icon.h"

#include <stdexcept>

namespace rk {

namespace {

// Tile edge in sheet pixels; MakeIcon refuses any icon smaller than one tile.
constexpr int Tile = 24;

// The sheet rectangle of a cell code at rest.
Rect RestingImage(CellCode code) {
    // One default world state, built once, serves every call; Idle in phase 1 picks the resting
    // frame.
    static const WorldState world{};
    Rect source;
    int dx = 0;
    int dy = 0;
    if (!CellImage(code, Idle, 1, world, source, dx, dy))
        throw std::logic_error("no image for a cell code");
    return source;
}

} // namespace

Picture MakeIcon(const Bitmap& sheet, int size) {
    if (size < Tile) throw std::invalid_argument("icon smaller than a tile");

    // The scene in tiles, row by row.
    std::vector<std::vector<Rect>> scene;
    if (size < 2 * Tile)
        scene = {{RestingImage(Player)}};
    else
        scene = {{RestingImage(Gem), RestingImage(Boulder)},
                 {RestingImage(Player), RestingImage(Gem)}};
    const int tilesAcross = static_cast<int>(scene.front().size());
    // Largest whole enlargement that fits: size 96 has two tiles across, so 96 / 48 = 2; size 32
    // has one, so 32 / 24 = 1.
    const int scale = size / (tilesAcross * Tile);
    // Centres the scene; size 32 leaves (32 - 24) / 2 = 4 pixels on each side.
    const int margin = (size - tilesAcross * Tile * scale) / 2;

    Picture icon;
    icon.Width = size;
    icon.Height = size;
    // Starts all zero, so the margin stays transparent.
    icon.Pixels.assign(static_cast<std::size_t>(size) * size, 0);
    for (int y = 0; y < tilesAcross * Tile * scale; ++y) {
        for (int x = 0; x < tilesAcross * Tile * scale; ++x) {
            // Each block of scale x scale icon pixels maps back to one scene pixel.
            const int sceneX = x / scale;
            const int sceneY = y / scale;
            const Rect& source = scene[sceneY / Tile][sceneX / Tile];
            // The sheet is a Bitmap, so its rows are ScreenWidth pixels apart.
            const std::uint32_t pixel = sheet.Pixels[(source.Top + sceneY % Tile) * ScreenWidth +
                                                     source.Left + sceneX % Tile];
            // Black in its colour bits, whatever its alpha, is the cave's empty space and stays
            // transparent; any other pixel is made opaque.
            const bool empty = (pixel & 0xffffff) == 0;
            icon.Pixels[static_cast<std::size_t>(margin + y) * size + margin + x] =
                empty ? 0 : (pixel | 0xff000000u);
        }
    }
    return icon;
}

} // namespace rk
