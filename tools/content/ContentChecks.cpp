// Figures of the shipped solutions, the cache of long searches and the checks
// over the set of levels.
#include "ContentChecks.h"

#include "CaveText.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

namespace rk {

namespace {

// Removes spaces, tabs and line breaks, so a solution may be laid out over several lines and still
// counts one character per step.
std::string Compact(const std::string& steps) {
    std::string out;
    for (char c : steps)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out += c;
    return out;
}

// Turns a share into a percentage with one decimal, e.g. 0.1234 gives "12.3 %".
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", 100.0 * share);
    return text;
}

// These words are what ProofCache::Text writes and Read parses back. Failed, or any value without
// a case, falls through to "failed", which Read rejects.
const char* VerdictWord(NeedVerdict v) {
    switch (v) {
    case NeedVerdict::Proven:
        return "proven";
    case NeedVerdict::Unproven:
        return "unproven";
    case NeedVerdict::WinFound:
        return "win";
    case NeedVerdict::Failed:
        break;
    }
    return "failed";
}

// Any parse error is dropped. The set starts at 0 and keeps whatever ParseMechanics left in it, so
// a level without a "needs" note yields 0.
MechanicSet NeedsOf(const ShippedLevel& level) {
    MechanicSet set = 0;
    std::string error;
    ParseMechanics(level.Source.Needs, set, error);
    return set;
}

// The command that findings quote when a cache entry is missing, so the reader knows how to fill
// the cache.
constexpr const char* ProveCommand =
    "nice -n 10 build/bin/rokkadu-levels --prove data/levels.proofs data/levels/LEVEL*.txt";

} // namespace

// Cuts the cave into a 3 x 3 grid from 1-based cells. With width 40, columns 1 to 14 give x 0, 15
// to 27 give 1, and 28 to 40 give 2 (for column 40, 39 * 3 / 40 = 2). The clamp and the max(1,
// ...) keep x and y in 0..2 even for a zero size. The result numbers the regions row by row, NW
// first.
int Region(const LevelMap& map, int col, int row) {
    const int x = std::clamp((col - 1) * 3 / std::max(1, int(map.Width)), 0, 2);
    const int y = std::clamp((row - 1) * 3 / std::max(1, int(map.Height)), 0, 2);
    return 3 * y + x;
}

