// rokkadu-solve: searches a level source for a short step string that wins it
// (or reaches another goal), with the game's own engine.
#include "CaveText.h"
#include "LevelSource.h"
#include "Solver.h"
#include "TextFile.h"

#include <charconv>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr const char* Usage =
    "usage: rokkadu-solve SOURCE [options]\n"
    "  --goal won|gems:N|at:COL,ROW|crush\n"
    "                    what to reach: the level won (default), N gems held, standing\n"
    "                    still at a cell, or no monster left\n"
    "  --actions CHARS   the steps to try (default LRUD.; add lrud for Shift takes)\n"
    "  --prefix STEPS    steps played before the search; printed with the result\n"
    "  --max NODES       game states the search may step to (default 2000000)\n"
    "  --memory MB       memory its stored states may take (default 1024)\n"
    "  --exhaustive PCT  share of the budget for the search that proves a solution\n"
    "                    shortest, before planning and shortening (default 40)\n"
    "  --shorten         shorten the source's own solution instead of planning one\n"
    "  --forbid NAMES    steps may not use these mechanics (comma-separated: snap,\n"
    "                    push, wait, crush, blast, bomb); says whether no win\n"
    "                    without them is proven (every state searched) or only\n"
    "                    none found within the budget\n"
    "  --quiet           print only the steps\n"
    "Prints the step string, then its length, whether it is proven shortest and the\n"
    "states searched. Exit status 0 when found, 1 when not, 2 for a bad command line.\n"
    "With --forbid the search is a proof that the level needs a mechanic: the steps\n"
    "it prints, if any, win without it.\n";

// Prints the message and then the whole usage text to standard error. Its 2 is the status the
// usage text gives for a bad command line, and main returns it directly.
int UsageError(const std::string& message) {
    std::cerr << "rokkadu-solve: " << message << "\n" << Usage;
    return 2;
}

// A whole decimal number from `low` to `high`; false for anything else.
bool ParseNumber(const std::string& text, long low, long high, long& out) {
    long value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading spaces or plus sign, and the ptr != end test refuses trailing
    // text, so "12" passes but " 12", "+12" and "12x" do not. A minus sign parses, but every
    // caller's low bound is 0 or more, so a negative value fails the range test.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || value < low || value > high)
        return false;
    out = value;
    return true;
}

