// Tests of the artwork: the committed bitmaps are the generator's output, the
// tile sheet holds its images exactly where the drawing looks for them, and
// the images that must be told apart at a glance are.
#include "Artwork.h"
#include "Bmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using rk::Picture;

constexpr std::uint32_t BlackPixel = 0xff000000u;

// A square of the sheet: a cell image or a glyph.
struct Square {
    int X, Y, Size;
};

Square Place(rk::Slot slot) {
    const rk::Rect r = rk::SlotRect(slot);
    return {r.Left, r.Top, rk::CellSize};
}

// Every image the game draws from the sheet: the cell images of the slot
// table, then the counter icon and the ten digits.
std::vector<Square> UsedSquares() {
    std::vector<Square> squares;
    for (int k = 0; k < rk::SlotCount; ++k)
        squares.push_back(Place(static_cast<rk::Slot>(k)));
    for (int k = 0; k < 11; ++k) {
        const rk::Rect glyph = rk::GlyphAt(k);
        squares.push_back({glyph.Left, glyph.Top, rk::GlyphSize});
    }
    return squares;
}

// Images that are drawn moving, ORed over what lies beneath: gem, boulder,
// bomb, player and monster frames.
std::vector<Square> MovingSquares() {
    using rk::Slot;
    std::vector<Square> squares;
    const std::pair<Slot, Slot> runs[] = {{Slot::Gem, Slot::GemTurn3},
                                          {Slot::Boulder, Slot::BoulderTurn3},
                                          {Slot::Bomb, Slot::BombFuse4},
                                          {Slot::PlayerDown1, Slot::PlayerLeaving2}};
    for (const auto& [first, last] : runs)
        for (int k = static_cast<int>(first); k <= static_cast<int>(last); ++k)
            squares.push_back(Place(static_cast<Slot>(k)));
    return squares;
}

std::uint32_t At(const Picture& p, int x, int y) {
    return p.Pixels[std::size_t(y) * p.Width + x];
}

bool AllBlack(const Picture& p, const Square& s) {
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
    const std::vector<Square> used = UsedSquares();
    // Empty is the one image that must be pure black: the view erases with it.
    EXPECT_TRUE(AllBlack(sheet, Place(rk::Slot::Empty)));
    for (const Square& s : used) {
        if (s.X == 0 && s.Y == 0) continue;
        EXPECT_FALSE(AllBlack(sheet, s)) << "nothing drawn at (" << s.X << "," << s.Y << ")";
    }
    // A pixel outside every used image means an image slipped out of its place.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 360; ++x) {
            bool inside = false;
            for (const Square& s : used)
                inside |= x >= s.X && x < s.X + s.Size && y >= s.Y && y < s.Y + s.Size;
            if (!inside) {
                ASSERT_EQ(At(sheet, x, y), BlackPixel) << "stray pixel at " << x << "," << y;
            }
        }
}