// The names follow the row-by-row order of Region. Out-of-range numbers give "?".
const char* RegionName(int region) {
    static const char* const names[] = {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"};
    return region >= 0 && region < 9 ? names[region] : "?";
}

// Replays the solution on a fresh game. It counts steps, revisits and idle steps, and follows each
// gem and each boulder or bomb from step to step. If a step cannot be played, it returns default
// figures.
LevelFigures FigureLevel(const LevelMap& map, std::string_view steps) {
    LevelFigures f;
    auto game = std::make_unique<Game>();
    StartGame(*game, map);
    const int width = map.Width, height = map.Height;
    // Cells are stored column by column from 0. With height 20, cell (2, 3) lands at 1 * 20 + 2 =
    // 22.
    auto index = [height](int col, int row) { return (col - 1) * height + (row - 1); };
    // Per cell: the gem lying there (1 placed, 2 left by a blast) and the
    // boulder or bomb lying there (its number + 1); 0 for none.
    std::vector<int> gem(std::size_t(width) * height), object(gem.size());
    // These are the next step's gem and object layers, rebuilt each step and then swapped in.
    std::vector<int> nextGem(gem.size()), nextObject(gem.size());
    // These are indexed by object number - 1. `moved` records whether the object ever left a cell,
    // and `home` is its starting cell.
    std::vector<bool> moved;
    std::vector<Cell> home;
    std::vector<bool> visited(gem.size());
    // Every gem in the starting map counts as placed (1). Boulders and bombs get numbers 1, 2, ...
    // in column-by-column order.
    for (int col = 1; col <= width; ++col)
        for (int row = 1; row <= height; ++row) {
            const CellCode c = CellAt(map, col, row);
            if (c == Gem) {
                gem[index(col, row)] = 1;
                ++f.Gems;
            } else if (c == Boulder || c == Bomb) {
                moved.push_back(false);
                home.push_back({col, row});
                object[index(col, row)] = int(moved.size());
            }
        }
    f.Objects = int(moved.size());
    f.StartRegion = Region(map, game->World.PlayerCol, game->World.PlayerRow);
    f.ExitRegion = Region(map, game->World.ExitCol, game->World.ExitRow);
    // The start cell is marked visited, so returning to it later counts as a revisit.
    visited[index(game->World.PlayerCol, game->World.PlayerRow)] = true;

    // Holds a copy of the game from before each step. The idle test and the tracking compare the
    // step's result with that copy.
    auto before = std::make_unique<Game>();
    for (char c : steps) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') continue;
        *before = *game;
        const WorldState& was = before->World;
        // One unplayable step voids all the figures, not only the rest of the solution.
        if (!PlayStep(*game, c)) return LevelFigures{};
        ++f.Steps;
        const WorldState& w = game->World;
        const MechanicSet used = StepMechanics(*game);
        f.Used |= used;
        // A step is idle if the player was there and the step was not written '.', and either it
        // was ',' or the game reported the Wait mechanic for it.
        if (c != '.' && was.PlayerPresent && (c == ',' || (used & Bit(Mechanic::Wait)))) {
            IdleStep idle{f.Steps, c, 0};
            const auto in = StepFromChar(c);
            // For a direction step, this names the cell the player aimed at, read from the map
            // before the step. Other steps leave Target at 0, and the message then omits it.
            if (in && in->Command >= CommandLeft && in->Command <= CommandDown) {
                const int dc = in->Command == CommandLeft    ? -1
                               : in->Command == CommandRight ? 1
                                                             : 0;
                const int dr = in->Command == CommandUp ? -1 : in->Command == CommandDown ? 1 : 0;
                idle.Target = CellChar(CellAt(before->Map, was.PlayerCol + dc, was.PlayerRow + dr));
            }
            f.Idle.push_back(idle);
        }
        // Only moves onto a new cell count. A step that leaves the player in place adds nothing.
        if (w.PlayerPresent && (w.PlayerCol != was.PlayerCol || w.PlayerRow != was.PlayerRow)) {
            const int at = index(w.PlayerCol, w.PlayerRow);
            f.Revisits += visited[at];
            visited[at] = true;
        }
        // Each thing goes where the move planned before this step takes it;
        // what is not found there afterwards was taken or blown away.
        std::fill(nextGem.begin(), nextGem.end(), 0);
        std::fill(nextObject.begin(), nextObject.end(), 0);
        for (int col = 1; col <= width; ++col)
            for (int row = 1; row <= height; ++row) {
                const int i = index(col, row);
                // Only cells holding a tracked gem or object are followed. Their kind is read from
                // the map before the step, to be compared with the target afterwards.
                if (!gem[i] && !object[i]) continue;
                const CellCode kind = CellAt(before->Map, col, row);
                // The move comes from the world state before the step. A fall goes one row down,
                // and a roll goes one column sideways and one row down.
                const MoveCode move = MoveAt(was, col, row);
                int tc = col, tr = row;
                if (move == Fall) ++tr;
                if (move == RollLeft || move == RollRight) {
                    tc += move == RollLeft ? -1 : 1;
                    ++tr;
                }
                // Sideways moves apply to boulders and bombs only, since only those are pushed. A
                // gem keeps its column.
                if (object[i] && (move == MoveLeft || move == MoveRight))
                    tc += move == MoveLeft ? -1 : 1;
                // If the target is off the map, or holds something other than the same kind after
                // the step, the thing is dropped from tracking as taken or destroyed.
                if (tc < 1 || tc > width || tr < 1 || tr > height) continue;
                if (CellAt(game->Map, tc, tr) != kind) continue;
                const int t = index(tc, tr);
                if (gem[i]) nextGem[t] = gem[i];
                if (object[i]) {
                    nextObject[t] = object[i];
                    // An object that stays on its own cell is not marked. One that lands anywhere
                    // else counts as moved for good, even if it later comes back home.
                    if (t != i) moved[object[i] - 1] = true;
                }
            }
        // A gem found after the step that no tracked gem reached is marked 2, as one left by a
        // blast.
        for (int col = 1; col <= width; ++col)
            for (int row = 1; row <= height; ++row)
                if (CellAt(game->Map, col, row) == Gem && !nextGem[index(col, row)])
                    nextGem[index(col, row)] = 2;
        gem.swap(nextGem);
        object.swap(nextObject);
    }
    // Winning needs both: the player has left the cave and the game flagged the level as won.
    f.Won = !game->World.PlayerPresent && game->World.LevelWon;
    for (std::size_t i = 0; i < gem.size(); ++i) {
        f.PlacedGemsLeft += gem[i] == 1;
        f.WonGemsLeft += gem[i] == 2;
        // An object counts as unmoved only if it never moved and is still on its home cell at the
        // end. Its number still being on that cell proves both.
        if (object[i] && !moved[object[i] - 1]) {
            const Cell start = home[object[i] - 1];
            if (index(start.Col, start.Row) == int(i)) f.Unmoved.push_back(start);
        }
    }
    // Sorted by row and then by column, so the finding lists cells in reading order.
    std::sort(f.Unmoved.begin(), f.Unmoved.end(), [](const Cell& a, const Cell& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
    });
    return f;
}

