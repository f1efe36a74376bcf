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

// The cell images of the tile sheet, one slot each: the one table of the
// sheet's layout, used by the cell-image lookup, the artwork and its tests.
// Which slot shows a cell for each move and phase is CellImage's to say.
enum class Slot : std::uint8_t {
    Empty,  // a cell with nothing in it: black
    Blast1, // the four frames of a blast
    Blast2,
    Blast3,
    Blast4,
    Dirt, // dirt, then twice while it is dug away
    DirtDug1,
    DirtDug2,
    SteelWall, // also shown past the edge of a small cave
    Wall,      // the brick wall
    Gem,       // the gem at rest, twice while it is taken, three steps of its turn
    GemTaken1,
    GemTaken2,
    GemTurn1,
    GemTurn2,
    GemTurn3,
    Boulder, // the boulder at rest and three steps of its quarter turn
    BoulderTurn1,
    BoulderTurn2,
    BoulderTurn3,
    ExitClosed,
    ExitOpen,
    Bomb, // the bomb at rest, then four frames of its burning fuse
    BombFuse1,
    BombFuse2,
    BombFuse3,
    BombFuse4,
    PlayerDown1, // the miner walking down, at rest, walking up
    PlayerDown2,
    PlayerDown3,
    PlayerRest,
    PlayerUp1,
    PlayerUp2,
    PlayerUp3,
    PlayerLeaving1, // the miner going out through the exit, half gone
    PlayerRight1,   // the miner walking right, then left, four frames each
    PlayerRight2,
    PlayerRight3,
    PlayerRight4,
    PlayerLeft1,
    PlayerLeft2,
    PlayerLeft3,
    PlayerLeft4,
    MonsterDown1, // the monster looking down, at rest, down again, right, left, up
    MonsterRest,
    MonsterDown2,
    MonsterRight,
    MonsterLeft,
    MonsterUp1,
    MonsterUp2,
    PlayerLeaving2, // the miner nearly gone
};
constexpr int SlotCount = static_cast<int>(Slot::PlayerLeaving2) + 1;

// The top-left corners of the slots, in the order of Slot.
constexpr std::array<std::array<std::uint8_t, 2>, SlotCount> SlotCorners{{
    {0, 0},     {24, 0},    {48, 0},    {72, 0},   {96, 0},                           // row 0
    {0, 24},    {24, 24},   {48, 24},   {72, 24},  {96, 24},                          // row 24
    {0, 48},    {24, 48},   {48, 48},   {72, 48},  {96, 48},  {120, 48},              // row 48
    {0, 72},    {24, 72},   {48, 72},   {72, 72},  {96, 72},  {120, 72},              // row 72
    {0, 96},    {24, 96},   {48, 96},   {72, 96},  {96, 96},                          // row 96
    {0, 120},   {24, 120},  {48, 120},  {72, 120}, {96, 120}, {120, 120}, {144, 120}, // row 120
    {168, 120},                                                                       //
    {0, 144},   {24, 144},  {48, 144},  {72, 144},                                    // row 144
    {168, 144}, {144, 144}, {120, 144}, {96, 144},                                    //
    {0, 168},   {24, 168},  {48, 168},  {72, 168}, {96, 168}, {120, 168}, {144, 168}, // row 168
    {168, 168},                                                                       //
}};

// The sheet rectangle of a slot.
constexpr Rect SlotRect(Slot slot) {
    const auto& corner = SlotCorners[static_cast<int>(slot)];
    return TileRect(corner[0], corner[1]);
}

constexpr Rect EmptyImage = SlotRect(Slot::Empty);         // the empty image the view erases with
constexpr Rect SteelWallImage = SlotRect(Slot::SteelWall); // shown past a small cave's edge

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

// The cave cell shown in the view's top left corner for phase 1..4 of the
// current step (the view scrolls with a walking player).
void ViewOrigin(int phase, const LevelMap& map, const WorldState& world, int& left, int& top);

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

// Reads the bitmap file `name` and decodes it with DecodeBitmapFile. The file
// is read by the reading rule of every file (FileAccess.h): a regular file
// (or a link to one) of at most FileSizeLimit(FileKind::Bitmap) bytes, opened
// without waiting, so a FIFO, a device or a sparse giant of that name is
// refused like a missing file; `error` then says which.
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
