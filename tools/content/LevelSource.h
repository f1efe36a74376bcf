// Level sources: a cave in the cave alphabet with its name and a proven way
// through it, as the shipped levels are written under data/levels/.
//
// A source is made of sections, each started by a line "name:" and running to
// the next such line; lines starting with ';' are comments. A few comments
// are markers the level checks read, each at most once:
//
//   ; idea: what the level is about, in a few words (the summary table)
//   ; moving-start: why things move before the miner does
//   ; hand-made: why the solution is longer than the solver's
//   ; needs: the mechanics the level's idea cannot do without, by name
//     (snap, push, wait, crush, blast, bomb), separated by commas
//   ; unmoved: why boulders or bombs stay where they are (a landmark, a wall)
//   ; gems-left: why gems may stay in the cave when it is won
//
//   title: První kroky
//   ; idea: digging and taking gems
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
    std::string Title;       // the level's name, shown in the help page and the source
    std::string Cave;        // the cave in the cave alphabet, one line per row
    std::string Solution;    // a step string that wins the level
    std::string Idea;        // the "; idea:" marker's text, empty without one
    std::string MovingStart; // the "; moving-start:" reason, empty without one
    std::string HandMade;    // the "; hand-made:" reason, empty without one
    std::string Needs;       // the "; needs:" list as written, empty without one
    std::string Unmoved;     // the "; unmoved:" reason, empty without one
    std::string GemsLeft;    // the "; gems-left:" reason, empty without one
};

// Splits a source into its sections and reads its markers. Returns false and
// sets `error` for an unknown section, a line outside any section, a missing
// cave or solution, a marker given twice or without text, or a "needs" list
// that names something other than a mechanic.
bool ParseLevelSource(std::string_view text, LevelSource& out, std::string& error);

// Checks what every shipped cave must be and the loader alone would not ask
// for: a closed border of steel wall, one player and one exit inside it, and
// at least one gem. Returns false and sets `error` naming the first fault.
bool CheckShippedCave(const LevelMap& map, std::string& error);

// Checks that a title reads as natural Czech as far as a machine can tell: 2
// to 30 characters of the Czech alphabet, spaces and light punctuation; a
// capital first letter and no word in capitals; no doubled or stray spaces; and
// none of the common words that need diacritics written without them
// ("Prvni", "jeskyne"). Returns false and sets `error` naming the fault.
bool CheckTitle(const std::string& title, std::string& error);

} // namespace rk