// Builds a 64-bit xor-then-multiply hash over the width, the height and every cell code, row by
// row. The result is written as 16 hex digits, the length ProofCache::Read demands. The budget and
// the level's name are not part of the hash, so a renamed level keeps its cache entries.
std::string CaveHash(const LevelMap& map) {
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&h](unsigned char c) {
        h ^= c;
        h *= 1099511628211ull;
    };
    add(map.Width);
    add(map.Height);
    for (int row = 1; row <= map.Height; ++row)
        for (int col = 1; col <= map.Width; ++col)
            add(static_cast<unsigned char>(CellAt(map, col, row)));
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// Each line is "need HASH MECHANIC BUDGET VERDICT NODES LEVEL [STEPS...]" or "shortest HASH
// ACTIONS BUDGET LENGTH VERDICT NODES LEVEL". Blank lines and lines starting with '#' are skipped.
bool ProofCache::Read(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Entries are added to what the cache already holds, and a later line with the same key
        // replaces an earlier one. The first bad line stops reading with an error, and the entries
        // read before it stay.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string kind, hash, what, verdict, level;
        long budget = 0, nodes = 0;
        in >> kind >> hash >> what >> budget;
        // The hash must have exactly 16 characters and the budget must be positive, or the line is
        // rejected whatever its kind.
        bool good = !in.fail() && hash.size() == 16 && budget > 0;
        if (good && kind == "need") {
            NeedEntry e;
            in >> verdict >> nodes >> level;
            // The steps are the rest of the line after the level name, and may be empty.
            std::getline(in >> std::ws, e.Steps);
            MechanicSet m = 0;
            std::string unused;
            // The mechanic word must parse to exactly one bit. The (m & (m - 1)) == 0 test rejects
            // sets of two or more.
            good =
                !level.empty() && ParseMechanics(what, m, unused) && m != 0 && (m & (m - 1)) == 0;
            e.Verdict = verdict == "proven"     ? NeedVerdict::Proven
                        : verdict == "unproven" ? NeedVerdict::Unproven
                        : verdict == "win"      ? NeedVerdict::WinFound
                                                : NeedVerdict::Failed;
            // A stored "failed" verdict, or any word not listed, makes the line bad, matching
            // RefreshProofs, which never stores a failed proof.
            good = good && e.Verdict != NeedVerdict::Failed;
            e.Nodes = nodes;
            e.Level = level;
            if (good) PutNeed(hash, static_cast<Mechanic>(m), budget, e);
        } else if (good && kind == "shortest") {
            ShortestEntry e;
            in >> e.Length >> verdict >> e.Nodes >> e.Level;
            // "none" is accepted for a length of 0. Only "proven" sets Proven, so "found" and
            // "none" read back as not proven.
            good = !in.fail() && (verdict == "proven" || verdict == "found" || verdict == "none");
            e.Proven = verdict == "proven";
            if (good) PutShortest(hash, what, budget, e);
        } else {
            good = false;
        }
        if (!good) {
            error = "line " + std::to_string(lineNo) + " is not a cached search";
            return false;
        }
    }
    return true;
}

