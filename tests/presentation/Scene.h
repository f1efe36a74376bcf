// Test scenes for the drawing: caves from text, a tile sheet of unique images, pixel checks.
#pragma once

#include "Presentation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rk::test {

constexpr std::uint32_t Black = 0xff000000u;

// The test sheet: every pixel tells where on the sheet it lies, so each 24 x 24
// image and 16 x 16 glyph is unique and a copied pixel names its source. The
// empty image at (0, 0) is black, as in the real artwork, so moving images
// ORed over it keep their own pixels.
inline std::uint32_t SheetPixel(int x, int y) {
    if (x < 24 && y < 24) return Black;
    return Black | (static_cast<std::uint32_t>(y + 1) << 9) | static_cast<std::uint32_t>(x + 1);
}

// A title picture for the wipes, unique per pixel and unlike any sheet pixel.
inline std::uint32_t TitlePixel(int x, int y) {
    return SheetPixel(x, y) | 0x800000u;
}

inline void FillSheet(Bitmap& b) {
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            b.Pixels[y * ScreenWidth + x] = SheetPixel(x, y);
}

inline void FillTitle(Bitmap& b) {
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            b.Pixels[y * ScreenWidth + x] = TitlePixel(x, y);
}

inline std::uint32_t PixelAt(const Bitmap& b, int x, int y) {
    return b.Pixels[y * ScreenWidth + x];
}

// Where a pixel of the test sheet came from, for failure messages.
inline std::string Describe(std::uint32_t v) {
    char text[64];
    if (v == Black) return "black";
    const int x = static_cast<int>(v & 511u) - 1;
    const int y = static_cast<int>((v >> 9) & 255u) - 1;
    std::snprintf(text, sizeof text, "%s pixel (%d,%d) [%08x]", v & 0x800000u ? "title" : "sheet",
                  x, y, v);
    return text;
}

// True when the w x h square at (x, y) of the screen shows the rectangle at
// (sx, sy) of `from`, as far as the square lies on the screen.
inline testing::AssertionResult Shows(const Bitmap& screen, int x, int y, const Bitmap& from,
                                      int sx, int sy, int w = 24, int h = 24) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= ScreenWidth || py >= ScreenHeight) continue;
            const std::uint32_t want = PixelAt(from, sx + i, sy + j);
            const std::uint32_t got = PixelAt(screen, px, py);
            if (want != got)
                return testing::AssertionFailure()
                       << "screen (" << px << "," << py << ") holds " << Describe(got)
                       << ", expected " << Describe(want) << " of the image at (" << sx << "," << sy
                       << ")";
        }
    return testing::AssertionSuccess();
}

// True when every pixel of the w x h area at (x, y) (clipped) equals v.
inline testing::AssertionResult Filled(const Bitmap& screen, int x, int y, int w, int h,
                                       std::uint32_t v) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= ScreenWidth || py >= ScreenHeight) continue;
            if (PixelAt(screen, px, py) != v)
                return testing::AssertionFailure()
                       << "screen (" << px << "," << py << ") holds "
                       << Describe(PixelAt(screen, px, py)) << ", expected " << Describe(v);
        }
    return testing::AssertionSuccess();
}

// The cave alphabet, cells and moves.
inline CellCode CellFromText(char c) {
    switch (c) {
    case '_':
        return Empty;
    case '.':
        return Dirt;
    case '#':
        return SteelWall;
    case '=':
        return Wall;
    case 'E':
        return Exit;
    case 'O':
        return Boulder;
    case '*':
        return Gem;
    case 'B':
        return Bomb;
    case 'P':
        return Player;
    case 'M':
        return Monster;
    default:
        ADD_FAILURE() << "unknown cell character " << c;
        return {};
    }
}

inline MoveCode MoveFromText(char c) {
    switch (c) {
    case '.':
        return Idle;
    case 'A':
        return Active;
    case 'x':
        return Blast;
    case 'g':
        return GemBlast;
    case '/':
        return RollLeft;
    case 'f':
        return Fall;
    case '\\':
        return RollRight;
    case '<':
        return MoveLeft;
    case '>':
        return MoveRight;
    case '^':
        return MoveUp;
    case 'v':
        return MoveDown;
    case 'r':
        return Reserved;
    case 'c':
        return Clearing;
    default:
        ADD_FAILURE() << "unknown move character " << c;
        return {};
    }
}

// Everything one frame is drawn from and into. Large: keep it off the stack.
struct Scene {
    LevelMap Map;
    WorldState World;
    Bitmap Sheet;
    Bitmap Screen;

    Scene() {
        FillSheet(Sheet);
        Screen.Pixels.fill(0xff123456u);
        World.Moves.fill(Idle);
    }

    DrawTarget Target() { return DrawTarget{Screen, Sheet, Map, World}; }

    // A w x h cave filled with `code`, every move Idle, no player.
    void Fill(int w, int h, CellCode code) {
        Map.Width = World.Width = static_cast<std::uint8_t>(w);
        Map.Height = World.Height = static_cast<std::uint8_t>(h);
        for (int col = 1; col <= w; ++col)
            for (int row = 1; row <= h; ++row)
                CellAt(Map, col, row) = code;
    }

    void Set(int col, int row, CellCode code, MoveCode move = Idle) {
        CellAt(Map, col, row) = code;
        MoveAt(World, col, row) = move;
        if (code == Player) PlacePlayer(col, row);
    }

    void PlacePlayer(int col, int row) {
        World.PlayerCol = static_cast<std::uint8_t>(col);
        World.PlayerRow = static_cast<std::uint8_t>(row);
        World.PlayerPresent = 1;
    }

    // Writes the lines of cave text with their top-left cell at (col, row);
    // `moves`, when given, has the same shape in the move alphabet.
    void Put(int col, int row, std::initializer_list<std::string_view> cells,
             std::initializer_list<std::string_view> moves = {}) {
        int r = row;
        for (std::string_view line : cells) {
            for (std::size_t i = 0; i < line.size(); ++i)
                Set(col + static_cast<int>(i), r, CellFromText(line[i]));
            ++r;
        }
        r = row;
        for (std::string_view line : moves) {
            for (std::size_t i = 0; i < line.size(); ++i)
                MoveAt(World, col + static_cast<int>(i), r) = MoveFromText(line[i]);
            ++r;
        }
    }
};

} // namespace rk::test
