// rokkadu-solve: searches a level source for a step string that reaches a goal,
// so level solutions can be found and proven with the game's own engine.
//
//   rokkadu-solve SOURCE [--prefix STEPS] [--goal won|gems:N|at:C,R|crush]
//                 [--actions CHARS] [--max NODES] [--greedy]
//
// Plays STEPS first, then searches best first over the steps in CHARS
// (default "LRUD.") for a short continuation that reaches the goal (default:
// the level won; crush: no monster left) without losing the player or the exit; with --greedy it
// takes the gems one at a time on the way. Prints the
// whole step string, prefix included. States are told apart by the cave, the
// move grid, the counters and the order of the object lists, so the search
// never visits one state twice.
#include "CaveText.h"
#include "LevelSource.h"
#include "TextFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

struct Game {
    rk::LevelMap Map;
    rk::WorldState World;
};

struct Goal {
    enum Kind { Won, Gems, At, Crush } What = Won;
    int A = 0, B = 0;
};

void Step(Game& g, char c) {
    std::vector<rk::StepInput> in;
    std::string error;
    rk::ParseSteps(std::string(1, c), in, error);
    for (const rk::StepInput& s : in) {
        rk::CommitStep(g.World, g.Map);
        rk::PlanStep(g.World, g.Map, s.Command, s.Snap);
    }
}

std::uint64_t Hash(const Game& g) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    const auto& w = g.World;
    for (int col = 1; col <= w.Width; ++col)
        for (int row = 1; row <= w.Height; ++row) {
            mix(rk::CellAt(g.Map, col, row));
            mix(rk::MoveAt(w, col, row));
        }
    mix(w.GemsTaken);
    mix(w.PlayerCol * 64 + w.PlayerRow);
    mix(w.Snap);
    for (int set = 0; set < 2; ++set)
        for (int row = 2; row < w.Height; ++row) {
            mix(1000 + row);
            for (int e = w.Lists[set].Heads[row]; e != 0; e = w.Pool.Entries[e].Next)
                mix(w.Pool.Entries[e].Col);
        }
    return h;
}

// True when the player is gone or doomed, or the exit is gone.
bool Lost(const Game& g) {
    const auto& w = g.World;
    if (!w.PlayerPresent || !w.ExitPresent) return true;
    if (w.LevelWon) return false;
    const std::uint8_t m = rk::MoveAt(w, w.PlayerCol, w.PlayerRow);
    return w.PlayerEnding || m == rk::Blast || m == rk::GemBlast;
}

bool Reached(const Game& g, const Goal& goal) {
    const auto& w = g.World;
    switch (goal.What) {
    case Goal::Won:
        return w.LevelWon != 0;
    case Goal::Gems:
        return w.GemsTaken >= goal.A;
    case Goal::At:
        // Standing there with nothing planned, so the next step starts from there.
        return w.PlayerCol == goal.A && w.PlayerRow == goal.B &&
               rk::MoveAt(w, w.PlayerCol, w.PlayerRow) == rk::Idle;
    case Goal::Crush:
        for (int col = 2; col < w.Width; ++col)
            for (int row = 2; row < w.Height; ++row)
                if (rk::CellAt(g.Map, col, row) == rk::Monster) return false;
        return true;
    }
    return false;
}

struct Node {
    int Parent;
    char Action;
};

std::string PathOf(const std::vector<Node>& nodes, int n) {
    std::string path;
    for (; n > 0; n = nodes[n].Parent)
        path.insert(path.begin(), nodes[n].Action);
    return path;
}

// How far the player is from the goal, in steps on an open floor: the search
// looks at the closest states first.
int Distance(const Game& g, const Goal& goal) {
    const auto& w = g.World;
    auto manhattan = [&w](int c, int r) {
        return std::abs(w.PlayerCol - c) + std::abs(w.PlayerRow - r);
    };
    switch (goal.What) {
    case Goal::At:
        return manhattan(goal.A, goal.B);
    case Goal::Crush:
        return 0;
    case Goal::Won:
        return manhattan(w.ExitCol, w.ExitRow);
    case Goal::Gems: {
        int best = 99;
        for (int col = 2; col < w.Width; ++col)
            for (int row = 2; row < w.Height; ++row)
                if (rk::CellAt(g.Map, col, row) == rk::Gem)
                    best = std::min(best, manhattan(col, row));
        return best;
    }
    }
    return 0;
}