// Writes the cache in the format Read accepts. The first line starts with '#', so Read skips it.
std::string ProofCache::Text() const {
    std::string out = "# Verdicts of long searches, by cave: written by rokkadu-levels --prove.\n";
    // A need key is "HASH MECHANIC BUDGET". Splitting it at the first space places the hash and
    // then "MECHANIC BUDGET" just where Read expects them.
    for (const auto& [key, e] : Needs)
        out += "need " + key.substr(0, key.find(' ')) + " " + key.substr(key.find(' ') + 1) + " " +
               VerdictWord(e.Verdict) + " " + std::to_string(e.Nodes) + " " + e.Level +
               (e.Steps.empty() ? "" : " " + e.Steps) + "\n";
    // A length of 0 is written as "none", whatever Proven holds.
    for (const auto& [key, e] : Shortests)
        out += "shortest " + key + " " + std::to_string(e.Length) + " " +
               (e.Length == 0 ? "none"
                : e.Proven    ? "proven"
                              : "found") +
               " " + std::to_string(e.Nodes) + " " + e.Level + "\n";
    return out;
}

// The budget is part of the key, so after a change of NeedBudget every old entry misses and is
// searched again.
const NeedEntry* ProofCache::FindNeed(const std::string& hash, Mechanic m, long budget) const {
    const auto it = Needs.find(hash + " " + MechanicName(m) + " " + std::to_string(budget));
    return it == Needs.end() ? nullptr : &it->second;
}

// The key also holds the action letters, so a cave whose solution starts using a new step letter
// gets a new search.
const ShortestEntry* ProofCache::FindShortest(const std::string& hash, const std::string& actions,
                                              long budget) const {
    const auto it = Shortests.find(hash + " " + actions + " " + std::to_string(budget));
    return it == Shortests.end() ? nullptr : &it->second;
}

void ProofCache::PutNeed(const std::string& hash, Mechanic m, long budget, const NeedEntry& entry) {
    Needs[hash + " " + MechanicName(m) + " " + std::to_string(budget)] = entry;
}

void ProofCache::PutShortest(const std::string& hash, const std::string& actions, long budget,
                             const ShortestEntry& entry) {
    Shortests[hash + " " + actions + " " + std::to_string(budget)] = entry;
}

// Starts from "LRUD." and appends each other step character of the solution once, in order of
// first use.
std::string ShortestActions(const ShippedLevel& level) {
    std::string actions = "LRUD.";
    for (char c : Compact(level.Source.Solution))
        if (IsStep(c) && actions.find(c) == std::string::npos) actions += c;
    return actions;
}

// Builds a new cache from scratch and then replaces the old one. Entries for caves no longer
// shipped, or searched with another budget, are dropped. The level name is taken afresh from each
// level, even for reused entries.
void RefreshProofs(const std::vector<ShippedLevel>& levels, ProofCache& cache,
                   const std::function<void(const std::string&)>& report) {
    ProofCache fresh;
    for (const ShippedLevel& level : levels) {
        const std::string hash = CaveHash(level.Map);
        const MechanicSet needs = NeedsOf(level);
        // Steps through the single bits up to AllMechanics and handles only the bits the level's
        // needs name.
        for (unsigned bit = 1; bit <= AllMechanics; bit <<= 1) {
            if (!(needs & bit)) continue;
            const auto m = static_cast<Mechanic>(bit);
            NeedEntry entry;
            // A cached verdict is reused without searching, and `report` is called only for new
            // searches.
            if (const NeedEntry* known = cache.FindNeed(hash, m, NeedBudget)) {
                entry = *known;
            } else {
                const NeedProof proof = ProveNeeded(level.Map, bit, NeedBudget);
                entry.Verdict = proof.Verdict;
                entry.Nodes = proof.Nodes;
                entry.Steps = proof.Steps;
                if (report)
                    report(level.Name + " needs " + MechanicName(m) + ": " +
                           VerdictWord(proof.Verdict) + " (" + std::to_string(proof.Nodes) +
                           " states)" + (proof.Message.empty() ? "" : ": " + proof.Message));
                // A failed proof is reported but not stored, so the next refresh tries it again.
                if (proof.Verdict == NeedVerdict::Failed) continue;
            }
            entry.Level = level.Name;
            fresh.PutNeed(hash, m, NeedBudget, entry);
        }
        const std::string actions = ShortestActions(level);
        ShortestEntry entry;
        if (const ShortestEntry* known = cache.FindShortest(hash, actions, ShortestBudget)) {
            entry = *known;
        } else {
            SolveOptions options;
            options.Actions = actions;
            options.MaxNodes = ShortestBudget;
            // The shipped solution is handed to the solver in Known.
            options.Known = Compact(level.Source.Solution);
            const SolveResult result = Solve(level.Map, options);
            // A length of 0 stands for no solution found, and Text writes it as "none".
            entry.Length = result.Found ? int(result.Steps.size()) : 0;
            entry.Proven = result.Found && result.Shortest;
            entry.Nodes = result.Nodes;
            if (report)
                report(level.Name + " shortest: " +
                       (result.Found ? std::to_string(entry.Length) +
                                           (entry.Proven ? " (proven)" : " (found)")
                                     : std::string("none found")) +
                       " (" + std::to_string(result.Nodes) + " states)");
        }
        entry.Level = level.Name;
        fresh.PutShortest(hash, actions, ShortestBudget, entry);
    }
    cache = fresh;
}

