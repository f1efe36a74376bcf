// The solver: searches a cave with the game's own engine for a short step
// string that wins it, and the checks every shipped level must pass.
//
// Steps are written in the step alphabet: `L R U D` walk, `l r u d` take
// without moving (Shift), `.` wait, `,` wait with Shift held, `X x` give up.
// Everything here is standard C++ and may run in a worker thread: nothing is
// shared between calls.
#pragma once

#include "RKbase.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rk {

// What a search works toward.
enum class SolveGoal {
    Win,   // the miner leaves through the exit (the default)
    Gems,  // the miner holds at least GoalA gems and is safe where he stands
    At,    // the miner stands still and safe at column GoalA, row GoalB
    Crush, // no monster is left in the cave
};

// The mechanics a search can be told to do without. A step uses one when:
//   Snap   Shift is held and the miner takes dirt or a gem, or pushes, without stepping;
//   Push   the miner pushes a boulder or a bomb (with or without Shift);
//   Wait   the miner does nothing: no command, a walk or a Shift-take blocked, a
//          Shift-take at an empty cell;
//   Crush  something falling strikes a monster (it blows up into gems);
//   Blast  a monster is caught in another blast, or blows up beside the miner;
//   Bomb   a bomb goes off or is lit.
// A set of them is a bit mask of these values.
enum class Mechanic : unsigned {
    Snap = 1,
    Push = 2,
    Wait = 4,
    Crush = 8,
    Blast = 16,
    Bomb = 32,
};
using MechanicSet = unsigned;
constexpr MechanicSet AllMechanics = 63;

