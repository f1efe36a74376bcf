// Fuzzes the bitmap decoder: any bytes as a bitmap file. Both forms of the
// decoder must agree: they accept and refuse the same files, and the screen
// bitmap is the picture cut or extended with black to 360 x 240. A refused
// file leaves the screen bitmap untouched.
#include "Presentation.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static rk::Bitmap screen;
    static rk::Bitmap before;
    before = screen;
    rk::Picture picture;
    std::string pictureError;
    std::string screenError;
    const bool pictureOk = rk::DecodeBitmapPicture(data, size, picture, pictureError);
    const bool screenOk = rk::DecodeBitmapFile(data, size, screen, screenError);
    Require(pictureOk == screenOk);
    if (!screenOk) {
        Require(!screenError.empty() && screenError == pictureError);
        Require(screen.Pixels == before.Pixels);
        return 0;
    }
    Require(picture.Width > 0 && picture.Height > 0 &&
            picture.Pixels.size() == static_cast<std::size_t>(picture.Width) * picture.Height);
    for (int y = 0; y < rk::ScreenHeight; ++y)
        for (int x = 0; x < rk::ScreenWidth; ++x) {
            const std::uint32_t expected =
                x < picture.Width && y < picture.Height
                    ? picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x]
                    : 0xff000000u;
            Require(screen.Pixels[static_cast<std::size_t>(y) * rk::ScreenWidth + x] == expected);
        }
    for (const std::uint32_t p : picture.Pixels)
        Require((p >> 24) == 0xff);
    return 0;
}
