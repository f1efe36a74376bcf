// The game step as the rest of the program sees it: one call that commits and
// plans, the start of a level, and the step alphabet.
#include "EngineInternal.h"

namespace rk {

namespace {

// Upper-case letters walk, lower-case ones take without moving (snap).
struct StepLetter {
    char Char;
    CommandCode Command;
    bool Snap;
};

constexpr StepLetter StepLetters[] = {
    {'.', CommandNone, false},  {',', CommandNone, true},    {'L', CommandLeft, false},
    {'R', CommandRight, false}, {'U', CommandUp, false},     {'D', CommandDown, false},
    {'l', CommandLeft, true},   {'r', CommandRight, true},   {'u', CommandUp, true},
    {'d', CommandDown, true},   {'X', CommandGiveUp, false}, {'x', CommandGiveUp, true},
};

} // namespace

std::optional<StepInput> StepFromChar(char c) {
    for (const StepLetter& s : StepLetters)
        if (s.Char == c) return StepInput{s.Command, s.Snap};
    return std::nullopt;
}

char StepChar(StepInput in) {
    for (const StepLetter& s : StepLetters)
        if (s.Command == in.Command && s.Snap == in.Snap) return s.Char;
    return in.Snap ? ',' : '.';
}

bool IsStepSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

StepResult StartLevel(WorldState& w, const LevelMap& map, std::uint16_t gemsNeeded) {
    try {
        BuildLevel(w, map, gemsNeeded);
    } catch (const PoolExhausted&) {
        return StepResult::PoolFull;
    }
    return StepResult::Done;
}

StepResult Step(WorldState& w, LevelMap& map, StepInput in) {
    // The plan of the last step is carried out before this step's command is
    // read: every planned move is seen for one step before it happens.
    try {
        CommitStep(w, map);
        PlanStep(w, map, in.Command, in.Snap);
    } catch (const PoolExhausted&) {
        return StepResult::PoolFull;
    }
    return StepResult::Done;
}

} // namespace rk
