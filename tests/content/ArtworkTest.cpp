// Tests of the artwork: the committed bitmaps are the generator's output, and
// the tile sheet holds its images exactly where the drawing looks for them.
#include "Artwork.h"
#include "Bmp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rk::Picture;

constexpr std::uint32_t BlackPixel = 0xff000000u;

struct Slot {
    int X, Y, Size;
};

// Every image the game draws from the sheet: the cell images on the 24-pixel
// grid, row by row, then the counter icon and the ten digits.
std::vector<Slot> UsedSlots() {
    std::vector<Slot> slots;
    const int lastColumn[] = {96, 96, 120, 120, 96, 168, 168, 168}; // per row y = 0, 24, .. 168
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x <= lastColumn[row]; x += 24)
            slots.push_back({x, row * 24, 24});
    for (int k = 0; k < 11; ++k)
        slots.push_back({144 + 16 * (k % 3), 16 * (k / 3), 16});
    return slots;
}

// Images that are drawn moving, ORed over what lies beneath: player, monster,
// boulder, gem and bomb frames.
std::vector<Slot> MovingSlots() {
    std::vector<Slot> slots;
    for (int x = 0; x <= 120; x += 24)
        slots.push_back({x, 48, 24});
    for (int x = 0; x <= 72; x += 24)
        slots.push_back({x, 72, 24});
    for (int x = 0; x <= 96; x += 24)
        slots.push_back({x, 96, 24});
    for (int y : {120, 144, 168})
        for (int x = 0; x <= 168; x += 24)
            slots.push_back({x, y, 24});
    return slots;
}

std::uint32_t At(const Picture& p, int x, int y) {
    return p.Pixels[std::size_t(y) * p.Width + x];
}

bool AllBlack(const Picture& p, const Slot& s) {
    for (int y = s.Y; y < s.Y + s.Size; ++y)
        for (int x = s.X; x < s.X + s.Size; ++x)
            if (At(p, x, y) != BlackPixel) return false;
    return true;
}

Picture ReadCommitted(const std::string& name) {
    Picture p;
    std::string error;
    EXPECT_TRUE(rk::ReadBmp(std::string(ROKKADU_SOURCE_DIR) + "/data/" + name, p, error)) << error;
    return p;
}

TEST(Artwork, CommittedBitmapsAreWhatTheGeneratorDraws) {
    struct Case {
        const char* File;
        Picture Drawn;
    };
    const Case cases[] = {{"RKICONS.BMP", rk::art::DrawTileSheet()},
                          {"RKPICT.BMP", rk::art::DrawTitlePicture()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const Picture committed = ReadCommitted(c.File);
        ASSERT_EQ(committed.Width, 360);
        ASSERT_EQ(committed.Height, 240);
        ASSERT_EQ(c.Drawn.Width, 360);
        ASSERT_EQ(c.Drawn.Height, 240);
        int differing = 0;
        for (std::size_t i = 0; i < committed.Pixels.size(); ++i)
            differing += committed.Pixels[i] != c.Drawn.Pixels[i];
        EXPECT_EQ(differing, 0) << "redraw with the rokkadu-redraw target and commit the result";
    }
}

TEST(Artwork, SheetHasEveryImageInItsPlaceAndNothingElse) {
    const Picture sheet = rk::art::DrawTileSheet();
    const std::vector<Slot> used = UsedSlots();
    // Empty is the one image that must be pure black: the view erases with it.
    EXPECT_TRUE(AllBlack(sheet, {0, 0, 24}));
    for (const Slot& s : used) {
        if (s.X == 0 && s.Y == 0) continue;
        EXPECT_FALSE(AllBlack(sheet, s)) << "nothing drawn at (" << s.X << "," << s.Y << ")";
    }
    // A pixel outside every used image means an image slipped out of its place.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 360; ++x) {
            bool inside = false;
            for (const Slot& s : used)
                inside |= x >= s.X && x < s.X + s.Size && y >= s.Y && y < s.Y + s.Size;
            if (!inside) {
                ASSERT_EQ(At(sheet, x, y), BlackPixel) << "stray pixel at " << x << "," << y;
            }
        }
}

TEST(Artwork, MovingImagesStandOnBlack) {
    const Picture sheet = rk::art::DrawTileSheet();
    for (const Slot& s : MovingSlots()) {
        const int far = s.Size - 1;
        for (auto [dx, dy] : {std::pair{0, 0}, {far, 0}, {0, far}, {far, far}})
            EXPECT_EQ(At(sheet, s.X + dx, s.Y + dy), BlackPixel)
                << "corner of the image at (" << s.X << "," << s.Y << ") is not black";
    }
}

TEST(Artwork, DigitsDifferFromEachOther) {
    const Picture sheet = rk::art::DrawTileSheet();
    for (int a = 0; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b) {
            bool same = true;
            for (int y = 0; y < 16 && same; ++y)
                for (int x = 0; x < 16 && same; ++x)
                    same = At(sheet, 144 + 16 * (a % 3) + x, 16 * (a / 3) + y) ==
                           At(sheet, 144 + 16 * (b % 3) + x, 16 * (b / 3) + y);
            EXPECT_FALSE(same) << "glyphs " << a << " and " << b << " look alike";
        }
}

} // namespace
