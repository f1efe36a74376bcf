// The cave being edited and its two file forms: the level file the game reads
// and the level source the shipped levels are written in.
#pragma once

#include "LevelFiles.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rk {

// Everything the editor keeps of one cave; undo and redo swap whole copies.
struct CaveDocument {
    LevelMap Map;         // the cave; cells may hold any byte when a refused file was opened
    std::string Title;    // the level's name (sources only)
    std::string Notes;    // the author's notes, one line per note line (sources only)
    std::string Solution; // a step string, as written (line breaks kept)
};

bool operator==(const CaveDocument& a, const CaveDocument& b);

// True when both caves have the same size and cells (cells outside the size
// carry no meaning and are not compared).
bool SameCave(const LevelMap& a, const LevelMap& b);

// Why a level file could not be shown at all.
enum class ReadFault {
    None,
    CannotOpen, // missing or unreadable
    NoSize,     // fewer than two bytes
    BadSize,    // a width outside 1..40 or a height outside 1..30
    Short,      // fewer cells than width times height
};

// Reads the bytes of a level file as far as they make a cave: any size from
// 1 x 1 to 40 x 30 and any cell bytes, so a file the loader refuses can still
// be shown with what is wrong. `trailing` counts the bytes after the last cell.
ReadFault ParseLevelBytes(const std::vector<std::uint8_t>& bytes, LevelMap& map, int& trailing);

// Reads the level file at `path` as ParseLevelBytes does.
ReadFault ReadLevelFile(const std::string& path, LevelMap& map, int& trailing);

// Reads a level source: "title:" with the name, note lines starting with ';',
// "cave:" with the cave's rows and "solution:" with the steps. A missing
// solution is allowed (a cave still being made). Returns false and sets
// `error` for anything else.
bool ParseSourceText(std::string_view text, CaveDocument& doc, std::string& error);

// The level source of the cave, in the layout of the shipped sources: title,
// notes, cave, then the solution when there is one.
std::string FormatSourceText(const CaveDocument& doc);

// The cave resized to width x height, anchored at the top left. New cells
// become dirt. With `closeBorder` the result's outermost cells are all steel
// wall, and where the old border was closed its cells that now lie inside
// become dirt, so the border moves with the edge.
LevelMap ResizedCave(const LevelMap& map, int width, int height, bool closeBorder);

// A new cave: dirt inside a steel border, the player at the top left and the
// exit at the bottom right.
LevelMap NewCave(int width, int height);

} // namespace rk