// These words name the checks in the modes file read by ReadCheckModes.
const char* ContentCheckName(ContentCheck check) {
    switch (check) {
    case ContentCheck::NeedsNamed:
        return "needs-named";
    case ContentCheck::NeedsProven:
        return "needs-proven";
    case ContentCheck::GemsLeft:
        return "gems-left";
    case ContentCheck::Unmoved:
        return "unmoved";
    case ContentCheck::Regions:
        return "regions";
    case ContentCheck::IdleSteps:
        return "idle-steps";
    case ContentCheck::Length:
        return "length";
    case ContentCheck::Revisits:
        return "revisits";
    }
    return "?";
}

// Each line names a check and "enforce" or "report", and anything after '#' is ignored. Unknown
// names, other modes or extra words stop reading with an error. If a check is named twice, the
// later line wins. Checks not named keep the default from CheckModes{}.
bool ReadCheckModes(const std::string& text, CheckModes& out, std::string& error) {
    out = CheckModes{};
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::string name, mode, extra;
        if (!(in >> name)) continue;
        in >> mode >> extra;
        int found = -1;
        for (int k = 0; k < ContentCheckCount; ++k)
            if (name == ContentCheckName(static_cast<ContentCheck>(k))) found = k;
        if (found < 0 || (mode != "enforce" && mode != "report") || !extra.empty()) {
            error = "line " + std::to_string(lineNo) + ": expected a check's name and " +
                    "\"enforce\" or \"report\"";
            return false;
        }
        out.Enforced[found] = mode == "enforce";
    }
    return true;
}

