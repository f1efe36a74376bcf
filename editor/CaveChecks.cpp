// The editor's checks of a cave, run after every change.
#include "CaveChecks.h"

#include "CaveDocument.h"
#include "RKbase.h"
#include "Solver.h"

#include <memory>

namespace rk {

namespace {

// Both sides must lie between 4 and the maximum, inclusive.
bool SizeAccepted(const LevelMap& map) {
    return map.Width >= 4 && map.Width <= MaxWidth && map.Height >= 4 && map.Height <= MaxHeight;
}

bool IsObject(std::uint8_t c) {
    return c == Boulder || c == Gem || c == Bomb || c == Monster;
}

} // namespace

// Size within range, no unknown codes, and exactly one player and one exit.
bool LoaderWouldAccept(const LevelMap& map) {
    if (!SizeAccepted(map)) return false;
    const CaveCounts n = CountCells(map);
    return n.BadCodes == 0 && n.Players == 1 && n.Exits == 1;
}

// Counts only inner cells, so objects on the border are not counted; a 40 x 30 cave scans 38 x 28
// = 1064 cells.
int PooledObjects(const LevelMap& map) {
    int objects = 0;
    for (int col = 2; col <= map.Width - 1; ++col)
        for (int row = 2; row <= map.Height - 1; ++row)
            objects += IsObject(CellAt(map, col, row));
    return objects;
}

// Playable also needs the counted objects to fit in the pool.
bool CanPlay(const LevelMap& map) {
    return LoaderWouldAccept(map) && PooledObjects(map) <= PoolSize;
}

// Starts the level on a scratch world and returns the first cell, in reading order, that falls,
// rolls or blasts at once; returns false if the start fails or nothing moves, and then col and row
// are left unchanged.
bool FirstStartMove(const LevelMap& map, int& col, int& row) {
    auto world = std::make_unique<WorldState>();
    if (StartLevel(*world, map, 0) != StepResult::Done) return false;
    // Row by row, as a reader scans the cave.
    for (int r = 1; r <= map.Height; ++r)
        for (int c = 1; c <= map.Width; ++c) {
            const std::uint8_t move = MoveAt(*world, c, r);
            if (move == Fall || move == RollLeft || move == RollRight || move == Blast ||
                move == GemBlast) {
                col = c;
                row = r;
                return true;
            }
        }
    return false;
}

bool StepsWin(const LevelMap& map, const std::string& steps) {
    return CanPlay(map) && Wins(map, steps);
}

// Items come in a fixed order: size, bad code, player count, exit count, trailing data, open
// border, no gems, pool overflow, then the settling checks.
std::vector<CheckItem> CheckCave(const LevelMap& map, int trailing) {
    std::vector<CheckItem> items;
    const CaveCounts n = CountCells(map);
    if (!SizeAccepted(map))
        items.push_back({CheckKind::BadSize, true, 0, 0, map.Width, map.Height, {}});
    // One line for all cells of codes outside 1..10: the first, and how many.
    bool badShown = n.BadCodes == 0;
    // Runs only when bad codes exist, and stops at the first one found.
    for (int row = 1; row <= map.Height && !badShown; ++row)
        for (int col = 1; col <= map.Width && !badShown; ++col)
            if (const std::uint8_t c = CellAt(map, col, row); !IsValidCellCode(c)) {
                items.push_back({CheckKind::BadCode, true, col, row, c, n.BadCodes, {}});
                badShown = true;
            }
    if (n.Players != 1) items.push_back({CheckKind::PlayerCount, true, 0, 0, n.Players, 0, {}});
    if (n.Exits != 1) items.push_back({CheckKind::ExitCount, true, 0, 0, n.Exits, 0, {}});
    if (trailing > 0) items.push_back({CheckKind::TrailingData, true, 0, 0, trailing, 0, {}});

    // Reports only the first border cell in reading order that is not steel wall; the break leaves
    // the outer loop as well.
    for (int row = 1; row <= map.Height; ++row) {
        bool found = false;
        for (int col = 1; col <= map.Width && !found; ++col) {
            const bool border = col == 1 || row == 1 || col == map.Width || row == map.Height;
            if (border && CellAt(map, col, row) != SteelWall) {
                items.push_back({CheckKind::OpenBorder, false, col, row, 0, 0, {}});
                found = true;
            }
        }
        if (found) break;
    }
    if (n.Gems == 0) items.push_back({CheckKind::NoGems, false, 0, 0, 0, 0, {}});
    const int pooled = PooledObjects(map);
    if (pooled > PoolSize)
        items.push_back({CheckKind::PoolOverflow, false, 0, 0, pooled, PoolSize, {}});

    // The settling and still-death checks run the game, so they need a cave the loader accepts and
    // whose objects fit in the pool.
    if (CanPlay(map)) {
        // Settled means nothing moves in the first step of standing still.
        std::string what;
        if (!IsSettled(map, 1, what)) {
            int col = 0, row = 0;
            // The result is ignored, so the item shows 0,0 when no moving cell is found.
            FirstStartMove(map, col, row);
            items.push_back({CheckKind::NotSettled, false, col, row, 0, 0, what});
        }
        // A positive step is the still step, out of StillSteps, on which the player dies.
        if (const int step = StillDeathStep(map, StillSteps); step > 0)
            items.push_back({CheckKind::StillDeath, false, 0, 0, step, StillSteps, {}});
    }
    return items;
}

} // namespace rk
