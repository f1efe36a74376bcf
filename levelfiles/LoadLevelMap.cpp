// The level loader: checks a level file whole and copies only a sound level.
#include "LevelFiles.h"

namespace rk {

namespace {

// Closes the reader after a read error without masking that error: the file
// is not left open behind a failed load.
void CloseAfterError() noexcept {
    try {
        CloseBuffered();
    } catch (const IoError&) {
    }
}

std::uint8_t ReadLevel(LevelMap& scratch) {
    if (AtEndOfFile()) return 2;
    const std::uint8_t width = ReadBufferedByte();
    if (AtEndOfFile()) return 2;
    const std::uint8_t height = ReadBufferedByte();
    if (width > MaxWidth || height > MaxHeight || width < 4 || height < 4) return 2;

    int x = 1;
    int y = 1;
    int players = 0;
    int exits = 0;
    std::uint8_t last = 0;
    while (!AtEndOfFile()) {
        const std::uint8_t c = ReadBufferedByte();
        CellAt(scratch, x, y) = static_cast<CellCode>(c); // refused below if not a cell code
        last = c;
        if (c == Player) ++players;
        if (c == Exit) ++exits;
        if (++x > width) {
            x = 1;
            ++y;
        }
        // A refused code ends the reading at once; so does the last cell.
        if (y > height || !IsValidCellCode(c)) break;
    }
    if (y <= height || !AtEndOfFile() || !IsValidCellCode(last) || players != 1 || exits != 1)
        return 2;
    scratch.Width = width;
    scratch.Height = height;
    return 0;
}

} // namespace

std::uint8_t LoadLevelMap(const char* name, LevelMap& map) {
    LevelMap scratch; // the real map is touched only by a sound level
    std::uint8_t result = 2;
    try {
        if (!OpenBuffered(name)) return 1;
        result = ReadLevel(scratch);
    } catch (...) {
        CloseAfterError();
        throw;
    }
    CloseBuffered();
    if (result == 0) map = scratch;
    return result;
}

} // namespace rk
