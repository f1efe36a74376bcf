// The drawing: screen bitmap, cell images, the playfield view, counter and wipes.
// What the other modules use; the pieces of a frame are in PresentationInternal.h.
#pragma once

#include "RKbase.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rk {

// --- Screen and tile sheet geometry ---

constexpr int CellSize = 24;                        // a cell image is CellSize pixels square
constexpr int GlyphSize = 16;                       // a counter glyph is GlyphSize pixels square
constexpr int ViewColumns = 15;                     // cells across the window
constexpr int ViewRows = 10;                        // cells down the window
constexpr int ScreenWidth = ViewColumns * CellSize; // 360, also the tile sheet's size
constexpr int ScreenHeight = ViewRows * CellSize;   // 240

// A fixed 360 x 240 picture of 32-bit pixels, 0xffRRGGBB, rows top to bottom.
// The layout matches QImage::Format_RGB32, so the shell can show it in place.
struct Bitmap {
    std::array<std::uint32_t, ScreenWidth * ScreenHeight> Pixels{};
};

// How a copied rectangle combines with what lies beneath it.
enum class CopyMode { Plain, Or }; // Or combines source and destination bitwise, as SRCPAINT does

// A rectangle, right and bottom exclusive.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Copies `source` of `from` to (x, y) of `to`, clipped to both bitmaps.
void CopyRect(Bitmap& to, int x, int y, const Bitmap& from, const Rect& source, CopyMode mode);

// The cell-image rectangle and the glyph rectangle with their top-left corner
// at (x, y).
constexpr Rect TileRect(int x, int y) {
    return Rect{x, y, x + CellSize, y + CellSize};
}
constexpr Rect GlyphRect(int x, int y) {
    return Rect{x, y, x + GlyphSize, y + GlyphSize};
}

// Places on the tile sheet that the drawing and the artwork name. Where each
// cell's image lies for each move and phase is CellImage's to say.
constexpr Rect EmptyImage = TileRect(0, 0);       // a cell with nothing in it: black
constexpr Rect SteelWallImage = TileRect(72, 24); // also shown past the edge of a small cave

// The glyph block: the counter's icon, then the digits 0 to 9, in reading
// order, GlyphBlockColumns glyphs to a row from its top-left corner.
constexpr int GlyphBlockLeft = 144;
constexpr int GlyphBlockTop = 0;
constexpr int GlyphBlockColumns = 3;
constexpr int CounterIconGlyph = 0; // the glyph of digit d is d + 1

// The sheet rectangle of glyph `index` (0..10) of the block.
constexpr Rect GlyphAt(int index) {
    return GlyphRect(GlyphBlockLeft + GlyphSize * (index % GlyphBlockColumns),
                     GlyphBlockTop + GlyphSize * (index / GlyphBlockColumns));
}

// The image of a cell on the tile sheet and the offset to draw it at. Returns
// false (and a zero offset) for codes outside 1 to 10, which draw nothing.
bool CellImage(CellCode code, MoveCode move, int phase, const WorldState& world, Rect& source,
               int& dx, int& dy);

// Where the image of `code` with `move` in phase 1..4 lies on the sheet while
// the level is not won: at rest by default. EmptyImage for codes outside 1
// to 10. For the pictures made from the sheet (artwork, icon, help page).
Rect ImageOnSheet(CellCode code, MoveCode move = Idle, int phase = 1);

// What a frame is drawn from and into. The drawing changes nothing but Screen.
struct DrawTarget {
    Bitmap& Screen;          // the back buffer
    const Bitmap& Sheet;     // tile images, or the title picture during the outro
    const LevelMap& Map;     // the live cave
    const WorldState& World; // the running level
};

// Draws the cave for phase 1..4 of the current step and the gem counter.
void DrawPlayFrame(int phase, const DrawTarget& target);

// Draws the gem counter with its icon at (x, y); nothing for value <= 0.
void DrawCounter(Bitmap& screen, const Bitmap& sheet, int x, int y, int value);

// Draws wipe frame `frameCounter` (0..14): direction 1 the intro to the cave,
// 0 the outro to the picture in Sheet. Then advances the counter, to -1
// after frame 14.
void DrawTransition(int& frameCounter, int direction, const DrawTarget& target);

// --- Windows bitmap files ---

// A picture of any size, 0xffRRGGBB pixels, rows top to bottom.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels; // Width x Height, row after row
};

// Decodes the Windows bitmap file held in bytes[0..size) into `out`, cut at
// the right and bottom, or extended there with black, to 360 x 240. Reads 1,
// 4, 8, 16, 24 and 32 bits per pixel, uncompressed, run-length encoded (8 and
// 4 bits) or with colour masks (16 and 32 bits), rows bottom-up or top-down;
// any alpha is ignored. Returns false with `error` set, and `out` untouched,
// for anything else and for a damaged file: pixel data past the end of the
// file, a truncated file, broken run-length data.
bool DecodeBitmapFile(const std::uint8_t* bytes, std::size_t size, Bitmap& out, std::string& error);

// The same decoding into a picture of the file's own size (at most 16384
// pixels a side and 2^24 pixels in all).
bool DecodeBitmapPicture(const std::uint8_t* bytes, std::size_t size, Picture& out,
                         std::string& error);

// Reads the bitmap file `name` and decodes it with DecodeBitmapFile. Only a
// regular file (or a link to one) is read, and opening never waits, so a FIFO
// or a device of that name is refused like a missing file.
bool ReadBitmapFile(const char* name, Bitmap& out, std::string& error);

// Reads the bitmap file `name` as ReadBitmapFile does, into a picture of its own size.
bool ReadBitmapPicture(const char* name, Picture& out, std::string& error);

// --- Showing only what changed ---

// The parts of a frame that differ from the frame shown before it: at most
// one rectangle per band of CellSize rows, spanning the band's rows and its
// changed columns, bands top to bottom.
struct ChangedRects {
    std::array<Rect, ViewRows> Bands{};
    int Count = 0; // rectangles in use
};

// Compares `now` with `shown`, the copy of what the screen shows, puts the
// changed rectangles into `out` and copies them into `shown`, so that `shown`
// equals `now` afterwards. Returns out.Count; 0 when nothing changed.
// Allocates nothing, so a front end calls it on every frame.
int FindChanges(const Bitmap& now, Bitmap& shown, ChangedRects& out);

// --- The pictures of the menu panel's buttons ---

enum class ButtonPicture {
    Play,   // a film strip with a red running figure
    Help,   // a yellow question mark over an open book
    Eraser, // an eraser, for deleting a profile
};
constexpr int ButtonPictureCount = 3;
constexpr int ButtonPictureSize = 16; // pixels a side

// A button picture's pixels, 0xAARRGGBB, rows top to bottom; 0 is transparent.
using ButtonPixels = std::array<std::uint32_t, ButtonPictureSize * ButtonPictureSize>;

// Draws `picture`, transparent around the drawing; greyed, each pixel is a
// light grey of its brightness, as a disabled button shows it.
void DrawButtonPicture(ButtonPicture picture, bool greyed, ButtonPixels& pixels);

} // namespace rk
