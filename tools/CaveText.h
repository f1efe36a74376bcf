// The cave alphabet: caves, move grids and step strings as text, and the
// state block that rokkadu-sim prints.
#pragma once

#include "RKbase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rk {

// The character of a cell code ('?' for codes outside 1 to 10) and back
// (code 0 for a character that names no code).
char CellChar(CellCode code);
CellCode CellFromChar(char c);

// The character of a move code ('?' for unknown codes) and back (nothing for
// a character that names no move).
char MoveChar(MoveCode move);
std::optional<MoveCode> MoveFromChar(char c);

// The line without the spaces, tabs and carriage returns at either end.
std::string_view TrimLine(std::string_view line);

// Reads a cave written as lines of cell characters (blank lines and leading or
// trailing white space on a line are ignored; every line must be as long as
// the first). Fills map with Width and Height; any size from 1 x 1 to 40 x 30
// is taken, so tests can also build caves the loader would refuse. Returns
// false and sets `error` for unknown characters, ragged lines or a bad size.
bool ParseCave(std::string_view text, LevelMap& map, std::string& error);

// The cave as lines of cell characters, each ended by a line feed.
std::string FormatCells(const LevelMap& map);

// The move grid of the cave as lines of move characters.
std::string FormatMoves(const WorldState& world, const LevelMap& map);

// The bytes of a level file holding the cave (size bytes, then rows).
std::vector<std::uint8_t> LevelFileBytes(const LevelMap& map);

// Writes the cave as a level file; false when the file cannot be written.
bool WriteLevelFile(const std::string& path, const LevelMap& map);

// Reads a step string in the step alphabet (RKbase.h); white space is skipped.
// Returns false and sets `error` at the first other character.
bool ParseSteps(std::string_view text, std::vector<StepInput>& steps, std::string& error);

// The state block after `step` steps, exactly as rokkadu-sim prints it.
std::string FormatState(int step, const WorldState& world, const LevelMap& map);

// "won", "lost" or "playing".
const char* ResultWord(const WorldState& world);

} // namespace rk
