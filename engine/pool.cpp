// The object pool and its row lists: taking, linking and freeing entries.
#include "EngineInternal.h"

#include <algorithm>

namespace rk {

namespace {

// Takes the top entry of the free list for an object in column col.
std::uint16_t TakeEntry(WorldState& w, int col) {
    // An empty free list throws PoolExhausted, which Step and StartLevel turn into
    // StepResult::PoolFull.
    if (w.Pool.FreeHead == 0) throw PoolExhausted{};
    CheckRange(col, 1, MaxWidth, "object column out of range");
    const std::uint16_t e = w.Pool.FreeHead;
    PoolEntry& entry = EntryAt(w, e);
    w.Pool.FreeHead = entry.Next;
    entry.Col = static_cast<std::uint8_t>(col);
    entry.Next = 0;
    return e;
}

} // namespace

void InsertObject(WorldState& w, RowLists& set, int col, int row) {
    std::uint16_t& head = HeadAt(set, row); // checks the row before an entry is taken
    const std::uint16_t e = TakeEntry(w, col);
    // The entry goes to the front of the row. The tail is set only when the row was empty, so then
    // head and tail both name the one entry.
    EntryAt(w, e).Next = head;
    head = e;
    if (TailAt(set, row) == 0) TailAt(set, row) = e;
}

void AppendObject(WorldState& w, RowLists& set, int col, int row) {
    std::uint16_t& tail = TailAt(set, row);
    const std::uint16_t e = TakeEntry(w, col);
    if (tail == 0)
        HeadAt(set, row) = e;
    else
        EntryAt(w, tail).Next = e;
    tail = e;
}

void ClearRowLists(RowLists& set, int height) {
    for (int row = FirstListRow; row <= height - 1; ++row) {
        HeadAt(set, row) = 0;
        TailAt(set, row) = 0;
    }
}

void UnlinkObject(WorldState& w, const ListWalk& walk) {
    PoolEntry& current = EntryAt(w, walk.Current);
    // The freed entry becomes the top of the free list, so the next TakeEntry hands it back. This
    // overwrites current.Next, so the splice below must use walk.Next.
    current.Next = w.Pool.FreeHead;
    w.Pool.FreeHead = walk.Current;
    if (walk.Prev == 0)
        HeadAt(*walk.Set, walk.Row) = walk.Next;
    else
        EntryAt(w, walk.Prev).Next = walk.Next;
    // Removing the last entry makes its predecessor the tail, or 0 when the row is now empty.
    if (walk.Next == 0) TailAt(*walk.Set, walk.Row) = walk.Prev;
}

ListWalk WalkRow(const WorldState& w, RowLists& set, int row) {
    ListWalk walk{&set, row, HeadAt(set, row), 0, 0};
    // Next is read ahead so the current entry can be unlinked without losing its successor.
    if (walk.Current != 0) walk.Next = EntryAt(w, walk.Current).Next;
    return walk;
}

void Advance(const WorldState& w, ListWalk& walk) {
    walk.Prev = walk.Current;
    walk.Current = walk.Next;
    walk.Next = walk.Current != 0 ? EntryAt(w, walk.Current).Next : 0;
}

void UnlinkAndAdvance(WorldState& w, ListWalk& walk) {
    UnlinkObject(w, walk);
    walk.Current = walk.Next;
    walk.Next = walk.Current != 0 ? EntryAt(w, walk.Current).Next : 0;
}

void DropObjectsInRect(WorldState& w, RowLists& set, int c1, int r1, int c2, int r2,
                       MoveCode keep) {
    // Clamping keeps the rectangle on list rows and non-border columns: a blast centred in column
    // 2 gives c1 = 1, clamped to 2.
    c1 = std::clamp(c1, 2, MaxWidth - 1);
    c2 = std::clamp(c2, 2, MaxWidth - 1);
    r1 = std::clamp(r1, FirstListRow, LastListRow);
    r2 = std::clamp(r2, FirstListRow, LastListRow);
    for (int r = r1; r <= r2; ++r) {
        ListWalk walk = WalkRow(w, set, r);
        while (walk.Current != 0) {
            const int col = EntryAt(w, walk.Current).Col;
            // Entries outside the columns, or whose cell's move equals keep, stay; the rest are
            // unlinked and their entries freed.
            if (col < c1 || col > c2 || MoveAt(w, col, r) == keep)
                Advance(w, walk);
            else
                UnlinkAndAdvance(w, walk);
        }
    }
}

void MergeRowLists(WorldState& w, RowLists& live, RowLists& pending) {
    for (int row = 2; row <= w.Height - 1; ++row) {
        // Pending rows go after live rows: live A→B with pending C→D gives B.Next = C and tail D.
        // Pending is then emptied for reuse.
        if (TailAt(live, row) == 0)
            HeadAt(live, row) = HeadAt(pending, row);
        else
            EntryAt(w, TailAt(live, row)).Next = HeadAt(pending, row);
        if (TailAt(pending, row) != 0) TailAt(live, row) = TailAt(pending, row);
        HeadAt(pending, row) = 0;
        TailAt(pending, row) = 0;
    }
}

} // namespace rk
