// What the shipped solutions do with their caves (gems left, objects never
// moved, where the miner starts and leaves, steps that do nothing, revisits),
// the proofs that a level needs its mechanics with their committed cache, and
// the checks over the whole set of levels, each enforced or only reported.
#pragma once

#include "LevelChecks.h"
#include "Solver.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace rk {

// --- What a solution does ---

// A step of a solution that is written as an action but does nothing.
struct IdleStep {
    int Step = 0;    // 1-based
    char Char = 0;   // as written
    char Target = 0; // the cave character of the cell it aims at, 0 for ','
};

// A cell of the cave.
struct Cell {
    int Col = 0;
    int Row = 0;
};

// The figures of one level's solution, found by playing it.
struct LevelFigures {
    bool Won = false;
    int Steps = 0;              // steps in the solution
    int Gems = 0;               // gems in the cave at the start
    int PlacedGemsLeft = 0;     // of those, still in the cave when the level is won
    int WonGemsLeft = 0;        // gems that blasts left, still in the cave at the end
    int Objects = 0;            // boulders and bombs at the start
    std::vector<Cell> Unmoved;  // start cells of boulders and bombs still there, never moved
    int StartRegion = 0;        // Region of the miner's start
    int ExitRegion = 0;         // Region of the exit
    int Revisits = 0;           // steps onto a cell the miner already stood on
    std::vector<IdleStep> Idle; // steps that do nothing but are not written '.'
    MechanicSet Used = 0;       // the mechanics the solution uses

    int GemsLeft() const { return PlacedGemsLeft + WonGemsLeft; }
};

// The region of a cell in the cave divided into 3 x 3 equal parts (the whole
// cave, border included): 0 top left, 1 top, 2 top right, 3 left, 4 centre,
// ... 8 bottom right.
int Region(const LevelMap& map, int col, int row);

// The short name of a region: NW, N, NE, W, C, E, SW, S, SE.
const char* RegionName(int region);

// Plays `steps` from the start of `map` and follows every gem, boulder and
// bomb along its falls, rolls and pushes. A revisit is a step that brings
// the miner onto a cell he has stood on before (his start cell included);
// Shift-takes, pushes with Shift and waits move him nowhere and are none.
LevelFigures FigureLevel(const LevelMap& map, std::string_view steps);

// --- Proofs and the solver's shortest, kept by cave ---

constexpr long NeedBudget = 1000000;     // states for a proof that a level needs a mechanic
constexpr long ShortestBudget = 1000000; // states for the solver's shortest solution

// A hash of the cave (its size and cells), the key of cached results.
std::string CaveHash(const LevelMap& map);

// The verdicts of long searches, kept in a committed text file so that they
// run again only when a cave changes. One line each, fields separated by
// single spaces:
//   need HASH MECHANIC BUDGET proven|unproven|win NODES LEVEL [STEPS]
//   shortest HASH ACTIONS BUDGET LENGTH proven|found|none NODES LEVEL
// LEVEL only helps a reader; lines starting with '#' are comments.
struct NeedEntry {
    NeedVerdict Verdict = NeedVerdict::Failed;
    long Nodes = 0;
    std::string Level;
    std::string Steps; // the win found, for WinFound
};
struct ShortestEntry {
    int Length = 0;      // of the best solution found; 0 when none was
    bool Proven = false; // shortest proven by the exhaustive search
    long Nodes = 0;
    std::string Level;
};

class ProofCache {
public:
    // Reads the file's text; false with `error` for a malformed line.
    bool Read(const std::string& text, std::string& error);
    // The file's text, lines sorted.
    std::string Text() const;

    const NeedEntry* FindNeed(const std::string& hash, Mechanic m, long budget) const;
    const ShortestEntry* FindShortest(const std::string& hash, const std::string& actions,
                                      long budget) const;
    void PutNeed(const std::string& hash, Mechanic m, long budget, const NeedEntry& entry);
    void PutShortest(const std::string& hash, const std::string& actions, long budget,
                     const ShortestEntry& entry);

private:
    std::map<std::string, NeedEntry> Needs;         // "HASH MECHANIC BUDGET"
    std::map<std::string, ShortestEntry> Shortests; // "HASH ACTIONS BUDGET"
};

// The steps the solver's shortest is searched with: walking and waiting, and
// whatever else the level's solution does (Shift takes).
std::string ShortestActions(const ShippedLevel& level);

// Runs every search the levels need that `cache` does not hold yet: a proof
// for each mechanic each level's "needs" names, and the solver's shortest.
// Keeps only the entries of these levels. `report` (may be empty) is told of
// each search as it finishes.
void RefreshProofs(const std::vector<ShippedLevel>& levels, ProofCache& cache,
                   const std::function<void(const std::string&)>& report = {});

// --- The checks over the set ---

enum class ContentCheck {
    NeedsNamed,  // every level from the second names the mechanics its idea needs
    NeedsProven, // no win is found without each of them
    GemsLeft,    // at most 10 % of the starting gems left, unless "gems-left" says why
    Unmoved,     // at most 25 % (and at most one) of the boulders and bombs never moved,
                 // unless "unmoved" says why
    Regions,     // starts and exits each over at least five regions, none holding > 40 %
    IdleSteps,   // no step does nothing unless written '.'
    Length,      // no solution more than 10 % longer than the solver's shortest
    Revisits,    // the median share of revisits at most 10 %
};
constexpr int ContentCheckCount = 8;

// The check's name in the modes file: needs-named, needs-proven, gems-left,
// unmoved, regions, idle-steps, length, revisits.
const char* ContentCheckName(ContentCheck check);

// Which checks fail the build's check and the tests (enforced) and which are
// only reported. Read from a text file of lines "NAME enforce|report"; '#'
// starts a comment; a check not named is reported.
struct CheckModes {
    std::array<bool, ContentCheckCount> Enforced{};
    bool IsEnforced(ContentCheck check) const { return Enforced[int(check)]; }
};
bool ReadCheckModes(const std::string& text, CheckModes& out, std::string& error);

// One thing a check found.
struct Finding {
    ContentCheck Check;
    std::string Level; // the level's name, empty for a finding over the set
    std::string Text;
};

// Everything the checks find in `levels` (in their order), with the cached
// proofs and shortest solutions; a search the cache does not hold is a
// finding of its check that says how to run it.
std::vector<Finding> ContentFindings(const std::vector<ShippedLevel>& levels,
                                     const ProofCache& cache);

// The figures of each level and of the set, as plain text lines: for
// looking at the set before and after a change.
std::string FiguresReport(const std::vector<ShippedLevel>& levels, const ProofCache& cache);

// The proven mechanics of a level for the table: each "needs" mechanic with
// "✓" when proven, "≤" when only none was found within the budget, "✗" when a
// win without it exists and "?" when it is not searched yet.
std::string ProvenNeeds(const ShippedLevel& level, const ProofCache& cache);

} // namespace rk
