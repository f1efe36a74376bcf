// The world engine: the state of a running level and the game step. What the
// other modules use; the step's own helpers are in EngineInternal.h.
#pragma once

#include "LevelFiles.h"

#include <array>
#include <cstdint>
#include <optional>

namespace rk {

// The move or action pending in a cell of the move grid.
enum MoveCode : std::uint8_t {
    Idle = 255,
    Active = 0,
    Blast = 1,
    GemBlast = 2,
    RollLeft = 3,
    Fall = 4,
    RollRight = 5,
    MoveLeft = 6,
    MoveRight = 7,
    MoveUp = 8,
    MoveDown = 9,
    Reserved = 10,
    Clearing = 11,
};

// The byte the shell hands to the engine once per step.
enum CommandCode : std::uint8_t {
    CommandNone = 255,
    CommandGiveUp = 1,
    CommandLeft = 6,
    CommandRight = 7,
    CommandUp = 8,
    CommandDown = 9,
};

// One game step's input: the player's command and the snap flag (Shift held:
// take what lies beside the player without stepping in).
struct StepInput {
    CommandCode Command = CommandNone;
    bool Snap = false;
};

// --- The step alphabet: one character per game step ---
//
//   .  ,        no command, without and with the snap flag
//   L R U D     walk left, right, up, down
//   l r u d     take from that side without moving (snap)
//   X x         give up, without and with the snap flag
//
// White space between steps is layout and no step.

// The step of one step character; nothing for any other character, white
// space included.
std::optional<StepInput> StepFromChar(char c);

// The step character of a step's input. A command outside the table above
// counts as no command.
char StepChar(StepInput in);

// True for the characters that lay out a step string and are no steps:
// space, tab, line feed, carriage return, form feed, vertical tab.
bool IsStepSpace(char c);

constexpr int PoolSize = 1062; // two fewer than the interior of the largest cave
constexpr int FirstListRow = 2;
constexpr int LastListRow = 29;

// One pool entry: an object (or queued blast centre) in the row of its list.
struct PoolEntry {
    std::uint8_t Col = 0;   // the object's column
    std::uint16_t Next = 0; // following entry in the same list, 0 at the end
};

// The fixed object pool. Entry 0 stands for "no entry" and is never used.
struct TMvMem {
    std::array<PoolEntry, PoolSize + 1> Entries{}; // entries 1..PoolSize
    std::uint16_t FreeHead = 0;                    // first free entry, 0 when exhausted
};

// One singly linked list of pool entries per interior row 2..29; rows 0, 1
// and 30 are never used. The order of a list is a rule of the game.
struct RowLists {
    std::array<std::uint16_t, MaxHeight + 1> Heads{}; // first entry per row, 0 when empty
    std::array<std::uint16_t, MaxHeight + 1> Tails{}; // last entry per row, 0 when empty
};

// Indices into WorldState::Lists.
enum ListSet : int { FallingList = 0, MonsterList = 1, BlastList = 2 };

// The engine's whole mutable state; fields in their fixed order. A fresh
// record is all zeros.
struct WorldState {
    // One per cell, laid out like LevelMap::Cells.
    std::array<MoveCode, MaxWidth * MaxHeight> Moves{};
    std::uint8_t Width = 0; // copied from the level map by StartLevel
    std::uint8_t Height = 0;
    std::uint8_t LevelWon = 0;  // the player stepped into the open exit
    std::uint8_t PlayerCol = 0; // the player's cell
    std::uint8_t PlayerRow = 0;
    std::uint8_t PlayerEnding = 0;  // the player's own cell is a blast centre or the way out
    std::uint8_t PlayerPresent = 0; // the player's figure is in the cave
    std::uint8_t Snap = 0;          // snap flag of the last planned player move
    std::uint16_t GemsTaken = 0;    // gems collected so far
    std::uint8_t ExitCol = 0;       // the exit's cell
    std::uint8_t ExitRow = 0;
    std::uint8_t ExitPresent = 0;  // the exit's cell still holds the exit
    std::uint16_t GemsNeeded = 0;  // gems to collect before the exit opens
    TMvMem Pool;                   // every moving object and queued blast centre
    std::array<RowLists, 3> Lists; // FallingList, MonsterList, BlastList
};

// --- Checked access ---

// The move code at (col, row), checked against the 40 x 30 grid.
inline MoveCode& MoveAt(WorldState& w, int col, int row) {
    return w.Moves[GridIndex(col, row)];
}
inline MoveCode MoveAt(const WorldState& w, int col, int row) {
    return w.Moves[GridIndex(col, row)];
}

// Pool entry e (1..PoolSize); throws CheckError otherwise.
inline PoolEntry& EntryAt(WorldState& w, int e) {
    CheckRange(e, 1, PoolSize, "pool entry out of range");
    return w.Pool.Entries[e];
}
inline const PoolEntry& EntryAt(const WorldState& w, int e) {
    CheckRange(e, 1, PoolSize, "pool entry out of range");
    return w.Pool.Entries[e];
}

// Head and tail of a row list (row 2..29); throws CheckError otherwise.
inline std::uint16_t& HeadAt(RowLists& set, int row) {
    CheckRange(row, FirstListRow, LastListRow, "list row out of range");
    return set.Heads[row];
}
inline std::uint16_t HeadAt(const RowLists& set, int row) {
    CheckRange(row, FirstListRow, LastListRow, "list row out of range");
    return set.Heads[row];
}
inline std::uint16_t& TailAt(RowLists& set, int row) {
    CheckRange(row, FirstListRow, LastListRow, "list row out of range");
    return set.Tails[row];
}
inline std::uint16_t TailAt(const RowLists& set, int row) {
    CheckRange(row, FirstListRow, LastListRow, "list row out of range");
    return set.Tails[row];
}

// True for (col, row) in the interior of the running cave: not on its border.
inline bool IsInterior(const WorldState& w, int col, int row) {
    return col >= 2 && col <= w.Width - 1 && row >= 2 && row <= w.Height - 1;
}

// --- The game step ---

// What starting a level or a step came to. The engine never ends the program:
// its caller decides what a full pool means to it.
enum class StepResult : std::uint8_t {
    Done = 0,     // the world is ready for the next step
    PoolFull = 1, // the cave holds more moving objects and blasts than the pool
                  // has entries; the world is unusable until the next StartLevel
};

// The line the game prints on standard output before it ends with exit code 1
// when a level fills the pool.
inline constexpr const char* PoolFullLine = "ERROR: Incorrect TMvMem (RKbase) usage";

// What every other program (the page, the editor, the solver) tells the player
// of such a cave before it carries on.
inline constexpr const char* CaveTooFullText =
    "Jeskyně je příliš plná, nelze ji hrát: pohyblivých věcí je v ní víc, než hra unese.";

// Builds a fresh world from a loaded level map; gemsNeeded 0 means every gem
// of the cave. Plans the first falls and rolls. Never changes the map.
[[nodiscard]] StepResult StartLevel(WorldState& w, const LevelMap& map, std::uint16_t gemsNeeded);

// One game step, the only way a world moves on: carries out everything the
// last plan (or StartLevel) left pending, then takes the step's input,
// resolves impacts and blasts and plans every next move. Allocates nothing
// while the pool holds out.
[[nodiscard]] StepResult Step(WorldState& w, LevelMap& map, StepInput in);

// Whole-state consistency check: every pool entry free or in exactly one list,
// heads and tails agreeing with the lists, every listed entry in the interior
// and its cell holding an object of its list's kind. Throws CheckError with
// the first fault found. Allocates nothing.
void CheckWorld(const WorldState& w, const LevelMap& map);

} // namespace rk
