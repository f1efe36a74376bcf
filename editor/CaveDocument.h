// The cave being edited: the document undo keeps, its counts, new caves and resizing.
#pragma once

#include "LevelFiles.h"

#include <array>
#include <cstdint>
#include <string>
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

// The cave resized to width x height, anchored at the top left. New cells
// become dirt. With `closeBorder` the result's outermost cells are all steel
// wall, and where the old border was closed its cells that now lie inside
// become dirt, so the border moves with the edge.
LevelMap ResizedCave(const LevelMap& map, int width, int height, bool closeBorder);

// A new cave: dirt inside a steel border, the player at the top left and the
// exit at the bottom right.
LevelMap NewCave(int width, int height);

} // namespace rk
