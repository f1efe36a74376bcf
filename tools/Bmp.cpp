// Windows bitmap files for the window-free tools: reading through the game's decoder, and writing.
#include "Bmp.h"

namespace rk {

namespace {

// The value is written little-endian, low byte first, as the bitmap format requires.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

// The low half goes first, which gives four bytes in little-endian order.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

} // namespace

bool ReadBmp(const std::string& path, Picture& out, std::string& error) {
    if (ReadBitmapPicture(path.c_str(), out, error)) return true;
    error = path + ": " + error;
    return false;
}

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
    // Each row is padded to a multiple of 4 bytes. For a width of 5: 120 bits round up to 4 words,
    // which is 16 bytes, that is 15 bytes of pixels and 1 of padding.
    const std::size_t stride = ((static_cast<std::size_t>(picture.Width) * 24 + 31) / 32) * 4;
    const std::size_t dataSize = stride * picture.Height;
    std::vector<std::uint8_t> b;
    // 54 bytes is the 14-byte file header plus the 40-byte information header written next.
    b.reserve(54 + dataSize);
    b.push_back('B');
    b.push_back('M');
    Put32(b, static_cast<std::uint32_t>(54 + dataSize));
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, picture.Width);
    Put32(b, picture.Height);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(dataSize));
    // 2835 pixels per metre, about 72 dpi, horizontally and vertically.
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    // A positive height in the header means rows are stored bottom-up, so the last picture row is
    // written first.
    for (int y = picture.Height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint32_t p = picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x];
            // Bitmap pixels are stored blue, green, red, so the pixel's low byte is taken as blue.
            b.push_back(p & 0xff);
            b.push_back((p >> 8) & 0xff);
            b.push_back((p >> 16) & 0xff);
        }
        for (std::size_t pad = static_cast<std::size_t>(picture.Width) * 3; pad < stride; ++pad)
            b.push_back(0);
    }
    return b;
}

FileStatus WriteBmp(const std::string& path, const Picture& picture) {
    const std::vector<std::uint8_t> b = EncodeBmp(picture);
    return WriteFileAtomically(path,
                               std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

bool LoadScreenBitmap(const std::string& path, Bitmap& out, std::string& error) {
    if (ReadBitmapFile(path.c_str(), out, error)) return true;
    error = path + ": " + error;
    return false;
}

FileStatus WriteScreenBitmap(const std::string& path, const Bitmap& bitmap) {
    Picture picture;
    picture.Width = ScreenWidth;
    picture.Height = ScreenHeight;
    // The bitmap's pixels fill a picture fixed at the screen size.
    picture.Pixels.assign(bitmap.Pixels.begin(), bitmap.Pixels.end());
    return WriteBmp(path, picture);
}

} // namespace rk
