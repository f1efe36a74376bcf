// The game's artwork, drawn by code: the tile sheet and the title picture.
#pragma once

#include "Bmp.h"

#include <string>
#include <vector>

namespace rk::art {

// Draws the 360 x 240 tile sheet: every cell image at its place on the
// 24-pixel grid, the counter icon and the digits in the glyph block, black
// everywhere else.
Picture DrawTileSheet();

// Draws the 360 x 240 title picture: the name of the game over a cave scene
// built from the same tiles, and below it the invitation to click or press a
// key, within the bottom row of cells.
Picture DrawTitlePicture();

// A named picture cut out of the sheet, for the help page.
struct SheetImage {
    std::string Name; // the key the help page refers to it by
    int X = 0, Y = 0; // top-left corner on the sheet
    int Size = 24;    // 24 for cell images, 16 for glyphs
};

// The cell images the help page shows, with their places on the sheet.
const std::vector<SheetImage>& HelpImages();

} // namespace rk::art
