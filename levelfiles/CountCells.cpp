// The count of a cave's things.
#include "LevelFiles.h"

namespace rk {

CaveCounts CountCells(const LevelMap& map) {
    CaveCounts n;
    // Only the Width x Height cells in use count; CellAt throws CheckError if either lies past the
    // 40 x 30 grid.
    for (int col = 1; col <= map.Width; ++col)
        for (int row = 1; row <= map.Height; ++row) {
            const CellCode c = CellAt(map, col, row);
            n.Gems += c == Gem;
            n.Boulders += c == Boulder;
            n.Bombs += c == Bomb;
            n.Monsters += c == Monster;
            n.Players += c == Player;
            n.Exits += c == Exit;
            // Any code outside 1 to 10 counts here, 0 included.
            n.BadCodes += !IsValidCellCode(c);
        }
    return n;
}

} // namespace rk
