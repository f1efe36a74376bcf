// The drawing: screen bitmap, cell images, the playfield view, counter and wipes.
#pragma once

#include "RKbase.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rk {

constexpr int ScreenWidth = 360;
constexpr int ScreenHeight = 240;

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

// The 24 x 24 cell-image rectangle and the 16 x 16 glyph rectangle at (x, y).
Rect TileRect(int x, int y);
Rect GlyphRect(int x, int y);

// The image of a cell on the tile sheet and the offset to draw it at. Returns
// false (and a zero offset) for codes outside 1 to 10, which draw nothing.
bool CellImage(std::uint8_t code, std::uint8_t move, int phase, const WorldState& world,
               Rect& source, int& dx, int& dy);

// The visible part of the cave: columns L..R, rows T..B, X0 the x of column L
// and Y0 the y of row B.
struct View {
    int L = 0, T = 0, R = 0, B = 0, X0 = 0, Y0 = 0;
};

// What a frame is drawn from and into. The drawing changes nothing but Screen.
struct DrawTarget {
    Bitmap& Screen;          // the back buffer
    const Bitmap& Sheet;     // tile images, or the title picture during the outro
    const LevelMap& Map;     // the live cave
    const WorldState& World; // the running level
};

// The view for phase 1..4 of the current step.
View ComputeView(int phase, const LevelMap& map, const WorldState& world);

// Draws the cave for phase 1..4 of the current step and the gem counter.
void DrawPlayFrame(int phase, const DrawTarget& target);

// --- The pieces of a play frame ---

// Draws the image of a cell with `code` and `move` for the phase at screen
// position (x, y), moved by the image's offset. A moving object first clears
// its whole path for this step to the empty image and is then ORed onto it.
// Codes outside 1 to 10 draw nothing.
void DrawCell(const DrawTarget& target, int x, int y, int phase, std::uint8_t code,
              std::uint8_t move);

// Paints the empty image at (x, y) and over the cells that `move` passes
// through. True for the motions (RollLeft to MoveDown); false, with nothing
// painted, for every other move code.
bool ClearTrail(const DrawTarget& target, int x, int y, std::uint8_t move);

// Draws the player, whose cell lies at screen position (x, y), with plain copy.
void DrawPlayer(const DrawTarget& target, int phase, int x, int y);

// Draws the objects just outside the view L..R, T..B that move into it: from
// the row above, the row below and the columns at either side. `yAbove` is
// the screen y of row T - 1. Border cells of the cave are never drawn.
void DrawEnteringMovers(const DrawTarget& target, int phase, int x0, int yAbove, int l, int t,
                        int r, int b);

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

} // namespace rk
