// The search: exhaustive by distance for what fits the budget, else a plan
// made one gem at a time and shortened stretch by stretch.
#include "Solver.h"
#include "State.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rk {

namespace {

constexpr int Unreachable = 1 << 28;

// What every phase of one Solve call shares: the budget, the cancel flag and
// the progress report.
struct Context {
    const SolveOptions* Options = nullptr;
    const std::atomic<bool>* Cancel = nullptr;
    const std::function<void(const SolveProgress&)>* Progress = nullptr;
    long Nodes = 0;
    int BestDepth = 0;
    const char* Phase = "search";
    bool Stopped = false; // cancelled
    std::string Actions;  // the options' actions less those of forbidden mechanics

    bool Cancelled() {
        if (!Stopped && Cancel && Cancel->load(std::memory_order_relaxed)) Stopped = true;
        return Stopped;
    }
    // Counts one state stepped to; reports now and then.
    void Count() {
        ++Nodes;
        if ((Nodes & 4095) == 0 && Progress && *Progress)
            (*Progress)(SolveProgress{Nodes, Options->MaxNodes, BestDepth, Phase});
    }
};

// The goal of one search, and how it looks at states.
struct Target {
    SolveGoal Goal = SolveGoal::Win;
    int A = 0;
    int B = 0;
    bool Weighted = false; // plan: favour closeness over length
};

bool Doomed(const Game& g, const StateCounts& counts, MechanicSet forbid) {
    const WorldState& w = g.World;
    if (w.LevelWon) return false;
    if (!w.PlayerPresent || !w.ExitPresent || w.PlayerEnding) return true;
    const auto own = MoveAt(w, w.PlayerCol, w.PlayerRow);
    if (own == Blast || own == GemBlast) return true;
    // Gems come only from monsters blown up by something falling: with none
    // left, or no crushing allowed, and too few gems, the exit never opens.
    const bool noNewGems = counts.Monsters == 0 || (forbid & Bit(Mechanic::Crush));
    return noNewGems && w.GemsTaken + counts.Gems + counts.GemBlasts < w.GemsNeeded;
}

// True when the miner outlives a few steps of standing still: a goal reached
// under a falling boulder or beside a monster is no goal.
bool SafeToStand(const Game& g) {
    auto probe = std::make_unique<Game>(g);
    for (int k = 0; k < 8; ++k) {
        if (probe->World.LevelWon) return true;
        PlayStep(*probe, '.');
        const WorldState& w = probe->World;
        if (!w.PlayerPresent || w.PlayerEnding) return false;
        const auto own = MoveAt(w, w.PlayerCol, w.PlayerRow);
        if (own == Blast || own == GemBlast) return false;
    }
    return true;
}

bool Reached(const Game& g, const Target& t, const StateCounts& counts) {
    const WorldState& w = g.World;
    switch (t.Goal) {
    case SolveGoal::Win:
        return w.LevelWon != 0;
    case SolveGoal::Gems:
        return w.GemsTaken >= t.A && SafeToStand(g);
    case SolveGoal::At:
        return w.PlayerCol == t.A && w.PlayerRow == t.B &&
               MoveAt(w, w.PlayerCol, w.PlayerRow) == Idle && SafeToStand(g);
    case SolveGoal::Crush:
        return counts.Monsters == 0 && SafeToStand(g);
    }
    return false;
}

// A lower bound of the steps still needed (the miner moves at most one cell
// a step), or, for a weighted plan, an estimate.
int Estimate(const Game& g, const Target& t) {
    const WorldState& w = g.World;
    auto distance = [&w](int c, int r) {
        return std::abs(w.PlayerCol - c) + std::abs(w.PlayerRow - r);
    };
    switch (t.Goal) {
    case SolveGoal::Win:
        if (w.LevelWon) return 0;
        if (t.Weighted && w.GemsTaken < w.GemsNeeded) {
            // A whole plan at once: the gems still to take, and the closest.
            int best = 99;
            for (int col = 2; col < w.Width; ++col)
                for (int row = 2; row < w.Height; ++row)
                    if (CellAt(g.Map, col, row) == Gem) best = std::min(best, distance(col, row));
            return 2 * best + 6 * (w.GemsNeeded - w.GemsTaken);
        }
        return t.Weighted ? 2 * distance(w.ExitCol, w.ExitRow) : distance(w.ExitCol, w.ExitRow);
    case SolveGoal::At:
        return distance(t.A, t.B);
    case SolveGoal::Gems:
        if (t.Weighted && w.GemsTaken < t.A) {
            int best = 99;
            for (int col = 2; col < w.Width; ++col)
                for (int row = 2; row < w.Height; ++row)
                    if (CellAt(g.Map, col, row) == Gem) best = std::min(best, distance(col, row));
            return 2 * best;
        }
        return 0;
    case SolveGoal::Crush:
        return 0;
    }
    return 0;
}

struct Outcome {
    bool Found = false;
    bool Exhausted = false; // every state within reach was seen: no way exists
    std::string Path;
};

struct Node {
    std::uint32_t Parent;
    std::uint16_t Depth;
    char Action;
};

std::string PathOf(const std::vector<Node>& nodes, std::uint32_t n) {
    std::string path;
    for (; n != 0; n = nodes[n].Parent)
        path += nodes[n].Action;
    std::reverse(path.begin(), path.end());
    return path;
}

// Best-first search from `start` by steps taken plus Estimate: with an exact
// lower bound the first goal proven best is a shortest one. Stops after
// `maxNodes` states or at MaxMemory.
Outcome Search(Context& ctx, const Game& start, const Target& target, long maxNodes,
               bool loose = false) {
    Outcome out;
    const std::string& actions = ctx.Actions;
    const MechanicSet forbid = ctx.Options->Forbid;
    StateCodec codec(start);
    StateSet seen;
    std::vector<Node> nodes{{0, 0, 0}};
    std::vector<std::string> packed(1);
    std::vector<std::vector<std::uint32_t>> buckets; // open nodes by priority
    std::size_t open = 0, packedBytes = 0;
    std::string canonical;
    StateCounts counts;
    codec.Canonical(start, canonical, counts);
    auto keyOf = [&codec, loose](const std::string& form) {
        return loose ? codec.DiggedKeyOf(form) : StateCodec::KeyOf(form);
    };
    seen.Insert(keyOf(canonical));
    codec.Pack(canonical, packed[0]);
    packedBytes += packed[0].capacity();
    auto push = [&](std::uint32_t n, int priority) {
        if (priority >= int(buckets.size())) buckets.resize(priority + 1);
        buckets[priority].push_back(n);
        ++open;
    };
    push(0, Estimate(start, target));

    int best = Unreachable; // length of the best goal found
    std::uint32_t bestNode = 0;
    const long stopAt = ctx.Nodes + maxNodes;
    auto game = std::make_unique<Game>();
    auto next = std::make_unique<Game>();
    std::size_t lowest = 0;
    bool cut = false; // something was left unexplored
    while (open > 0) {
        while (buckets[lowest].empty())
            ++lowest;
        // With an exact bound nothing still open can beat the best goal.
        if (!target.Weighted && int(lowest) >= best) break;
        if (target.Weighted && best < Unreachable) break;
        if (ctx.Nodes >= stopAt || ctx.Cancelled() ||
            seen.Bytes() + packedBytes + packed.size() * sizeof(std::string) +
                    nodes.size() * sizeof(Node) >
                ctx.Options->MaxMemory) {
            cut = true;
            break;
        }
        const std::uint32_t n = buckets[lowest].back();
        buckets[lowest].pop_back();
        --open;
        const int depth = nodes[n].Depth;
        if (!target.Weighted) ctx.BestDepth = std::max(ctx.BestDepth, depth);
        if (depth >= 65534) {
            cut = true;
            continue;
        }
        codec.Unpack(packed[n], *game);
        packedBytes -= packed[n].capacity();
        std::string().swap(packed[n]);
        for (char a : actions) {
            *next = *game;
            PlayStep(*next, a);
            ctx.Count();
            codec.Canonical(*next, canonical, counts);
            if (Doomed(*next, counts, forbid)) continue;
            if (forbid && (StepMechanics(*next) & forbid)) continue;
            if (!seen.Insert(keyOf(canonical))) continue;
            nodes.push_back({n, std::uint16_t(depth + 1), a});
            packed.emplace_back(); // goals stay empty: they are never expanded
            const auto child = std::uint32_t(nodes.size() - 1);
            if (Reached(*next, target, counts)) {
                if (depth + 1 < best) {
                    best = depth + 1;
                    bestNode = child;
                }
                continue;
            }
            codec.Pack(canonical, packed.back());
            packedBytes += packed.back().capacity();
            // A weighted estimate may fall by more than a step, so the child
            // may belong below the bucket being taken.
            const int priority = depth + 1 + Estimate(*next, target);
            push(child, priority);
            lowest = std::min<std::size_t>(lowest, priority);
        }
    }
    if (best < Unreachable) {
        out.Found = true;
        out.Path = PathOf(nodes, bestNode);
    }
    out.Exhausted = !out.Found && !cut && open == 0;
    return out;
}

// Plays `steps` on a copy of `from` and tells whether the goal is reached at
// the end: the test every change to a plan must pass.
bool Verify(const Game& from, std::string_view steps, const Target& target) {
    auto game = std::make_unique<Game>(from);
    for (char c : steps)
        PlayStep(*game, c);
    StateCodec codec(*game);
    std::string canonical;
    StateCounts counts;
    codec.Canonical(*game, canonical, counts);
    return Reached(*game, target, counts);
}

// The shortest prefix of `steps` after which the goal is reached, or false.
bool CutAtGoal(const Game& from, std::string& steps, const Target& target, MechanicSet forbid) {
    auto game = std::make_unique<Game>(from);
    StateCodec codec(from);
    std::string canonical, kept;
    StateCounts counts;
    for (char c : steps) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') continue;
        if (!PlayStep(*game, c)) return false;
        if (forbid && (StepMechanics(*game) & forbid)) return false;
        kept += c;
        codec.Canonical(*game, canonical, counts);
        if (Reached(*game, target, counts)) {
            steps = kept;
            return true;
        }
    }
    return false;
}

