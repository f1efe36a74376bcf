// The cave being edited: counts, new caves and resizing.
#include "CaveDocument.h"

namespace rk {

namespace {

// Walks every cell and tests only those on the outer ring; in a cave one cell wide or high every
// cell is on that ring, so all of them must be steel wall.
bool BorderClosed(const LevelMap& map) {
    for (int col = 1; col <= map.Width; ++col)
        for (int row = 1; row <= map.Height; ++row) {
            const bool border = col == 1 || row == 1 || col == map.Width || row == map.Height;
            if (border && CellAt(map, col, row) != SteelWall) return false;
        }
    return true;
}

} // namespace

// Sizes are compared first, so the cell loops only read cells inside both caves; anything stored
// beyond Width or Height is never looked at.
bool SameCave(const LevelMap& a, const LevelMap& b) {
    if (a.Width != b.Width || a.Height != b.Height) return false;
    for (int col = 1; col <= a.Width; ++col)
        for (int row = 1; row <= a.Height; ++row)
            if (CellAt(a, col, row) != CellAt(b, col, row)) return false;
    return true;
}

bool operator==(const CaveDocument& a, const CaveDocument& b) {
    return SameCave(a.Map, b.Map) && a.Title == b.Title && a.Notes == b.Notes &&
           a.Solution == b.Solution;
}

LevelMap ResizedCave(const LevelMap& map, int width, int height, bool closeBorder) {
    CheckRange(width, 1, MaxWidth, "cave width out of range");
    CheckRange(height, 1, MaxHeight, "cave height out of range");
    // Decided on the old map before any cell is copied, and only when a closed border is asked
    // for; a cave whose ring has a gap keeps its old edge cells as they are.
    const bool wasClosed = closeBorder && BorderClosed(map);
    LevelMap out;
    out.Width = static_cast<std::uint8_t>(width);
    out.Height = static_cast<std::uint8_t>(height);
    for (int col = 1; col <= width; ++col)
        for (int row = 1; row <= height; ++row) {
            CellCode c = Dirt;
            if (col <= map.Width && row <= map.Height) {
                c = CellAt(map, col, row);
                // The old right and bottom edges, now inside, open up.
                const bool oldEdge = col == map.Width || row == map.Height;
                // Example: a closed 5 x 4 cave grown to 7 x 4. The steel of old column 5 becomes
                // dirt, columns 6 and 7 start as dirt, and the border step below makes column 7
                // and rows 1 and 4 steel again.
                if (wasClosed && oldEdge && c == SteelWall) c = Dirt;
            }
            if (closeBorder && (col == 1 || row == 1 || col == width || row == height))
                c = SteelWall;
            CellAt(out, col, row) = c;
        }
    return out;
}

// Starts from a 1 x 1 steel cave so the resize lays the border. The player needs at least 3 x 3 to
// stand inside it, and the exit at least 4 x 4, because in a 3 x 3 cave (width-1, height-1) is (2,
// 2), the player's cell.
LevelMap NewCave(int width, int height) {
    LevelMap map;
    map.Width = 1;
    map.Height = 1;
    CellAt(map, 1, 1) = SteelWall;
    map = ResizedCave(map, width, height, true);
    if (width >= 3 && height >= 3) CellAt(map, 2, 2) = Player;
    if (width >= 4 && height >= 4) CellAt(map, width - 1, height - 1) = Exit;
    return map;
}

} // namespace rk
