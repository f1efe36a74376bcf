// The bitmap's rectangle copy: plain and OR, clipping on every side, copies within one bitmap.
#include "Scene.h"

#include <algorithm>
#include <memory>

namespace rk::test {
namespace {

struct CopyRectTest : testing::Test {
    std::unique_ptr<Scene> S = std::make_unique<Scene>();

    // The title picture, untouched, to compare a shifted copy with.
    const Bitmap* Original() {
        if (!Title) {
            Title = std::make_unique<Bitmap>();
            FillTitle(*Title);
        }
        return Title.get();
    }
    std::unique_ptr<Bitmap> Title;
};

TEST_F(CopyRectTest, PlainCopyPlacesTheSourceAndTouchesNothingElse) {
    CopyRect(S->Screen, 100, 50, S->Sheet, TileRect(48, 72), CopyMode::Plain);
    EXPECT_TRUE(Shows(S->Screen, 100, 50, S->Sheet, 48, 72));
    EXPECT_EQ(PixelAt(S->Screen, 99, 50), 0xff123456u);
    EXPECT_EQ(PixelAt(S->Screen, 124, 50), 0xff123456u);
    EXPECT_EQ(PixelAt(S->Screen, 100, 49), 0xff123456u);
    EXPECT_EQ(PixelAt(S->Screen, 100, 74), 0xff123456u);
}

TEST_F(CopyRectTest, OrCombinesSourceWithDestination) {
    S->Screen.Pixels.fill(0xff00000fu);
    CopyRect(S->Screen, 10, 10, S->Sheet, GlyphRect(160, 16), CopyMode::Or);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(PixelAt(S->Screen, 10 + i, 10 + j), SheetPixel(160 + i, 16 + j) | 0xfu);
    EXPECT_EQ(PixelAt(S->Screen, 26, 10), 0xff00000fu);
}

// Each case puts a 24 x 24 image partly or wholly off the screen.
TEST_F(CopyRectTest, ClipsToTheScreenOnEverySide) {
    struct Case {
        int X, Y;
    };
    for (Case c :
         {Case{-6, 30}, Case{350, 30}, Case{30, -18}, Case{30, 230}, Case{-23, -23}, Case{359, 239},
          Case{360, 30}, Case{30, 240}, Case{-24, 30}, Case{30, -24}, Case{-1000, 5000}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.X << "," << c.Y);
        S->Screen.Pixels.fill(0xff123456u);
        CopyRect(S->Screen, c.X, c.Y, S->Sheet, TileRect(96, 168), CopyMode::Plain);
        EXPECT_TRUE(Shows(S->Screen, c.X, c.Y, S->Sheet, 96, 168));
        // Count what changed: exactly the visible part of the square.
        int changed = 0;
        for (std::uint32_t p : S->Screen.Pixels)
            changed += p != 0xff123456u;
        const int w = std::max(0, std::min(c.X + 24, ScreenWidth) - std::max(c.X, 0));
        const int h = std::max(0, std::min(c.Y + 24, ScreenHeight) - std::max(c.Y, 0));
        EXPECT_EQ(changed, w * h);
    }
}

TEST_F(CopyRectTest, ClipsToTheSourceBitmap) {
    // A rectangle reaching past the sheet's right and bottom edges copies
    // only what the sheet holds.
    CopyRect(S->Screen, 0, 0, S->Sheet, Rect{350, 230, 370, 250}, CopyMode::Plain);
    EXPECT_TRUE(Shows(S->Screen, 0, 0, S->Sheet, 350, 230, 10, 10));
    EXPECT_TRUE(Filled(S->Screen, 10, 0, 10, 20, 0xff123456u));
    EXPECT_TRUE(Filled(S->Screen, 0, 10, 20, 10, 0xff123456u));

    // Reaching past its left and top edges moves the copied part along.
    CopyRect(S->Screen, 100, 100, S->Sheet, Rect{-4, -6, 20, 18}, CopyMode::Plain);
    EXPECT_TRUE(Shows(S->Screen, 104, 106, S->Sheet, 0, 0, 20, 18));
    EXPECT_TRUE(Filled(S->Screen, 100, 100, 4, 24, 0xff123456u));
    EXPECT_TRUE(Filled(S->Screen, 100, 100, 24, 6, 0xff123456u));

    // Empty and inverted rectangles copy nothing.
    S->Screen.Pixels.fill(0xff123456u);
    CopyRect(S->Screen, 0, 0, S->Sheet, Rect{30, 30, 30, 60}, CopyMode::Plain);
    CopyRect(S->Screen, 0, 0, S->Sheet, Rect{60, 60, 30, 30}, CopyMode::Or);
    CopyRect(S->Screen, 0, 0, S->Sheet, Rect{400, 0, 500, 24}, CopyMode::Plain);
    EXPECT_TRUE(Filled(S->Screen, 0, 0, ScreenWidth, ScreenHeight, 0xff123456u));
}

// The wipes shift squares along a row of the screen itself; overlapping
// copies within one bitmap must read every pixel before it is overwritten.
TEST_F(CopyRectTest, OverlappingCopiesWithinOneBitmap) {
    FillTitle(S->Screen);
    CopyRect(S->Screen, 24, 48, S->Screen, Rect{0, 48, 336, 72}, CopyMode::Plain);
    for (int x = 24; x < ScreenWidth; ++x)
        ASSERT_EQ(PixelAt(S->Screen, x, 60), TitlePixel(x - 24, 60)) << x;

    FillTitle(S->Screen);
    CopyRect(S->Screen, 0, 48, S->Screen, Rect{24, 48, 360, 72}, CopyMode::Plain);
    for (int x = 0; x < 336; ++x)
        ASSERT_EQ(PixelAt(S->Screen, x, 50), TitlePixel(x + 24, 50)) << x;

    // Down and to the right by a few pixels, ORed.
    FillTitle(S->Screen);
    CopyRect(S->Screen, 13, 17, S->Screen, Rect{10, 10, 60, 60}, CopyMode::Or);
    for (int y = 17; y < 67; ++y)
        for (int x = 13; x < 63; ++x)
            ASSERT_EQ(PixelAt(S->Screen, x, y), TitlePixel(x, y) | TitlePixel(x - 3, y - 7));

    // A single cell's square moved down within the screen by less than its height.
    FillTitle(S->Screen);
    CopyRect(S->Screen, 48, 31, S->Screen, TileRect(48, 24), CopyMode::Plain);
    EXPECT_TRUE(Shows(S->Screen, 48, 31, *Original(), 48, 24));

    // Up and to the left.
    FillTitle(S->Screen);
    CopyRect(S->Screen, 5, 3, S->Screen, Rect{10, 10, 60, 60}, CopyMode::Or);
    for (int y = 3; y < 53; ++y)
        for (int x = 5; x < 55; ++x)
            ASSERT_EQ(PixelAt(S->Screen, x, y), TitlePixel(x, y) | TitlePixel(x + 5, y + 7));

    // Along the same rows, ORed: every pixel takes in its neighbour's value
    // from before the copy, never one the copy has already ORed.
    FillTitle(S->Screen);
    CopyRect(S->Screen, 13, 40, S->Screen, Rect{10, 40, 200, 64}, CopyMode::Or);
    for (int y = 40; y < 64; ++y)
        for (int x = 13; x < 203; ++x)
            ASSERT_EQ(PixelAt(S->Screen, x, y), TitlePixel(x, y) | TitlePixel(x - 3, y)) << x;
    FillTitle(S->Screen);
    CopyRect(S->Screen, 7, 40, S->Screen, Rect{10, 40, 200, 64}, CopyMode::Or);
    for (int y = 40; y < 64; ++y)
        for (int x = 7; x < 197; ++x)
            ASSERT_EQ(PixelAt(S->Screen, x, y), TitlePixel(x, y) | TitlePixel(x + 3, y)) << x;
}

} // namespace
} // namespace rk::test