// Collects per-level findings as it goes, and adds the findings on how starts, exits and revisits
// spread over the whole set at the end. Missing cache entries become findings, not errors.
std::vector<Finding> ContentFindings(const std::vector<ShippedLevel>& levels,
                                     const ProofCache& cache) {
    std::vector<Finding> out;
    std::array<int, 9> starts{}, exits{};
    std::vector<double> revisits;
    for (const ShippedLevel& level : levels) {
        auto add = [&out, &level](ContentCheck check, const std::string& text) {
            out.push_back({check, level.Name, text});
        };
        const std::string steps = Compact(level.Source.Solution);
        const LevelFigures f = FigureLevel(level.Map, steps);
        const std::string hash = CaveHash(level.Map);
        ++starts[f.StartRegion];
        ++exits[f.ExitRegion];
        // Levels with no steps are left out of the revisit median instead of counting as 0.
        if (f.Steps > 0) revisits.push_back(double(f.Revisits) / f.Steps);

        const MechanicSet needs = NeedsOf(level);
        // LEVEL01 alone may name no mechanics.
        if (needs == 0 && level.Name != "LEVEL01")
            add(ContentCheck::NeedsNamed,
                "no \"; needs:\" note names the mechanics its idea cannot do without");
        for (unsigned bit = 1; bit <= AllMechanics; bit <<= 1) {
            if (!(needs & bit)) continue;
            const auto m = static_cast<Mechanic>(bit);
            const NeedEntry* e = cache.FindNeed(hash, m, NeedBudget);
            // A "proven" or "unproven" verdict passes. Only a missing entry, or a win found
            // without the mechanic, is reported.
            if (!e)
                add(ContentCheck::NeedsProven, std::string("needs ") + MechanicName(m) +
                                                   ", not searched yet: " + ProveCommand);
            else if (e->Verdict == NeedVerdict::WinFound)
                add(ContentCheck::NeedsProven, std::string("needs ") + MechanicName(m) +
                                                   ", but it is won without: " + e->Steps);
        }
        // More than 10 % of the gems left behind is flagged unless a "gems-left" note exists. For
        // example, 3 of 25 gives 30 > 25 and is flagged, while 2 of 25 gives 20 and is not.
        if (f.GemsLeft() * 10 > f.Gems && level.Source.GemsLeft.empty())
            add(ContentCheck::GemsLeft,
                std::to_string(f.GemsLeft()) + " gems stay in the cave (" +
                    std::to_string(f.PlacedGemsLeft) + " placed, " + std::to_string(f.WonGemsLeft) +
                    " from blasts), more than 10 % of its " + std::to_string(f.Gems) +
                    " (a \"; gems-left:\" note says why, if that is the idea)");
        const int unmoved = int(f.Unmoved.size());
        // Flags more than one unmoved object when they exceed 25 %. For example, 2 of 8 gives 8,
        // not over 8, and passes; 3 of 8 gives 12 > 8 and is flagged. An "unmoved" note silences
        // it.
        if (unmoved > 1 && unmoved * 4 > f.Objects && level.Source.Unmoved.empty()) {
            std::string cells;
            for (const Cell& c : f.Unmoved)
                cells += " " + std::to_string(c.Col) + "," + std::to_string(c.Row);
            add(ContentCheck::Unmoved,
                std::to_string(unmoved) + " of its " + std::to_string(f.Objects) +
                    " boulders and bombs never move, more than 25 % (at" + cells +
                    "; an \"; unmoved:\" note says why, if that is the idea)");
        }
        for (const IdleStep& idle : f.Idle)
            add(ContentCheck::IdleSteps,
                "step " + std::to_string(idle.Step) + " '" + idle.Char + "' does nothing" +
                    (idle.Target ? std::string(" (aims at '") + idle.Target + "')" : "") +
                    ": write it '.'");
        const ShortestEntry* best =
            cache.FindShortest(hash, ShortestActions(level), ShortestBudget);
        if (!best)
            add(ContentCheck::Length,
                std::string("the solver's shortest is not searched yet: ") + ProveCommand);
        else if (best->Length > 0 && TooLong(f.Steps, best->Length))
            add(ContentCheck::Length, "the solution takes " + std::to_string(f.Steps) +
                                          " steps, more than 10 % over the " +
                                          std::to_string(best->Length) + " of the solver's " +
                                          (best->Proven ? "shortest" : "best") +
                                          " (rokkadu-solve finds it)");
    }
    const int n = int(levels.size());
    auto spread = [&out, n](const std::array<int, 9>& where, const char* what) {
        int regions = 0, most = 0;
        std::string counts;
        for (int r = 0; r < 9; ++r) {
            regions += where[r] > 0;
            most = std::max(most, where[r]);
            if (where[r])
                counts += std::string(" ") + RegionName(r) + " " + std::to_string(where[r]);
        }
        // The check fails with fewer than 5 regions used, or with one region holding more than 40
        // %. For example, with 20 levels a count of 9 gives 90 > 80 and fails, while 8 gives 80
        // and passes. These findings carry no level name.
        if (n > 0 && (regions < 5 || most * 10 > n * 4))
            out.push_back({ContentCheck::Regions, "",
                           std::string(what) + " lie in " + std::to_string(regions) +
                               " regions, the most in one " + std::to_string(most) + " of " +
                               std::to_string(n) +
                               " (at least 5 regions, at most 40 % in one):" + counts});
    };
    spread(starts, "the starts");
    spread(exits, "the exits");
    if (!revisits.empty()) {
        std::sort(revisits.begin(), revisits.end());
        const std::size_t k = revisits.size();
        // With an even count, the median is the mean of the two middle shares.
        const double median = k % 2 ? revisits[k / 2] : (revisits[k / 2 - 1] + revisits[k / 2]) / 2;
        if (median > 0.10)
            out.push_back(
                {ContentCheck::Revisits, "",
                 "the median share of revisits is " + Percent(median) + ", more than 10 %"});
    }
    return out;
}