// Sets Goal, GoalA and GoalB together. For won and crush both numbers are written as 0, so a later
// --goal fully replaces an earlier one. Malformed text returns false with options untouched.
bool ParseGoal(const std::string& text, rk::SolveOptions& options) {
    long a = 0, b = 0;
    if (text == "won") {
        options.Goal = rk::SolveGoal::Win;
    } else if (text == "crush") {
        options.Goal = rk::SolveGoal::Crush;
    } else if (text.rfind("gems:", 0) == 0) {
        // GoalA keeps the gem count N, which must be from 1 to 65535.
        if (!ParseNumber(text.substr(5), 1, 65535, a)) return false;
        options.Goal = rk::SolveGoal::Gems;
    } else if (text.rfind("at:", 0) == 0) {
        // For "at:3,7" the comma is at index 4, so substr(3, 1) gives column "3" and the rest
        // gives row "7". "at:,7" yields an empty column, which ParseNumber refuses. The column
        // must be from 1 to 40 and the row from 1 to 30.
        const auto comma = text.find(',');
        if (comma == std::string::npos || !ParseNumber(text.substr(3, comma - 3), 1, 40, a) ||
            !ParseNumber(text.substr(comma + 1), 1, 30, b))
            return false;
        options.Goal = rk::SolveGoal::At;
    } else {
        return false;
    }
    options.GoalA = int(a);
    options.GoalB = int(b);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    rk::SolveOptions options;
    std::string sourcePath;
    bool shorten = false, quiet = false;
    // Options may come before or after the source path. Each valued option takes the next argument
    // whatever it holds, even one that begins with "--". Any other argument that does not begin
    // with "--", a lone "-x" included, is taken as the source path.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << Usage;
            return 0;
        }
        if (arg == "--shorten") {
            shorten = true;
            continue;
        }
        if (arg == "--quiet") {
            quiet = true;
            continue;
        }
        if (arg.rfind("--", 0) == 0) {
            if (arg != "--goal" && arg != "--actions" && arg != "--prefix" && arg != "--max" &&
                arg != "--memory" && arg != "--exhaustive" && arg != "--forbid")
                return UsageError("unknown option " + arg);
            if (i + 1 >= argc) return UsageError(arg + " needs a value");
            const std::string value = argv[++i];
            long number = 0;
            if (arg == "--goal") {
                if (!ParseGoal(value, options)) return UsageError("bad goal " + value);
            } else if (arg == "--actions" || arg == "--prefix") {
                for (char c : value)
                    if (!rk::IsStep(c))
                        return UsageError(std::string("unknown step '") + c + "' in " + arg);
                // An empty --actions value passes the per-character loop unchanged, so this test
                // is what refuses it, along with values made only of spaces, tabs or newlines.
                if (arg == "--actions" && value.find_first_not_of(" \t\n") == std::string::npos)
                    return UsageError("--actions needs at least one step");
                (arg == "--actions" ? options.Actions : options.Prefix) = value;
            } else if (arg == "--forbid") {
                std::string error;
                // The set must hold at least one mechanic. When ParseMechanics succeeds on a value
                // that names none, error stays empty and the generic message is shown instead.
                if (!rk::ParseMechanics(value, options.Forbid, error) || options.Forbid == 0)
                    return UsageError(error.empty() ? "--forbid needs a mechanic" : error);
            } else if (arg == "--max") {
                if (!ParseNumber(value, 1, 2000000000L, number))
                    return UsageError("bad number of nodes " + value);
                options.MaxNodes = number;
            } else if (arg == "--memory") {
                if (!ParseNumber(value, 1, 1L << 20, number))
                    return UsageError("bad memory size " + value);
                // Converts megabytes to bytes. The default 1024 becomes 1 << 30 bytes, and the
                // upper bound 1 << 20 becomes 1 << 40.
                options.MaxMemory = std::size_t(number) << 20;
            } else {
                // Only --exhaustive reaches this branch, because every other accepted option name
                // is handled above.
                if (!ParseNumber(value, 0, 100, number))
                    return UsageError("bad percentage " + value);
                options.ExhaustivePercent = int(number);
            }
            continue;
        }
        if (!sourcePath.empty()) return UsageError("more than one source: " + arg);
        sourcePath = arg;
    }
    if (sourcePath.empty()) return UsageError("no source given");

    std::string text;
    if (!rk::ReadWholeFile(sourcePath, text)) {
        std::cerr << sourcePath << ": cannot read\n";
        return 1;
    }
    rk::LevelSource source;
    std::string error;
    auto map = std::make_unique<rk::LevelMap>();
    // A source being written may have no solution yet.
    if (!rk::ParseLevelSource(text, source, error) && error == "no solution") {
        error.clear();
        rk::ParseLevelSource(text + "\nsolution:\n.\n", source, error);
    }
    // A failed second parse also leaves error non-empty. So every source fault, like a cave that
    // ParseCave refuses, ends here with status 1.
    if (!error.empty() || !rk::ParseCave(source.Cave, *map, error)) {
        std::cerr << sourcePath << ": " << error << "\n";
        return 1;
    }
    if (shorten) {
        // Known is the source's solution with newlines and spaces dropped. The prefix must be its
        // start and is then cut off, so Known holds only the steps after it. An empty prefix
        // always matches.
        for (char c : source.Solution)
            if (c != '\n' && c != ' ') options.Known += c;
        if (options.Known.rfind(options.Prefix, 0) != 0) {
            std::cerr << sourcePath << ": the solution does not begin with the prefix\n";
            return 1;
        }
        options.Known.erase(0, options.Prefix.size());
    }

    const rk::SolveResult result = rk::Solve(*map, options);
    // This text is built even without --forbid, but it is printed only when Forbid is set.
    const std::string without = "without " + rk::MechanicNames(options.Forbid);
    // With --forbid, a failure is a result rather than an error. It goes to standard output, and
    // NoWay (every reachable state searched) is told apart from Budget (the search stopped at its
    // limits). Both cases still exit 1.
    if (!result.Found && options.Forbid && result.Reason == rk::SolveFailure::NoWay) {
        std::cout << "no win " << without << ": proven, every state within reach searched ("
                  << result.Nodes << " states)\n";
        return 1;
    }
    if (!result.Found && options.Forbid && result.Reason == rk::SolveFailure::Budget) {
        std::cout << "no win " << without << " found within " << result.Nodes
                  << " states: not proven\n";
        return 1;
    }
    // Failures without --forbid, or with a reason other than NoWay or Budget, go to standard error
    // with the solver's message.
    if (!result.Found) {
        std::cerr << sourcePath << ": " << result.Message << " (" << result.Nodes
                  << " states searched)\n";
        return 1;
    }
    // The step string is printed first and alone, so the output of --quiet is just this line.
    std::cout << result.Steps << "\n";
    if (!quiet)
        std::cout << "steps " << result.Steps.size() << "\nshortest "
                  << (result.Shortest ? "yes" : "not proven") << "\nnodes " << result.Nodes << "\n"
                  << (options.Forbid ? "a win " + without + " exists\n" : "");
    return 0;
}