// One gem after the other, the closest first, then the goal itself.
bool Plan(Context& ctx, const Game& start, const Target& goal, long budget, std::string& out) {
    auto game = std::make_unique<Game>(start);
    out.clear();
    const long stopAt = ctx.Nodes + budget;
    for (;;) {
        const WorldState& w = game->World;
        Target leg = goal;
        leg.Weighted = true;
        if (goal.Goal == SolveGoal::Win && w.GemsTaken < w.GemsNeeded)
            leg = Target{SolveGoal::Gems, w.GemsTaken + 1, 0, true};
        const long left = stopAt - ctx.Nodes;
        if (left <= 0) return false;
        const int legsLeft = goal.Goal == SolveGoal::Win ? w.GemsNeeded - w.GemsTaken + 1 : 1;
        Outcome o = Search(ctx, *game, leg, std::max(left / std::max(1, legsLeft), 20000L), true);
        if (!o.Found && !ctx.Cancelled()) {
            // Heading for the closest gem leads astray where the way to it is
            // long (a vault to blast open, a monster to wait out): search
            // evenly, with all that is left.
            leg.Weighted = false;
            o = Search(ctx, *game, leg, stopAt - ctx.Nodes, true);
        }
        if (!o.Found) return false;
        for (char c : o.Path)
            PlayStep(*game, c);
        out += o.Path;
        ctx.BestDepth = int(out.size());
        if (leg.Goal == goal.Goal && leg.A == goal.A) return true;
    }
}

