// The whole-world consistency check run by debug builds and the soak test.
#include "RKbase.h"

namespace rk {

namespace {

// Which cell codes an entry of list set `set` may stand on. Any set other than the falling and
// monster lists (the blast list, in CheckWorld's loop) takes a bomb or a monster.
bool ListHolds(int set, CellCode code) {
    switch (set) {
    case FallingList:
        return code == Boulder || code == Gem || code == Bomb;
    case MonsterList:
        return code == Monster;
    default:
        return code == Bomb || code == Monster; // a queued centre is what went off
    }
}

// Throws CheckError with the given text, so the first broken rule ends the whole check.
void Require(bool condition, const char* what) {
    if (!condition) throw CheckError(what);
}

} // namespace

void CheckWorld(const WorldState& w, const LevelMap& map) {
    Require(w.Width == map.Width && w.Height == map.Height, "world and cave differ in size");
    // Indexed by entry number; slot 0 stays unused because 0 ends every list.
    std::array<std::uint8_t, PoolSize + 1> seen{};           // times each entry was met
    std::array<std::uint8_t, MaxWidth * MaxHeight> listed{}; // entries standing for each cell

    int walked = 0;
    for (std::uint16_t e = w.Pool.FreeHead; e != 0; e = EntryAt(w, e).Next) {
        // The walk is capped at PoolSize steps, so a cycle in the free list fails instead of
        // looping forever.
        Require(++walked <= PoolSize, "free list runs in a circle");
        Require(seen[e]++ == 0, "pool entry free twice");
    }

    for (int set = 0; set < 3; ++set) {
        const RowLists& lists = w.Lists[set];
        for (int row = FirstListRow; row <= LastListRow; ++row) {
            const std::uint16_t head = HeadAt(lists, row);
            Require((head == 0) == (TailAt(lists, row) == 0), "row head and tail disagree");
            if (head == 0) continue;
            Require(row <= w.Height - 1, "objects listed in a row outside the cave");
            std::uint16_t last = 0;
            for (std::uint16_t e = head; e != 0; e = EntryAt(w, e).Next) {
                // The same counts serve the free list and all three sets, so an entry that is both
                // free and listed, or listed twice, fails here.
                Require(seen[e]++ == 0, "pool entry in two places");
                const int col = EntryAt(w, e).Col;
                Require(IsInterior(w, col, row), "listed object outside the interior");
                Require(ListHolds(set, CellAt(map, col, row)), "listed cell holds no such object");
                // Counts span all three sets, so a cell listed in both the falling and the blast
                // list fails.
                Require(listed[GridIndex(col, row)]++ == 0, "two entries for one cell");
                last = e;
            }
            Require(TailAt(lists, row) == last, "row tail is not the last entry");
        }
    }
    // Each entry must have been met exactly once. A count of 0 means it is on neither the free
    // list nor any row list.
    for (int e = 1; e <= PoolSize; ++e)
        Require(seen[e] == 1, "pool entry lost");

    // Every object of the interior that no blast has claimed is on its list.
    for (int col = 2; col <= w.Width - 1; ++col) {
        for (int row = 2; row <= w.Height - 1; ++row) {
            const CellCode code = CellAt(map, col, row);
            const MoveCode move = MoveAt(w, col, row);
            const bool object = code == Boulder || code == Gem || code == Bomb || code == Monster;
            if (object && move != Blast && move != GemBlast)
                Require(listed[GridIndex(col, row)] == 1, "object missing from its list");
        }
    }
}

} // namespace rk
