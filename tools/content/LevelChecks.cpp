// Level checks, the summary table and the solutions' signature.
#include "LevelChecks.h"
#include "CaveText.h"
#include "ContentChecks.h"
#include "TextFile.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace rk {

namespace {

// The two markers bracket the generated table in a document; ReplaceLevelTable and LevelTableOf
// both look for the first occurrence of each and need TableBegin to come before TableEnd.
constexpr const char* TableBegin = "<!-- level table: made by rokkadu-levels --table -->";
constexpr const char* TableEnd = "<!-- end of level table -->";

// The budget of each search behind the difficulty figure.
constexpr long DifficultyLegBudget = 20000;

// Drops spaces, tabs and line breaks, so a solution written over several lines becomes one step
// string; SolutionSignature skips the same four characters when it counts steps.
std::string Compact(const std::string& steps) {
    std::string out;
    for (char c : steps)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out += c;
    return out;
}

// Each byte is xored in before the multiply; a caller may pass an earlier result as h to carry one
// hash on over more text.
std::uint64_t Fnv(const std::string& text, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Sixteen zero-padded hex digits; the buffer holds those and the terminator.
std::string Hex(std::uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Columns and rows are counted from 1, as CheckShippedCave also reads them.
int CountCells(const LevelMap& map, CellCode code) {
    int n = 0;
    for (int col = 1; col <= map.Width; ++col)
        for (int row = 1; row <= map.Height; ++row)
            n += CellAt(map, col, row) == code;
    return n;
}

// What the solution uses, in words for the table.
std::string Uses(const SolutionFigures& f) {
    std::string out;
    auto add = [&out](bool on, const char* what) {
        if (!on) return;
        if (!out.empty()) out += ", ";
        out += what;
    };
    add(f.Pushes > 0, "push");
    add(f.ShiftTakes > 0, "Shift take");
    add(f.Waits > 1, "wait"); // the last step, leaving through the exit, is always one
    add(f.BombsBlown > 0, "bombs");
    add(f.MonstersCrushed > 0, "crush monsters");
    // Monsters gone beyond those crushed count as blasted, so 3 gone with 1 crushed adds "blast
    // monsters".
    add(f.MonstersGone > f.MonstersCrushed, "blast monsters");
    add(f.GemsMade > 0, "gems from blasts");
    // A solution that shows none of these figures is plain digging; Pushes 2 with Waits 1 gives
    // just "push".
    return out.empty() ? "dig" : out;
}

// The difficulty figure: the states the planner steps to, from where the
// solution takes one gem, until it has found a safe way to the next (and from
// the last to the exit), summed over the whole level. A level
// whose every gem is a walk away scores low; pushes, waits, blasts and
// monsters make the searches long. Negative when a search hit its budget.
long Difficulty(const LevelMap& map, const std::string& steps) {
    // Every walking, waiting and Shift step is allowed, and the exhaustive share and shortening
    // are switched off for these searches.
    SolveOptions options;
    options.Actions = "LRUD.lrud";
    options.MaxNodes = 2 * DifficultyLegBudget; // the planner may use half
    options.ExhaustivePercent = 0;
    options.Shorten = false;
    auto game = std::make_unique<Game>();
    StartGame(*game, map);
    long total = 0;
    bool capped = false;
    std::size_t legStart = 0;
    // The loop runs one past the last step: that extra pass plays nothing and asks for the win
    // from where the last gem was taken.
    for (std::size_t i = 0; i <= steps.size(); ++i) {
        // Read before the step is played, so a rise in GemsTaken marks the step that ends a leg.
        const int taken = game->World.GemsTaken;
        if (i < steps.size()) PlayStep(*game, steps[i]);
        if (i < steps.size() && game->World.GemsTaken == taken) continue;
        // The prefix is every step before this leg began. For "RRR" taking its gem on the second
        // R, the searches start from "" for one gem, then from "RR" for the win, and their nodes
        // are summed.
        options.Prefix = steps.substr(0, legStart);
        if (i < steps.size()) {
            options.Goal = SolveGoal::Gems;
            options.GoalA = game->World.GemsTaken;
        } else {
            options.Goal = SolveGoal::Win;
        }
        const SolveResult leg = Solve(map, options);
        total += leg.Nodes;
        // One leg that hits its budget makes the whole figure negative; the table then prints its
        // size after "≥ ".
        capped = capped || !leg.Found;
        legStart = i + 1;
    }
    return capped ? -total : total;
}

} // namespace

bool LoadShippedLevel(const std::string& path, ShippedLevel& level, std::string& error) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        error = path + ": cannot read";
        return false;
    }
    const auto slash = path.find_last_of('/');
    // The name is the base name cut at its first dot: "data/levels/LEVEL07.txt" gives "LEVEL07".
    level.Name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    level.Name = level.Name.substr(0, level.Name.find('.'));
    // The chain stops at the first stage that fails, and that stage's message gets the path put in
    // front.
    if (!ParseLevelSource(text, level.Source, error) ||
        !ParseCave(level.Source.Cave, level.Map, error) || !CheckShippedCave(level.Map, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::vector<std::string> LevelFaults(const ShippedLevel& level) {
    std::vector<std::string> faults;
    const std::string steps = Compact(level.Source.Solution);
    // An unknown step ends the check at once, before Wins plays the string.
    for (char c : steps)
        if (!IsStep(c)) {
            faults.push_back(std::string("the solution holds the unknown step '") + c + "'");
            return faults;
        }
    if (!Wins(level.Map, steps)) faults.push_back("the solution does not win the level");
    std::string what;
    // The settled check runs only when no moving-start note explains the motion.
    if (level.Source.MovingStart.empty() && !IsSettled(level.Map, SettledSteps, what))
        faults.push_back("the cave is not settled: " + what +
                         " (a \"; moving-start:\" note says why, if that is the idea)");
    // StillDeathStep gives 0 when the miner survives standing still, and otherwise the step in
    // which the miner is lost.
    if (const int step = StillDeathStep(level.Map, StillSafeSteps))
        faults.push_back("standing still from the start loses the miner in step " +
                         std::to_string(step));
    if (!CheckTitle(level.Source.Title, what)) faults.push_back(what);
    if (level.Source.Idea.empty())
        faults.push_back("no \"; idea:\" note says what the level is about");
    return faults;
}

std::string ShorterSolution(const ShippedLevel& level, long budget) {
    SolveOptions options;
    options.MaxNodes = budget;
    options.Known = Compact(level.Source.Solution);
    // Walking and waiting, and whatever else the solution does: a level whose
    // solution takes nothing with Shift is held to the solver's without.
    options.Actions = "LRUD.";
    // Adds each step kind the solution uses beyond these: a known solution "RRrD" gives the
    // actions "LRUD.r".
    for (char c : options.Known)
        if (options.Actions.find(c) == std::string::npos) options.Actions += c;
    const SolveResult result = Solve(level.Map, options);
    // Only a strictly shorter result is returned; one of equal length counts as none found.
    if (result.Found && result.Steps.size() < options.Known.size()) return result.Steps;
    return {};
}

std::string LevelTable(const std::vector<ShippedLevel>& levels, const ProofCache& cache) {
    std::string out = "| Level | Title | Size | Gems | Steps | Idea | The solution uses | Needs | "
                      "Gems left | Unmoved | Start | Exit | Difficulty |\n"
                      "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const ShippedLevel& level : levels) {
        const std::string steps = Compact(level.Source.Solution);
        const SolutionFigures figures = AnalyseSolution(level.Map, steps);
        const LevelFigures f = FigureLevel(level.Map, steps);
        // Gems left, with the won figure in brackets when it is not zero: "3 (1 won)".
        const std::string left =
            std::to_string(f.GemsLeft()) +
            (f.WonGemsLeft ? " (" + std::to_string(f.WonGemsLeft) + " won)" : "");
        char difficulty[32];
        const long effort = Difficulty(level.Map, steps);
        // Thousands of nodes with one decimal: 12345 prints "12.3", and -12345 from a capped
        // search prints "≥ 12.3".
        std::snprintf(difficulty, sizeof difficulty, "%s%.1f", effort < 0 ? "≥ " : "",
                      double(std::labs(effort)) / 1000.0);
        // The level column is the name's last two characters, "07" for "LEVEL07".
        out += "| " + level.Name.substr(level.Name.size() - 2) + " | " + level.Source.Title +
               " | " + std::to_string(level.Map.Width) + " × " + std::to_string(level.Map.Height) +
               " | " + std::to_string(CountCells(level.Map, Gem)) + " | " +
               std::to_string(steps.size()) + " | " +
               (level.Source.Idea.empty() ? "—" : level.Source.Idea) + " | " + Uses(figures) +
               " | " + ProvenNeeds(level, cache) + " | " + left + " | " +
               std::to_string(f.Unmoved.size()) + " of " + std::to_string(f.Objects) + " | " +
               RegionName(f.StartRegion) + " | " + RegionName(f.ExitRegion) + " | " + difficulty +
               " |\n";
    }
    return out;
}

bool ReplaceLevelTable(std::string& document, const std::string& table) {
    const auto begin = document.find(TableBegin);
    const auto end = document.find(TableEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return false;
    // Everything between the end of the begin marker and the start of the end marker is replaced.
    // The table ends with its own line break, so the end marker stays on a line of its own.
    const auto from = begin + std::string(TableBegin).size();
    document.replace(from, end - from, "\n" + table);
    return true;
}

std::string LevelTableOf(const std::string& document) {
    const auto begin = document.find(TableBegin);
    const auto end = document.find(TableEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return {};
    // The + 1 skips the line break that ReplaceLevelTable writes after the begin marker, so
    // reading back a table just written gives it unchanged.
    const auto from = begin + std::string(TableBegin).size() + 1;
    return document.substr(from, end - from);
}

std::string SolutionSignature(const std::vector<ShippedLevel>& levels) {
    std::string lines;
    for (const ShippedLevel& level : levels) {
        auto game = std::make_unique<Game>();
        StartGame(*game, level.Map);
        // Steps are counted with the same whitespace filter as Compact, and the count goes into
        // FormatState with the final world and map.
        int steps = 0;
        for (char c : level.Source.Solution)
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') {
                PlayStep(*game, c);
                ++steps;
            }
        lines += level.Name + " " + Hex(Fnv(FormatState(steps, game->World, game->Map))) + "\n";
    }
    // One line per level, then an "all" line hashing those lines, so a change in any level also
    // changes the last line.
    return lines + "all " + Hex(Fnv(lines)) + "\n";
}

} // namespace rk