// Shortens `steps` (which reach the goal from `start`): from each state along
// the way a small search looks for a state further on, or one where the miner
// stands where he would stand later with the same gems and the same cave apart
// from its monsters, and keeps the shortcut when the whole still reaches the
// goal.
void Shorten(Context& ctx, const Game& start, const Target& goal, long budget, std::string& steps) {
    const long stopAt = ctx.Nodes + budget;
    StateCodec codec(start);
    bool passImproved = true;
    while (passImproved && ctx.Nodes < stopAt && !ctx.Cancelled()) {
        passImproved = false;
        // Each pass shares out what is left of the budget over the states
        // along the way.
        const long perState =
            std::clamp((stopAt - ctx.Nodes) / std::max<long>(1, long(steps.size())), 300L, 200000L);
        std::vector<std::string> along;
        std::unordered_multimap<std::uint64_t, int> later; // loose key -> index
        bool stale = true;
        for (int i = 0; i < int(steps.size());) {
            if (ctx.Nodes >= stopAt || ctx.Cancelled()) return;
            const int n = int(steps.size());
            if (stale) {
                // The states along the way, packed, with their loose keys.
                along.assign(n + 1, std::string());
                later.clear();
                auto game = std::make_unique<Game>(start);
                std::string canonical;
                StateCounts counts;
                for (int k = 0; k <= n; ++k) {
                    if (k > 0) PlayStep(*game, steps[k - 1]);
                    codec.Canonical(*game, canonical, counts);
                    codec.Pack(canonical, along[k]);
                    later.emplace(codec.LooseKeyOf(*game).A, k);
                }
                stale = false;
            }
            bool improved = false;
            auto from = std::make_unique<Game>();
            codec.Unpack(along[i], *from);
            // Breadth first from state i, looking at each state for a later
            // state of the plan it may stand in for.
            StateCodec local(*from);
            StateSet seen;
            std::vector<Node> nodes{{0, 0, 0}};
            std::vector<std::string> packed(1);
            std::string canonical;
            StateCounts counts;
            local.Canonical(*from, canonical, counts);
            seen.Insert(local.DiggedKeyOf(canonical));
            local.Pack(canonical, packed[0]);
            const long localStop = std::min(stopAt, ctx.Nodes + perState);
            auto game = std::make_unique<Game>();
            auto next = std::make_unique<Game>();
            int tries = 0;
            for (std::size_t head = 0; head < nodes.size() && !improved; ++head) {
                if (ctx.Nodes >= localStop || ctx.Cancelled() || tries > 64) break;
                const int depth = nodes[head].Depth;
                if (i + depth + 2 >= n) break; // nothing shorter left to find
                local.Unpack(packed[head], *game);
                std::string().swap(packed[head]);
                for (char a : ctx.Actions) {
                    *next = *game;
                    PlayStep(*next, a);
                    ctx.Count();
                    local.Canonical(*next, canonical, counts);
                    if (Doomed(*next, counts, ctx.Options->Forbid)) continue;
                    if (ctx.Options->Forbid && (StepMechanics(*next) & ctx.Options->Forbid))
                        continue;
                    if (!seen.Insert(local.DiggedKeyOf(canonical))) continue;
                    nodes.push_back({std::uint32_t(head), std::uint16_t(depth + 1), a});
                    packed.emplace_back();
                    local.Pack(canonical, packed.back());
                    const int d = depth + 1;
                    std::string candidate;
                    if (Reached(*next, goal, counts)) {
                        candidate = steps.substr(0, i) + PathOf(nodes, nodes.size() - 1);
                    } else {
                        int bestJ = -1;
                        auto range = later.equal_range(codec.LooseKeyOf(*next).A);
                        for (auto it = range.first; it != range.second; ++it)
                            if (it->second > i + d && it->second > bestJ) bestJ = it->second;
                        if (bestJ < 0) continue;
                        candidate = steps.substr(0, i) + PathOf(nodes, nodes.size() - 1) +
                                    steps.substr(bestJ);
                    }
                    if (int(candidate.size()) >= n) continue;
                    ++tries;
                    if (CutAtGoal(start, candidate, goal, ctx.Options->Forbid) &&
                        int(candidate.size()) < n) {
                        steps = candidate;
                        ctx.BestDepth = int(steps.size());
                        improved = true;
                        break;
                    }
                }
            }
            // After a shortcut the same place may have another one.
            if (improved)
                stale = passImproved = true;
            else
                ++i;
        }
    }
}

} // namespace

