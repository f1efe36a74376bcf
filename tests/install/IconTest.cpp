// Tests of the desktop icon drawn from the shipped tile sheet.
#include "Icon.h"

#include <gtest/gtest.h>

#include <string>

namespace rk {
namespace {

const Bitmap& Sheet() {
    static const Bitmap sheet = [] {
        Bitmap b;
        std::string error;
        if (!LoadScreenBitmap(ROKKADU_SOURCE_DIR "/data/RKICONS.BMP", b, error))
            ADD_FAILURE() << error;
        return b;
    }();
    return sheet;
}

std::uint32_t At(const Picture& p, int x, int y) {
    return p.Pixels[static_cast<std::size_t>(y) * p.Width + x];
}

// Every size is the scene at a whole scale: each scene pixel a uniform block,
// centred, with a transparent margin. Compared against the 48-pixel icon (the
// two-by-two scene at scale 1) and the 24-pixel one (the player alone).
TEST(Icon, EverySizeIsTheSceneEnlargedByWholePixelsAndCentred) {
    const Picture scene = MakeIcon(Sheet(), 48);
    const Picture player = MakeIcon(Sheet(), 24);
    for (const int size : IconSizes) {
        SCOPED_TRACE(size);
        const Picture icon = MakeIcon(Sheet(), size);
        ASSERT_EQ(icon.Width, size);
        ASSERT_EQ(icon.Height, size);
        const Picture& base = size < 48 ? player : scene;
        const int scale = size / base.Width;
        const int margin = (size - base.Width * scale) / 2;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int bx = (x - margin) / scale;
                const int by = (y - margin) / scale;
                const bool inside =
                    x >= margin && y >= margin && bx < base.Width && by < base.Height;
                const std::uint32_t expected = inside ? At(base, bx, by) : 0;
                ASSERT_EQ(At(icon, x, y), expected) << "at " << x << "," << y;
            }
        }
    }
}

// The 48-pixel icon: the player at the bottom left, empty space transparent
// and everything drawn fully opaque with the sheet's colours.
TEST(Icon, ThePictureIsTheTilesWithTheCaveSpaceCutOut) {
    const Picture scene = MakeIcon(Sheet(), 48);
    const Picture player = MakeIcon(Sheet(), 24);
    int opaque = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(At(scene, x, 24 + y), At(player, x, y)) << "at " << x << "," << y;
    for (const std::uint32_t pixel : scene.Pixels) {
        const std::uint32_t alpha = pixel >> 24;
        ASSERT_TRUE(alpha == 0 || alpha == 0xff);
        if (alpha == 0) {
            EXPECT_EQ(pixel, 0u);
        } else {
            EXPECT_NE(pixel & 0xffffff, 0u);
            ++opaque;
        }
    }
    // Neither blank nor a solid square: pictures on a see-through ground.
    EXPECT_GT(opaque, 48 * 48 / 4);
    EXPECT_LT(opaque, 48 * 48 * 9 / 10);
}

} // namespace
} // namespace rk
