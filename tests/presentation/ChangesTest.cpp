// Finding the changed parts of a frame: one rectangle per band of cell rows.
#include "Presentation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rk {
namespace {

// Screen coordinates of one pixel that the case alters in the current frame.
struct Pixel {
    int X;
    int Y;
};

// One named frame: the pixels altered, and the rectangles FindChanges must report, with Right and
// Bottom exclusive.
struct ChangeCase {
    const char* What;
    std::vector<Pixel> Changed;
    std::vector<Rect> Expected; // top to bottom
};

class Changes : public ::testing::TestWithParam<ChangeCase> {};

// Both bitmaps start identical, so only the listed pixels differ. FindChanges must also copy the
// current frame into the shown one, so a second call finds nothing.
TEST_P(Changes, FindsTheChangedSpanOfEachBandAndCatchesUp) {
    const ChangeCase& c = GetParam();
    auto now = std::make_unique<Bitmap>();
    auto shown = std::make_unique<Bitmap>();
    // Multiplying the index and shifting gives neighbouring pixels unlike colours, with alpha
    // forced opaque, so a change cannot match a neighbour by chance.
    for (std::size_t i = 0; i < now->Pixels.size(); ++i)
        now->Pixels[i] = shown->Pixels[i] =
            0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    // The XOR alters colour channels only. A pixel listed twice would flip back and count as
    // unchanged.
    for (const Pixel& p : c.Changed)
        now->Pixels[static_cast<std::size_t>(p.Y * ScreenWidth + p.X)] ^= 0x00102030u;
    ChangedRects found;
    // The assertion stops the test before the loop could read Bands past the reported count.
    ASSERT_EQ(FindChanges(*now, *shown, found), static_cast<int>(c.Expected.size())) << c.What;
    for (std::size_t i = 0; i < c.Expected.size(); ++i) {
        const Rect& r = found.Bands[i];
        const Rect& e = c.Expected[i];
        EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}),
                  (std::vector<int>{e.Left, e.Top, e.Right, e.Bottom}))
            << c.What << ", rectangle " << i;
    }
    EXPECT_TRUE(now->Pixels == shown->Pixels) << c.What << ": the shown copy caught up";
    EXPECT_EQ(FindChanges(*now, *shown, found), 0) << c.What << ": nothing changed since";
}

// Bands are 24 rows deep, and a span covers the whole band. Pixel (5, 30) lies in rows 24..47,
// giving {5, 24, 6, 48}. Pixel (10, 230) falls in the bottom band, rows 216..239.
INSTANTIATE_TEST_SUITE_P(
    Frames, Changes,
    ::testing::Values(
        ChangeCase{"nothing", {}, {}}, ChangeCase{"one pixel", {{5, 30}}, {{5, 24, 6, 48}}},
        ChangeCase{"the corners", {{0, 0}, {359, 239}}, {{0, 0, 1, 24}, {359, 216, 360, 240}}},
        // Rows of one band widen its span both ways, whichever comes first.
        ChangeCase{"a band's rows", {{200, 49}, {100, 71}, {300, 60}}, {{100, 48, 301, 72}}},
        ChangeCase{"a cell and the status line",
                   {{48, 96}, {71, 119}, {10, 230}},
                   {{48, 96, 72, 120}, {10, 216, 11, 240}}},
        ChangeCase{"the whole width", {{0, 120}, {359, 120}}, {{0, 120, 360, 144}}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
        // The What strings hold spaces, so test names use the index instead.
        return "Case" + std::to_string(info.index);
    });

// For each picture, transparent pixels (0) must match exactly. Every drawn greyed pixel must be an
// opaque grey between 110 and 220. More than 40 drawn pixels are required, so a blank picture
// fails.
TEST(ButtonPictures, GreyedKeepsTheShapeInLightGreys) {
    for (int i = 0; i < ButtonPictureCount; ++i) {
        ButtonPixels normal{}, greyed{};
        DrawButtonPicture(static_cast<ButtonPicture>(i), false, normal);
        DrawButtonPicture(static_cast<ButtonPicture>(i), true, greyed);
        int drawn = 0;
        for (std::size_t p = 0; p < normal.size(); ++p) {
            ASSERT_EQ(normal[p] == 0, greyed[p] == 0) << "picture " << i << " pixel " << p;
            if (normal[p] == 0) continue;
            ++drawn;
            // The blue channel is taken as the grey level. The next check requires red and green
            // to equal it.
            const std::uint32_t g = greyed[p] & 0xff;
            EXPECT_EQ(greyed[p], 0xff000000u | g << 16 | g << 8 | g);
            EXPECT_GE(g, 110u);
            EXPECT_LE(g, 220u);
        }
        EXPECT_GT(drawn, 40) << "picture " << i << " is drawn";
    }
}

} // namespace
} // namespace rk