// True when the player outlives a few idle steps: a goal reached right under
// a falling boulder or beside a monster is no goal.
bool Safe(const Game& g) {
    auto probe = std::make_unique<Game>(g);
    for (int k = 0; k < 8; ++k) {
        if (probe->World.LevelWon) return true;
        Step(*probe, '.');
        if (Lost(*probe)) return false;
    }
    return true;
}

// A short continuation from `start` that reaches `goal` and leaves the player
// safe: best first, by steps taken plus twice the distance still to go.
bool Search(const Game& start, const Goal& goal, const std::string& actions, long maxNodes,
            std::string& found) {
    std::vector<Node> nodes{{-1, 0}};
    std::unordered_set<std::uint64_t> seen{Hash(start)};
    using Entry = std::pair<int, int>; // (priority, node), smallest priority first
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    open.push({0, 0});
    auto game = std::make_unique<Game>();
    auto next = std::make_unique<Game>();
    while (!open.empty() && long(nodes.size()) < maxNodes) {
        const int n = open.top().second;
        open.pop();
        *game = start;
        const std::string path = PathOf(nodes, n);
        for (char c : path)
            Step(*game, c);
        for (char a : actions) {
            *next = *game;
            Step(*next, a);
            if (Lost(*next)) continue;
            if (Reached(*next, goal) && Safe(*next)) {
                found = path + a;
                return true;
            }
            if (!seen.insert(Hash(*next)).second) continue;
            nodes.push_back({n, a});
            open.push({int(path.size()) + 1 + 2 * Distance(*next, goal), int(nodes.size()) - 1});
        }
    }
    std::cerr << "no way found in " << nodes.size() << " states\n" << rk::FormatCells(start.Map);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: rokkadu-solve SOURCE [--prefix STEPS] [--goal won|gems:N|at:C,R] "
                     "[--actions CHARS] [--max NODES]\n";
        return 2;
    }
    std::string prefix, actions = "LRUD.";
    Goal goal;
    long maxNodes = 2000000;
    bool greedy = false;
    for (int i = 2; i < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--greedy") {
            greedy = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) break;
        const std::string val = argv[i + 1];
        if (opt == "--prefix")
            prefix = val;
        else if (opt == "--actions")
            actions = val;
        else if (opt == "--max")
            maxNodes = std::stol(val);
        else if (opt == "--goal") {
            if (val.rfind("gems:", 0) == 0)
                goal = {Goal::Gems, std::stoi(val.substr(5)), 0};
            else if (val == "crush")
                goal = {Goal::Crush, 0, 0};
            else if (val.rfind("at:", 0) == 0)
                goal = {Goal::At, std::stoi(val.substr(3)),
                        std::stoi(val.substr(val.find(',') + 1))};
        }
    }
    const std::string text = rk::ReadWholeFile(argv[1]);
    rk::LevelSource source;
    std::string error;
    auto start = std::make_unique<Game>();
    if (!rk::ParseLevelSource(text + "\nsolution:\n.\n", source, error) ||
        !rk::ParseCave(source.Cave, start->Map, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    rk::StartLevel(start->World, start->Map, 0);
    for (char c : prefix)
        Step(*start, c);

    // With --greedy the level is won one gem at a time: the shortest way to
    // the next gem, then the next, and at last to the exit.
    std::string steps = prefix;
    for (;;) {
        Goal now = goal;
        if (greedy && start->World.GemsTaken < start->World.GemsNeeded)
            now = {Goal::Gems, start->World.GemsTaken + 1, 0};
        std::string found;
        if (!Search(*start, now, actions, maxNodes, found)) return 1;
        for (char c : found)
            Step(*start, c);
        steps += found;
        if (now.What == goal.What && now.A == goal.A) break;
    }
    if (goal.What == Goal::Won) steps += '.';
    std::cout << steps << "\n";
    std::cerr << steps.size() << " steps\n" << rk::FormatCells(start->Map);
    return 0;
}
