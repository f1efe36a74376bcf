// The checks every shipped level passes, the summary table of the levels and
// the signature of their solutions' end states.
#pragma once

#include "LevelSource.h"
#include "Solver.h"

#include <string>
#include <vector>

namespace rk {

constexpr int SettledSteps = 20;   // nothing may fall, roll or blow up this long at the start
constexpr int StillSafeSteps = 50; // standing still this long from the start must be safe

// A level source read whole: its sections and its cave.
struct ShippedLevel {
    std::string Name; // the file name without its extension, e.g. "LEVEL07"
    LevelSource Source;
    LevelMap Map;
};

// Reads, splits and parses the source at `path` and checks its cave's shape.
// Returns false and sets `error` (naming the file) on any fault.
bool LoadShippedLevel(const std::string& path, ShippedLevel& level, std::string& error);

// The faults of a level beyond its cave's shape, one line each: a solution
// that does not win, a start that is not settled for SettledSteps (unless a
// "moving-start" marker says why it moves), a miner lost within
// StillSafeSteps of standing still, a title that is not natural Czech, no
// "idea" marker. Empty when the level is sound.
std::vector<std::string> LevelFaults(const ShippedLevel& level);

// The budget of the length check in the tests: states per level.
constexpr long QuickLengthBudget = 60000;

// How much longer than the solver's a shipped solution may be, in percent:
// room for a way a player would take, such as a safe distance from a blast.
constexpr int LengthAllowance = 10;

// True when a solution of `shipped` steps is longer than `best` steps
// allows.
constexpr bool TooLong(std::size_t shipped, std::size_t best) {
    return shipped * 100 > best * (100 + LengthAllowance);
}

// Looks for a winning step string shorter than the level's solution, starting
// from that solution, within `budget` states, with the kinds of steps the
// solution itself uses besides walking and waiting (so a solution without
// Shift is compared with the solver's without Shift). Returns the shorter
// one, or an empty string when none was found.
std::string ShorterSolution(const ShippedLevel& level, long budget);

class ProofCache;

// The summary table in Markdown, one row per level in the order given; the
// mechanics each level needs come with their verdicts from `cache`.
std::string LevelTable(const std::vector<ShippedLevel>& levels, const ProofCache& cache);

// Replaces the generated table in `document` (between the table markers)
// by `table`. Returns false when the markers are missing.
bool ReplaceLevelTable(std::string& document, const std::string& table);

// The generated table in `document`, or an empty string without markers.
std::string LevelTableOf(const std::string& document);

// The signature of the solutions: per level a hash of the state block its
// solution ends in, and one hash over all of them. Any change of the rules
// that reaches a shipped solution changes it, won or not.
std::string SolutionSignature(const std::vector<ShippedLevel>& levels);

} // namespace rk
