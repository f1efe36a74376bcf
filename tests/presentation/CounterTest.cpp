// The gem counter: icon and up to four digits from the glyph block.
#include "Scene.h"

#include <memory>
#include <vector>

namespace rk::test {
namespace {

// Top-left corner of a 16 x 16 glyph on the sheet.
struct Pos {
    int X, Y;
};

// Glyph positions on the sheet: the icon, then the digits 0 to 9.
const Pos IconGlyph{144, 0};
// Indexed by digit. Glyphs run in three columns from x 144, 16 pixels apart. The icon takes the
// first slot, so 0 starts at 160.
const Pos DigitGlyph[10] = {{160, 0},  {176, 0},  {144, 16}, {160, 16}, {176, 16},
                            {144, 32}, {160, 32}, {176, 32}, {144, 48}, {160, 48}};

// Values above 9999 keep only their leading four digits. For example, 12345 shows 1 2 3 4, and
// 2147483647 shows 2 1 4 7.
TEST(Counter, ShowsTheIconAndTheLeadingFourDigits) {
    struct Case {
        int Value;
        std::vector<int> Digits;
    };
    const Case cases[] = {
        {7, {7}},
        {10, {1, 0}},
        {120, {1, 2, 0}},
        {9999, {9, 9, 9, 9}},
        {1000, {1, 0, 0, 0}},
        {12345, {1, 2, 3, 4}},
        {65535, {6, 5, 5, 3}},
        {100000, {1, 0, 0, 0}},
        {2147483647, {2, 1, 4, 7}},
    };
    auto s = std::make_unique<Scene>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        // Refilled for each case, so leftovers from a longer earlier value cannot pass for the
        // blank checked past the last digit.
        s->Screen.Pixels.fill(0xff123456u);
        DrawCounter(s->Screen, s->Sheet, 0, 224, c.Value);
        EXPECT_TRUE(Shows(s->Screen, 0, 224, s->Sheet, IconGlyph.X, IconGlyph.Y, 16, 16));
        // Digits start right after the 16-pixel icon and advance 16 pixels each.
        int x = 16;
        for (int d : c.Digits) {
            EXPECT_TRUE(
                Shows(s->Screen, x, 224, s->Sheet, DigitGlyph[d].X, DigitGlyph[d].Y, 16, 16))
                << "digit " << d << " at " << x;
            x += 16;
        }
        // Nothing beyond the last digit, nothing above the line.
        EXPECT_TRUE(Filled(s->Screen, x, 224, ScreenWidth - x, 16, 0xff123456u));
        EXPECT_TRUE(Filled(s->Screen, 0, 0, ScreenWidth, 224, 0xff123456u));
    }
}

// No icon either. The screen keeps the fill a new Scene starts with.
TEST(Counter, DrawsNothingAtZeroOrBelow) {
    auto s = std::make_unique<Scene>();
    for (int value : {0, -3, -65535}) {
        DrawCounter(s->Screen, s->Sheet, 0, 224, value);
        EXPECT_TRUE(Filled(s->Screen, 0, 0, ScreenWidth, ScreenHeight, 0xff123456u)) << value;
    }
}

TEST(Counter, DrawsWhereItIsTold) {
    auto s = std::make_unique<Scene>();
    // For 58, the 5 comes from (144, 32) and the 8 from (144, 48).
    DrawCounter(s->Screen, s->Sheet, 100, 40, 58);
    EXPECT_TRUE(Shows(s->Screen, 100, 40, s->Sheet, 144, 0, 16, 16));
    EXPECT_TRUE(Shows(s->Screen, 116, 40, s->Sheet, 144, 32, 16, 16));
    EXPECT_TRUE(Shows(s->Screen, 132, 40, s->Sheet, 144, 48, 16, 16));
    // Partly off the screen: clipped, not wrapped.
    s->Screen.Pixels.fill(0xff123456u);
    // At x 330, the 5 is cut off at the right edge and the 8 lies wholly off the screen. At y 232,
    // only 8 rows show.
    DrawCounter(s->Screen, s->Sheet, 330, 232, 58);
    EXPECT_TRUE(Shows(s->Screen, 330, 232, s->Sheet, 144, 0, 16, 16));
    EXPECT_TRUE(Shows(s->Screen, 346, 232, s->Sheet, 144, 32, 16, 16));
    // Nothing left of x 330 changes, so clipped pixels do not wrap onto the next row.
    EXPECT_TRUE(Filled(s->Screen, 0, 0, 330, 240, 0xff123456u));
}

} // namespace
} // namespace rk::test