TEST(Artwork, MovingImagesStandOnBlack) {
    const Picture sheet = rk::art::DrawTileSheet();
    for (const Square& s : MovingSquares()) {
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

// True when the square of `title` at (x, y) is black or a cell image of the sheet.
bool IsBlackOrASheetTile(const Picture& title, const Picture& sheet, int x, int y) {
    if (AllBlack(title, {x, y, 24})) return true;
    for (int sy = 0; sy < 192; sy += 24)
        for (int sx = 0; sx < 192; sx += 24) {
            bool same = true;
            for (int j = 0; j < 24 && same; ++j)
                for (int i = 0; i < 24 && same; ++i)
                    same = At(title, x + i, y + j) == At(sheet, sx + i, sy + j);
            if (same) return true;
        }
    return false;
}

TEST(Artwork, TitleInvitationKeepsToTheBottomRowOfCells) {
    // The wipes between the title and a cave move whole rows of cells, so
    // lettering that crossed into the cave row above would be torn apart.
    const Picture sheet = rk::art::DrawTileSheet();
    const Picture title = rk::art::DrawTitlePicture();
    for (int x = 0; x < 360; x += 24)
        EXPECT_TRUE(IsBlackOrASheetTile(title, sheet, x, 192)) << "cave cell at x " << x;
    int lettered = 0;
    for (int x = 24; x < 336; x += 24)
        lettered += !IsBlackOrASheetTile(title, sheet, x, 216);
    EXPECT_GE(lettered, 10) << "the bottom row carries no invitation";
}

// ---- Telling images apart ----

using Matrix = std::array<std::array<double, 3>, 3>;

// Colour vision simulations in linear RGB (Machado, Oliveira and Fernandes
// 2009, full severity), and no change for normal sight.
constexpr Matrix NormalSight{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix Deuteranopia{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix Protanopia{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};

double ToLinear(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToEncoded(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

// The luma (0 to 255) of a pixel as an eye with the given sight sees it.
double Luma(std::uint32_t pixel, const Matrix& sight) {
    const double rgb[] = {ToLinear((pixel >> 16) & 0xff), ToLinear((pixel >> 8) & 0xff),
                          ToLinear(pixel & 0xff)};
    double seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = ToEncoded(sight[i][0] * rgb[0] + sight[i][1] * rgb[1] + sight[i][2] * rgb[2]);
    return 0.299 * seen[0] + 0.587 * seen[1] + 0.114 * seen[2];
}

double MeanLuma(const Picture& p, const Square& s, const Matrix& sight) {
    double sum = 0;
    for (int y = s.Y; y < s.Y + s.Size; ++y)
        for (int x = s.X; x < s.X + s.Size; ++x)
            sum += Luma(At(p, x, y), sight);
    return sum / (s.Size * s.Size);
}

TEST(Artwork, WallAndDirtDifferInBrightnessAlsoWithoutRedGreenSight) {
    const Picture sheet = rk::art::DrawTileSheet();
    struct Case {
        const char* Sight;
        const Matrix& Seen;
    };
    const Case cases[] = {
        {"normal", NormalSight}, {"deuteranopia", Deuteranopia}, {"protanopia", Protanopia}};
    for (const Case& c : cases) {
        const double dirt = MeanLuma(sheet, Place(rk::Slot::Dirt), c.Seen);
        const double wall = MeanLuma(sheet, Place(rk::Slot::Wall), c.Seen);
        EXPECT_GE(std::abs(wall - dirt), 30.0)
            << c.Sight << ": wall " << wall << " against dirt " << dirt;
    }
}

TEST(Artwork, FirstBlastFrameIsOneFireFillingTheCell) {
    // Bright to its very edge, so the cells of one blast join into one fire
    // instead of showing a puff in each.
    const Picture sheet = rk::art::DrawTileSheet();
    const Square first = Place(rk::Slot::Blast1);
    for (int y = first.Y; y < first.Y + first.Size; ++y)
        for (int x = first.X; x < first.X + first.Size; ++x)
            ASSERT_GE(Luma(At(sheet, x, y), NormalSight), 128.0)
                << "dark pixel at " << x << "," << y;
}

// How much redder the bomb's shell is in the image of `frame` than in the
// bomb at rest: the mean rise of the red channel over the shell's pixels
// below the fuse.
double ShellHeat(const Picture& sheet, const Square& frame) {
    const Square rest = Place(rk::Slot::Bomb);
    double rise = 0;
    int count = 0;
    for (int y = 8; y < 24; ++y)
        for (int i = 0; i < 24; ++i) {
            const std::uint32_t still = At(sheet, rest.X + i, rest.Y + y);
            if (still == BlackPixel) continue;
            rise +=
                int((At(sheet, frame.X + i, frame.Y + y) >> 16) & 0xff) - int((still >> 16) & 0xff);
            ++count;
        }
    return rise / count;
}

TEST(Artwork, FallingBombSparksWithoutGlowingAndLitBombGlows) {
    const Picture sheet = rk::art::DrawTileSheet();
    const Square rest = Place(rk::Slot::Bomb);
    // The frames a falling bomb shows: the bomb at rest below its fuse, the
    // fuse burning above.
    for (const rk::Slot slot : {rk::Slot::BombFuse1, rk::Slot::BombFuse2}) {
        const Square frame = Place(slot);
        int shellDiffers = 0, fuseDiffers = 0;
        for (int y = 0; y < 24; ++y)
            for (int i = 0; i < 24; ++i)
                (y < 8 ? fuseDiffers : shellDiffers) +=
                    At(sheet, frame.X + i, frame.Y + y) != At(sheet, rest.X + i, rest.Y + y);
        EXPECT_EQ(shellDiffers, 0) << "falling bomb frame at x " << frame.X << " glows";
        EXPECT_GT(fuseDiffers, 8) << "falling bomb frame at x " << frame.X
                                  << " shows no burning fuse";
    }
    // The lit bomb's own frames glow red hot.
    for (const rk::Slot slot : {rk::Slot::BombFuse3, rk::Slot::BombFuse4})
        EXPECT_GE(ShellHeat(sheet, Place(slot)), 80.0) << "lit bomb frame at x " << Place(slot).X;
    // And the help page shows one of them as the lit bomb.
    for (const auto& image : rk::art::HelpImages())
        if (image.Name == "bomb-lit") {
            EXPECT_EQ(image.Y, rest.Y);
            EXPECT_GE(ShellHeat(sheet, {image.X, image.Y, 24}), 80.0);
        }
}

} // namespace
