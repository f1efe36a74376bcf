// Level sources: a cave in the cave alphabet with its name and a proven way
// through it, as the shipped levels are written under data/levels/.
//
// A source is made of sections, each started by a line "name:" and running to
// the next such line; lines starting with ';' are comments:
//
//   title: Prvni kroky
//   cave:
//   #######
//   #P.*.E#
//   #######
//   solution:
//   RRRR
#pragma once

#include "LevelFiles.h"

#include <string>
#include <string_view>

namespace rk {

struct LevelSource {
    std::string Title;    // the level's name, shown in the help page and the source
    std::string Cave;     // the cave in the cave alphabet, one line per row
    std::string Solution; // a step string that wins the level
};

// Splits a source into its sections. Returns false and sets `error` for an
// unknown section, a line outside any section, or a missing cave or solution.
bool ParseLevelSource(std::string_view text, LevelSource& out, std::string& error);

// Checks what every shipped cave must be and the loader alone would not ask
// for: a closed border of steel wall, one player and one exit inside it, and
// at least one gem. Returns false and sets `error` naming the first fault.
bool CheckShippedCave(const LevelMap& map, std::string& error);

} // namespace rk
