// The counter's glyphs: the digits and the icon.
#include "ArtworkParts.h"

#include "Artwork.h"
#include "CaveText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace rk::art {

namespace {

// The digits 0 to 9 in a 5 x 7 pixel font, drawn twice as large.
constexpr std::array<std::array<std::string_view, 7>, 10> DigitFont{{
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "..##.", ".#...", "#....", "#####"},
    {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
}};

} // namespace

// A digit in gold with a dark outline on black, 16 x 16.
Canvas DrawDigit(int d) {
    Canvas c(16, 16);
    auto on = [d](int x, int y) {
        // (x, y) in the 10 x 14 doubled glyph placed at (3, 1).
        const int gx = (x - 3), gy = (y - 1);
        if (gx < 0 || gy < 0 || gx >= 10 || gy >= 14) return false;
        return DigitFont[d][gy / 2][gx / 2] == '#';
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (on(x, y)) {
                c.Set(x, y, Mix(Gold, GoldDark, (y - 1) / 14.f));
                if (!on(x, y - 1)) c.Set(x, y, Mix(White, Gold, 0.3f));
            } else if (on(x - 1, y - 1)) {
                c.Set(x, y, Hex(0x3a2008));
            }
        }
    return c;
}

// The counter's icon: a small gem.
Canvas DrawCounterIcon() {
    Canvas c(16, 16);
    DrawGemAt(c, 0.5f, 0.5f, 0.63f, 0.f);
    c.Set(5, 4, White);
    return c;
}

} // namespace rk::art
