// Level files: the buffered byte reader and the level map with its loader.
#pragma once

#include "Checked.h"

#include <array>
#include <cstdint>

namespace rk {

// What occupies a cave cell. The level files hold these codes.
enum CellCode : std::uint8_t {
    Empty = 1,
    Dirt = 2,
    SteelWall = 3,
    Wall = 4,
    Exit = 5,
    Boulder = 6,
    Gem = 7,
    Bomb = 8,
    Player = 9,
    Monster = 10,
};

constexpr int MaxWidth = 40;  // columns of the largest cave
constexpr int MaxHeight = 30; // rows of the largest cave

// Index of cell (col, row) in a column-by-column grid; throws CheckError when
// the cell lies outside the 40 x 30 grid.
inline int GridIndex(int col, int row) {
    CheckRange(col, 1, MaxWidth, "grid column out of range");
    CheckRange(row, 1, MaxHeight, "grid row out of range");
    return (col - 1) * MaxHeight + (row - 1);
}

// One loaded cave; from the level start on, the live cave.
struct LevelMap {
    std::array<CellCode, MaxWidth * MaxHeight> Cells{}; // one per cell, column by column
    std::uint8_t Width = 0;                             // columns in use, 4 to 40
    std::uint8_t Height = 0;                            // rows in use, 4 to 30
};

// The cell code at (col, row), checked against the 40 x 30 grid.
inline CellCode& CellAt(LevelMap& map, int col, int row) {
    return map.Cells[GridIndex(col, row)];
}
inline CellCode CellAt(const LevelMap& map, int col, int row) {
    return map.Cells[GridIndex(col, row)];
}

// True for the codes a level file may hold, 1 to 10.
inline bool IsValidCellCode(std::uint8_t c) {
    return c >= Empty && c <= Monster;
}

// How many of each thing a cave holds, over its Width x Height cells.
struct CaveCounts {
    int Gems = 0;
    int Boulders = 0;
    int Bombs = 0;
    int Monsters = 0;
    int Players = 0;
    int Exits = 0;
    int BadCodes = 0; // cells holding a code outside 1 to 10
};

// Counts the cave's things: the one count of the loader's rules, the level
// checks, the solver and the editor.
CaveCounts CountCells(const LevelMap& map);

// --- The buffered byte reader: one reader, at most one open file. ---

constexpr int ReadBufferSize = 8192;

// Marks the reader closed without touching any file. Called once at start.
void ResetBufferedFiles();

// Closes the current file, then opens `name` for reading. True when open.
// Only a regular file (or a link to one) opens; a FIFO, directory or device
// does not, and opening never waits.
bool OpenBuffered(const char* name);

// Hands out the next byte. Only meaningful while AtEndOfFile() is false;
// throws IoError when the system fails to read the next block, and
// CheckError when the next block is due after the file was closed.
std::uint8_t ReadBufferedByte();

// True once no byte is left to hand out (set right after the last byte).
bool AtEndOfFile();

// Closes the file if one is open; throws IoError if the close fails.
void CloseBuffered();

// Loads the level file `name` into `map`. Returns 0 when loaded (map replaced
// whole), 1 when the file cannot be opened (missing, unreadable, or not a
// regular file), 2 when its content is refused; on 1 and 2 the map is
// unchanged. Throws IoError on a system read error.
std::uint8_t LoadLevelMap(const char* name, LevelMap& map);

} // namespace rk
