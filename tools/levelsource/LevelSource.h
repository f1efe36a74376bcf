// Level sources: a cave in the cave alphabet with its name, the author's
// notes and a proven way through it, as the shipped levels are written under
// data/levels/ and as the editor saves them. The one reader and writer of the
// format for the editor and the content tools; the cave alphabet itself is
// CaveText.h's.
//
// A source is made of sections, each started by a line "name:" and running to
// the next such line; lines starting with ';' are notes. A few notes are
// markers the level checks read, each at most once:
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

#include "CaveText.h"
#include "LevelFiles.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rk {

// Limits every shipped level is held to (and the editor checks against).
constexpr int SettledSteps = 20;   // nothing may fall, roll or blow up this long at the start
constexpr int StillSafeSteps = 50; // standing still this long from the start must be safe

struct LevelSource {
    std::string Title;       // the level's name, shown in the help page and the source
    std::string Notes;       // every note line in order, without its ';' and one space
                             // after it, joined by line feeds; markers included
    std::string Cave;        // the cave in the cave alphabet, one line per row
    std::string Solution;    // a step string that wins the level; empty when none is given
    std::string Idea;        // the "; idea:" marker's text, empty without one
    std::string MovingStart; // the "; moving-start:" reason, empty without one
    std::string HandMade;    // the "; hand-made:" reason, empty without one
    std::string Needs;       // the "; needs:" list as written, empty without one
    std::string Unmoved;     // the "; unmoved:" reason, empty without one
    std::string GemsLeft;    // the "; gems-left:" reason, empty without one
};

// What is wrong with a source's sections.
enum class SourceFault : std::uint8_t {
    None,
    UnknownSection,      // a header other than title:, cave: and solution:; Name says which
    TextAfterHeader,     // text after cave: or solution: on its line; Name says which
    TextOutsideSections, // a line of text before the first cave: or solution:
    MarkerWithoutText,   // a marker with nothing after its colon; Name says which
    MarkerTwice,         // a marker given a second time; Name says which
    NoCave,              // no cave: section, or one without rows
    NoSolution,          // no solution: section, or one without steps (ParseLevelSource only)
    UnknownMechanic,     // a "needs:" word that names no mechanic; Name is the word
};

// A fault and where it is: the line counts from 1 (0 for faults of the
// whole text), Name is the section or marker named.
struct SourceError {
    SourceFault Fault = SourceFault::None;
    int Line = 0;
    std::string Name;
};

// Splits a source into its sections and reads its notes and markers. A
// missing solution is no fault here (a cave still being made has none).
// Returns false with `error` set at the first fault; `out` is then unchanged.
bool ReadLevelSource(std::string_view text, LevelSource& out, SourceError& error);

// The fault in English words, as the command-line tools print it:
// "line 3: unknown section foo".
std::string SourceErrorText(const SourceError& error);

// ReadLevelSource for a finished level: a missing solution is the fault
// NoSolution. Returns false and sets `error` to the fault's English words.
bool ParseLevelSource(std::string_view text, LevelSource& out, std::string& error);

// The source text in the layout of the shipped sources: the title, the notes
// (markers stand among them as they are in Notes), the cave, then the
// solution when there is one. ReadLevelSource gives back the same source.
std::string FormatLevelSource(const LevelSource& source);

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
