// What is wrong with a cave: the loader's rules as errors, and the faults a
// player would meet at once as warnings.
#pragma once

#include "LevelFiles.h"

#include <QString>

#include <string>
#include <vector>

namespace rk {

// Steps of standing still after which a cave counts as safe to start in.
constexpr int StillSteps = 50;

enum class CheckKind {
    // Errors: the loader would refuse the cave.
    BadSize,      // Value = width, Extra = height
    BadCode,      // the first cell holding a code outside 1..10; Value = code, Extra = how many
    PlayerCount,  // Value = players in the cave
    ExitCount,    // Value = exits in the cave
    TrailingData, // the opened file had Value bytes after its last cell
    // Warnings: the cave loads, but a player would not want it so.
    OpenBorder,   // the first border cell that is not steel wall
    NoGems,       // nothing to collect: the exit is open from the start
    NotSettled,   // the first object that moves at the start; Value = its cell code
    StillDeath,   // standing still, the player is gone after Value steps
    PoolOverflow, // Value objects inside, more than the object pool holds
    TooFull,      // step Value of the solution (Extra 1) or of standing still (Extra 0)
                  // fills the engine's pool: the cave is too full to play
};

struct CheckItem {
    CheckKind Kind;
    bool Error = false; // the loader would refuse the cave
    int Col = 0;        // the cell concerned, 0 when none
    int Row = 0;
    int Value = 0;
    int Extra = 0;
};

// Every check on `map`; `trailing` is what an opened file held after its last
// cell (0 for a cave made here), `solution` the cave's stored steps. Errors
// come first. The checks that play the cave run only when the loader would
// accept it and the pool holds its objects.
std::vector<CheckItem> CheckCave(const LevelMap& map, int trailing = 0,
                                 const std::string& solution = {});

// The check said in the user's language, with the cell it concerns.
QString CheckText(const CheckItem& item);

// The name of a kind of cell in the user's language ("Balvan").
QString CellName(std::uint8_t code);

// True when the loader would accept the cave as a level file.
bool LoaderWouldAccept(const LevelMap& map);

// True when the cave can be played here: the loader accepts it and its
// objects fit into the engine's pool (which would end the program otherwise).
bool CanPlay(const LevelMap& map);

// The objects inside the border that the level start puts into the pool.
int PooledObjects(const LevelMap& map);

// The first cell (Col, Row) where the level start plans a fall, a roll or a
// blast, to point at; false when nothing moves at once.
bool FirstStartMove(const LevelMap& map, int& col, int& row);

// True when `steps`, played from the start of `map`, win it. False for a cave
// that cannot be played here and for characters outside the step alphabet.
bool StepsWin(const LevelMap& map, const std::string& steps);

// `steps` without the waits at their start that the win does not need: as
// few of them kept as still win `map` (all of them when none can go, or when
// the steps do not win at all).
std::string WithoutLeadingWaits(const LevelMap& map, const std::string& steps);

} // namespace rk
