// The start of a level: a fresh world built from a loaded cave.
#include "EngineInternal.h"

namespace rk {

void BuildLevel(WorldState& w, const LevelMap& map, std::uint16_t gemsNeeded) {
    CheckRange(map.Width, 1, MaxWidth, "cave width out of range");
    CheckRange(map.Height, 1, MaxHeight, "cave height out of range");
    w.Width = map.Width;
    w.Height = map.Height;
    for (int col = 1; col <= w.Width; ++col)
        for (int row = 1; row <= w.Height; ++row)
            MoveAt(w, col, row) = Idle;

    // The free list runs PoolSize, PoolSize - 1, ..., 1: the first object gets
    // the highest number.
    for (int i = 1; i <= PoolSize; ++i)
        EntryAt(w, i).Next = static_cast<std::uint16_t>(i - 1);
    w.Pool.FreeHead = PoolSize;

    // Every row list, not only this cave's: a larger cave played before may
    // have left entries in rows that this cave's border now covers.
    for (RowLists& set : w.Lists)
        ClearRowLists(set, MaxHeight);

    w.GemsTaken = 0;
    w.PlayerPresent = 0;
    w.ExitPresent = 0;
    int gems = 0;

    // Boulders, gems and bombs plan their first move as in every step, in
    // reading order instead of list order; the falling list is filled in
    // that order too, each row's last object first.
    for (int r = 2; r <= w.Height - 1; ++r) {
        for (int c = 2; c <= w.Width - 1; ++c) {
            switch (CellAt(map, c, r)) {
            case Exit:
                w.ExitCol = static_cast<std::uint8_t>(c);
                w.ExitRow = static_cast<std::uint8_t>(r);
                w.ExitPresent = 1;
                break;
            case Gem:
                ++gems;
                InsertObject(w, w.Lists[FallingList], c, r);
                PlanRoundObject(w, map, c, r);
                break;
            case Boulder:
                InsertObject(w, w.Lists[FallingList], c, r);
                PlanRoundObject(w, map, c, r);
                break;
            case Bomb:
                InsertObject(w, w.Lists[FallingList], c, r);
                PlanBomb(w, map, c, r);
                break;
            case Player:
                w.PlayerCol = static_cast<std::uint8_t>(c);
                w.PlayerRow = static_cast<std::uint8_t>(r);
                MoveAt(w, c, r) = Active;
                w.PlayerPresent = 1;
                w.PlayerEnding = 0;
                break;
            case Monster:
                InsertObject(w, w.Lists[MonsterList], c, r);
                break;
            default:
                break;
            }
        }
    }

    w.GemsNeeded = gemsNeeded != 0 ? gemsNeeded : static_cast<std::uint16_t>(gems);
    if (w.ExitPresent && w.GemsTaken >= w.GemsNeeded) MoveAt(w, w.ExitCol, w.ExitRow) = Active;
    w.LevelWon = 0;
}

} // namespace rk