std::string FailureText(SolveFailure reason, char step) {
    switch (reason) {
    case SolveFailure::None:
        return "";
    case SolveFailure::NoWay:
        return "no way reaches the goal with these steps";
    case SolveFailure::Budget:
        return "no way found within the budget";
    case SolveFailure::Cancelled:
        return "cancelled";
    case SolveFailure::UnknownStep:
        return std::string("unknown step '") + step + "'";
    case SolveFailure::UnknownPrefix:
        return std::string("unknown step '") + step + "' in the prefix";
    case SolveFailure::NoReplay:
        return "the way found does not replay";
    case SolveFailure::EngineStopped:
        return "the engine stopped";
    }
    return "";
}

SolveResult Solve(const LevelMap& map, const SolveOptions& options, const std::atomic<bool>* cancel,
                  const std::function<void(const SolveProgress&)>& progress) {
    SolveResult result;
    Context ctx;
    ctx.Options = &options;
    ctx.Cancel = cancel;
    ctx.Progress = &progress;
    auto fail = [&result](SolveFailure reason, char step = 0) {
        result.Found = false;
        result.Reason = reason;
        result.BadStep = step;
        result.Message = FailureText(reason, step);
    };
    try {
        auto start = std::make_unique<Game>();
        StartGame(*start, map);
        for (char c : options.Prefix)
            if (!PlayStep(*start, c)) {
                fail(SolveFailure::UnknownPrefix, c);
                return result;
            }
        for (char c : options.Actions + options.Known)
            if (!IsStep(c)) {
                fail(SolveFailure::UnknownStep, c);
                return result;
            }
        // Steps that could only use a forbidden mechanic are not tried.
        for (char c : options.Actions) {
            const bool shift = c == 'l' || c == 'r' || c == 'u' || c == 'd' || c == ',';
            const bool still = c == '.' || c == ',';
            if ((shift && (options.Forbid & Bit(Mechanic::Snap))) ||
                (still && (options.Forbid & Bit(Mechanic::Wait))))
                continue;
            ctx.Actions += c;
        }
        const Target goal{options.Goal, options.GoalA, options.GoalB, false};
        auto finish = [&](const std::string& path, bool shortest) {
            result.Found = true;
            result.Shortest = shortest && !ctx.Stopped;
            result.Steps = options.Prefix + path;
            // The miner leaves the cave in the step after he enters the exit.
            if (options.Goal == SolveGoal::Win) result.Steps += '.';
        };

        const long exhaustive =
            options.MaxNodes * std::clamp(options.ExhaustivePercent, 0, 100) / 100;
        const Outcome exact = Search(ctx, *start, goal, exhaustive);
        if (exact.Found) {
            finish(exact.Path, true);
        } else if (exact.Exhausted) {
            fail(SolveFailure::NoWay);
        } else if (ctx.Cancelled()) {
            fail(SolveFailure::Cancelled);
        } else {
            std::string steps = options.Known;
            bool have = !steps.empty() && CutAtGoal(*start, steps, goal, options.Forbid);
            ctx.Phase = "plan";
            const long rest = options.MaxNodes - ctx.Nodes;
            if (!have) have = Plan(ctx, *start, goal, rest / 3, steps);
            if (!have && !ctx.Cancelled()) {
                // Gem by gem went astray: one search for the whole way, which
                // may take the gems in any order.
                Target whole = goal;
                whole.Weighted = true;
                const Outcome o = Search(ctx, *start, whole, rest / 3, true);
                have = o.Found;
                steps = o.Path;
            }
            if (have) {
                ctx.Phase = "shorten";
                ctx.BestDepth = int(steps.size());
                if (options.Shorten)
                    Shorten(ctx, *start, goal, options.MaxNodes - ctx.Nodes, steps);
                finish(steps, false);
            } else {
                fail(ctx.Stopped ? SolveFailure::Cancelled : SolveFailure::Budget);
            }
        }
        if (result.Found) {
            const std::string path = result.Steps.substr(options.Prefix.size());
            bool replays = options.Goal == SolveGoal::Win ? Wins(map, result.Steps)
                                                          : Verify(*start, path, goal);
            if (options.Forbid) {
                auto game = std::make_unique<Game>(*start);
                for (char c : path) {
                    PlayStep(*game, c);
                    if (StepMechanics(*game) & options.Forbid) replays = false;
                }
            }
            if (!replays) fail(SolveFailure::NoReplay);
        }
    } catch (const std::exception& e) {
        fail(SolveFailure::EngineStopped);
        result.Message += std::string(": ") + e.what();
    }
    result.Cancelled = ctx.Stopped;
    result.Nodes = ctx.Nodes;
    return result;
}

NeedProof ProveNeeded(const LevelMap& map, MechanicSet forbid, long budget) {
    SolveOptions options;
    options.Actions = "LRUD.lrud";
    options.Forbid = forbid;
    options.MaxNodes = budget;
    options.ExhaustivePercent = 60;
    options.Shorten = false;
    const SolveResult result = Solve(map, options);
    NeedProof proof;
    proof.Nodes = result.Nodes;
    if (result.Found) {
        proof.Verdict = NeedVerdict::WinFound;
        proof.Steps = result.Steps;
    } else if (result.Reason == SolveFailure::NoWay) {
        proof.Verdict = NeedVerdict::Proven;
    } else if (result.Reason == SolveFailure::Budget) {
        proof.Verdict = NeedVerdict::Unproven;
    } else {
        proof.Message = result.Message;
    }
    return proof;
}

} // namespace rk