// Lists each named mechanic with a mark: ✓ proven, ≤ unproven, ✗ won without it, ? not searched.
// "—" stands for no needs at all.
std::string ProvenNeeds(const ShippedLevel& level, const ProofCache& cache) {
    const MechanicSet needs = NeedsOf(level);
    if (needs == 0) return "—";
    const std::string hash = CaveHash(level.Map);
    std::string out;
    for (unsigned bit = 1; bit <= AllMechanics; bit <<= 1) {
        if (!(needs & bit)) continue;
        const auto m = static_cast<Mechanic>(bit);
        const NeedEntry* e = cache.FindNeed(hash, m, NeedBudget);
        const char* mark = !e                                    ? " ?"
                           : e->Verdict == NeedVerdict::Proven   ? " ✓"
                           : e->Verdict == NeedVerdict::Unproven ? " ≤"
                                                                 : " ✗";
        if (!out.empty()) out += ", ";
        out += std::string(MechanicName(m)) + mark;
    }
    return out;
}

std::string FiguresReport(const std::vector<ShippedLevel>& levels, const ProofCache& cache) {
    std::string out;
    std::array<int, 9> starts{}, exits{};
    std::vector<double> revisits;
    int total = 0, longest = 0, gemsLeft = 0, gems = 0, unmoved = 0, objects = 0, idle = 0;
    std::string longestName;
    char line[512];
    for (const ShippedLevel& level : levels) {
        const LevelFigures f = FigureLevel(level.Map, Compact(level.Source.Solution));
        const ShortestEntry* best =
            cache.FindShortest(CaveHash(level.Map), ShortestActions(level), ShortestBudget);
        // The solver column shows "?" when not searched, "-" when none was found, and the length
        // with "+" when it is not proven shortest. "dig" stands for a solution that used no
        // mechanic.
        std::snprintf(
            line, sizeof line,
            "%s steps %3d (solver %s) gems left %2d of %2d (%d placed, %d won) "
            "unmoved %2d of %2d start %-2s exit %-2s revisits %5.1f %% idle %d "
            "uses %s; needs %s\n",
            level.Name.c_str(), f.Steps,
            !best              ? "?"
            : best->Length > 0 ? (std::to_string(best->Length) + (best->Proven ? "" : "+")).c_str()
                               : "-",
            f.GemsLeft(), f.Gems, f.PlacedGemsLeft, f.WonGemsLeft, int(f.Unmoved.size()), f.Objects,
            RegionName(f.StartRegion), RegionName(f.ExitRegion),
            f.Steps ? 100.0 * f.Revisits / f.Steps : 0.0, int(f.Idle.size()),
            f.Used ? MechanicNames(f.Used).c_str() : "dig", ProvenNeeds(level, cache).c_str());
        out += line;
        total += f.Steps;
        // On ties, the first level of that length stays the longest.
        if (f.Steps > longest) {
            longest = f.Steps;
            longestName = level.Name;
        }
        gemsLeft += f.GemsLeft();
        gems += f.Gems;
        unmoved += int(f.Unmoved.size());
        objects += f.Objects;
        idle += int(f.Idle.size());
        ++starts[f.StartRegion];
        ++exits[f.ExitRegion];
        if (f.Steps) revisits.push_back(double(f.Revisits) / f.Steps);
    }
    auto regions = [](const std::array<int, 9>& where) {
        std::string s;
        for (int r = 0; r < 9; ++r)
            s += std::string(" ") + RegionName(r) + " " + std::to_string(where[r]);
        return s;
    };
    std::sort(revisits.begin(), revisits.end());
    const std::size_t k = revisits.size();
    // The median is 0 when no level has steps, so the summary line is still printed.
    const double median = k == 0  ? 0
                          : k % 2 ? revisits[k / 2]
                                  : (revisits[k / 2 - 1] + revisits[k / 2]) / 2;
    out += "total steps " + std::to_string(total) + ", longest " + std::to_string(longest) + " (" +
           longestName + ")\n";
    out += "gems left " + std::to_string(gemsLeft) + " of " + std::to_string(gems) +
           ", boulders and bombs never moved " + std::to_string(unmoved) + " of " +
           std::to_string(objects) + ", steps that do nothing " + std::to_string(idle) + "\n";
    out += "starts:" + regions(starts) + "\nexits:" + regions(exits) + "\n";
    out += "median revisits " + Percent(median) + "\n";
    return out;
}

} // namespace rk