constexpr MechanicSet operator|(Mechanic a, Mechanic b) {
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr MechanicSet Bit(Mechanic m) {
    return static_cast<unsigned>(m);
}

// The mechanics' names, in the order of their bits: "snap", "push", "wait",
// "crush", "blast", "bomb".
const char* MechanicName(Mechanic m);

// The names of a set, joined by ", " in bit order; "" for none.
std::string MechanicNames(MechanicSet set);

// Reads names separated by commas or spaces into a set. Returns false and
// names the unknown word in `error`; an empty text is an empty set.
bool ParseMechanics(std::string_view text, MechanicSet& out, std::string& error);

// Why a search found nothing. The English text for each is in SolveResult's
// Message; a front end in another language maps the reason.
enum class SolveFailure {
    None,          // something was found
    NoWay,         // every state within reach was searched: no way reaches the goal
    Budget,        // the budget of states or memory ran out first
    Cancelled,     // stopped through the cancel flag
    UnknownStep,   // Actions or Known hold a character outside the step alphabet (BadStep)
    UnknownPrefix, // the prefix holds a character outside the step alphabet (BadStep)
    NoReplay,      // the way found does not replay (a fault of the solver)
    EngineStopped, // the engine threw while searching (Message has its words)
    TooFull,       // the cave fills the engine's pool at once (Message: CaveTooFullText)
};

// The English sentence for a reason, as rokkadu-solve prints it; `step` is
// the offending character for the two unknown-step reasons.
std::string FailureText(SolveFailure reason, char step = 0);

// How a search runs and how far it may go.
struct SolveOptions {
    long MaxNodes = 2000000;                      // game states the search may step to, all phases
    std::size_t MaxMemory = std::size_t(1) << 30; // bytes its stored states may take
    std::string Actions = "LRUD.";                // the steps to try; add "lrud" for Shift takes
    SolveGoal Goal = SolveGoal::Win;
    int GoalA = 0;      // gems for Gems, column for At
    int GoalB = 0;      // row for At
    std::string Prefix; // steps played before the search; part of the result
    // A known winning step string (Prefix excluded) that the search tries to
    // shorten when the exhaustive search runs out of budget; empty to plan one.
    std::string Known;
    // The share of MaxNodes the exhaustive search may use before planning and
    // shortening take over, in percent (100: exhaustive only).
    int ExhaustivePercent = 40;
    bool Shorten = true; // shorten a plan or the Known steps; false keeps them as they are
    // Mechanics no step may use (see Mechanic). Forbidding Snap or Wait also
    // drops the Shift steps or the waits from Actions.
    MechanicSet Forbid = 0;
};

// How far a running search has got; handed to the progress callback.
struct SolveProgress {
    long Nodes = 0;         // states stepped to so far
    long Budget = 0;        // MaxNodes
    int BestDepth = 0;      // the exhaustive search's depth, or the best solution's length
    const char* Phase = ""; // "search", "plan" or "shorten"
};

// What a search found.
struct SolveResult {
    bool Found = false;     // Steps reaches the goal
    std::string Steps;      // the whole step string from the level start, Prefix included
    bool Shortest = false;  // no shorter continuation of Prefix reaches the goal
    bool Cancelled = false; // stopped through the cancel flag; Steps is the best so far
    long Nodes = 0;         // states stepped to
    SolveFailure Reason = SolveFailure::None; // why nothing was found
    char BadStep = 0;                         // the unknown step of UnknownStep, UnknownPrefix
    std::string Message;                      // the reason in English, for the command line
};

// Searches `map` (a cave as loaded, not started) for steps that reach the
// goal. First an exhaustive search by distance, which proves its answer
// shortest; when that runs out of its share of the budget, a plan (one gem at
// a time, then the exit) or the Known steps, shortened by re-searching short
// stretches and replaying the whole after every change. Deterministic for the
// same input. `cancel` (may be null) is polled; `progress` (may be empty) is
// called now and then from the calling thread.
SolveResult Solve(const LevelMap& map, const SolveOptions& options,
                  const std::atomic<bool>* cancel = nullptr,
                  const std::function<void(const SolveProgress&)>& progress = {});

// --- Playing step strings ---

// A running game: the live cave and its world.
struct Game {
    LevelMap Map;
    WorldState World;
    bool TooFull = false; // the pool ran out: the world is no game any more
};

// Starts `map` (all gems needed) into `game`.
void StartGame(Game& game, const LevelMap& map);

// Plays one step of the step alphabet; white space is no step and returns
// true without playing. Returns false for a character outside the alphabet.
// A step that fills the pool sets TooFull; later steps then change nothing.
bool PlayStep(Game& game, char step);

// True for a character of the step alphabet or white space.
bool IsStep(char step);

// True when `steps` played from the start of `map` leave the level won.
// False also for characters outside the step alphabet.
bool Wins(const LevelMap& map, std::string_view steps);

// The mechanics that the step which led to `after` used (see Mechanic): read
// from what that step's planning left in the move grid and the blast list.
MechanicSet StepMechanics(const Game& after);

// The mechanics that `steps` use, played from the start of `map`; the steps
// after the miner is gone use none.
MechanicSet MechanicsUsed(const LevelMap& map, std::string_view steps);

// --- Proofs that a level needs a mechanic ---

// What a search for a win without some mechanics concluded.
enum class NeedVerdict {
    Proven,   // every state within reach was searched: no win exists without them
    Unproven, // no win found within the budget, but the search did not finish
    WinFound, // a win without them exists (Steps)
    Failed,   // the search could not run (a fault; Message says why)
};

struct NeedProof {
    NeedVerdict Verdict = NeedVerdict::Failed;
    long Nodes = 0;      // states searched
    std::string Steps;   // the win found, for WinFound
    std::string Message; // for Failed
};

// Searches for a win of `map` that uses none of `forbid`, with every kind of
// step, within `budget` states: first exhaustively (a proof when it finishes),
// then by planning, which finds long wins in caves too big to search whole.
// Deterministic for the same input.
NeedProof ProveNeeded(const LevelMap& map, MechanicSet forbid, long budget);

// --- Level checks ---

// True when standing still for the first `steps` steps nothing falls, rolls or
// blows up (monsters may move: they are meant to). Otherwise false, with
// `what` saying what moves first and when.
bool IsSettled(const LevelMap& map, int steps, std::string& what);

// The first step at whose end the miner is gone or doomed while standing still
// from the start, or 0 when he is safe for all of `steps` steps.
int StillDeathStep(const LevelMap& map, int steps);

// What a winning step string uses, found by playing it.
struct SolutionFigures {
    int Steps = 0;           // steps in the string
    int Waits = 0;           // steps that plan no move of the miner
    int Pushes = 0;          // boulders and bombs pushed
    int ShiftTakes = 0;      // dirt or gems taken without moving
    int BombsBlown = 0;      // bombs gone off
    int MonstersGone = 0;    // monsters blown up, crushed or by a blast
    int MonstersCrushed = 0; // monsters struck by something falling, turned into gems
    int GemsMade = 0;        // gems that blasts left in the cave
    bool Won = false;        // the string wins
};

// Plays `steps` from the start of `map` and counts what it uses.
SolutionFigures AnalyseSolution(const LevelMap& map, std::string_view steps);

} // namespace rk
