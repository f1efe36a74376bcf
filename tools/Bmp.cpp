// Windows bitmap reading and writing for the window-free tools.
#include "Bmp.h"

#include <fstream>
#include <iterator>

namespace rk {

namespace {

std::uint32_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

} // namespace

bool ReadBmp(const std::string& path, Picture& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        error = path + " is not a bitmap file";
        return false;
    }
    const std::uint32_t dataOffset = Le32(b, 10);
    const std::uint32_t headerSize = Le32(b, 14);
    if (headerSize < 40) {
        error = path + ": unsupported bitmap header";
        return false;
    }
    const std::int32_t width = static_cast<std::int32_t>(Le32(b, 18));
    const std::int32_t rawHeight = static_cast<std::int32_t>(Le32(b, 22));
    const std::uint32_t bits = Le16(b, 28);
    const std::uint32_t compression = Le32(b, 30);
    std::uint32_t colours = Le32(b, 46);
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        (compression != 0 && !(compression == 3 && bits == 32)) ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        error = path + ": unsupported bitmap format";
        return false;
    }
    std::vector<std::uint32_t> palette;
    if (bits <= 8) {
        if (colours == 0) colours = 1u << bits;
        const std::size_t at = 14 + headerSize;
        if (colours > 256 || at + colours * 4 > b.size()) {
            error = path + ": bad palette";
            return false;
        }
        for (std::uint32_t i = 0; i < colours; ++i)
            palette.push_back(0xff000000u | (b[at + i * 4 + 2] << 16) | (b[at + i * 4 + 1] << 8) |
                              b[at + i * 4]);
    }
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    if (dataOffset > b.size() || b.size() - dataOffset < stride * height) {
        error = path + ": bitmap data is short";
        return false;
    }
    out.Width = width;
    out.Height = static_cast<int>(height);
    out.Pixels.assign(static_cast<std::size_t>(width) * height, 0xff000000u);
    for (std::int64_t y = 0; y < height; ++y) {
        const std::size_t row = dataOffset + stride * (topDown ? y : height - 1 - y);
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint32_t pixel = 0xff000000u;
            if (bits == 24 || bits == 32) {
                const std::size_t p = row + x * (bits / 8);
                pixel |= (b[p + 2] << 16) | (b[p + 1] << 8) | b[p];
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                const std::uint8_t byte = b[row + bit / 8];
                const std::uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index < palette.size()) pixel = palette[index];
            }
            out.Pixels[static_cast<std::size_t>(y) * width + x] = pixel;
        }
    }
    return true;
}

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
    const std::size_t stride = ((static_cast<std::size_t>(picture.Width) * 24 + 31) / 32) * 4;
    const std::size_t dataSize = stride * picture.Height;
    std::vector<std::uint8_t> b;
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
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = picture.Height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint32_t p = picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x];
            b.push_back(p & 0xff);
            b.push_back((p >> 8) & 0xff);
            b.push_back((p >> 16) & 0xff);
        }
        for (std::size_t pad = static_cast<std::size_t>(picture.Width) * 3; pad < stride; ++pad)
            b.push_back(0);
    }
    return b;
}

bool WriteBmp(const std::string& path, const Picture& picture) {
    const std::vector<std::uint8_t> b = EncodeBmp(picture);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out.flush());
}

bool LoadScreenBitmap(const std::string& path, Bitmap& out, std::string& error) {
    Picture picture;
    if (!ReadBmp(path, picture, error)) return false;
    out.Pixels.fill(0xff000000u);
    for (int y = 0; y < ScreenHeight && y < picture.Height; ++y)
        for (int x = 0; x < ScreenWidth && x < picture.Width; ++x)
            out.Pixels[y * ScreenWidth + x] =
                picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x];
    return true;
}

bool WriteScreenBitmap(const std::string& path, const Bitmap& bitmap) {
    Picture picture;
    picture.Width = ScreenWidth;
    picture.Height = ScreenHeight;
    picture.Pixels.assign(bitmap.Pixels.begin(), bitmap.Pixels.end());
    return WriteBmp(path, picture);
}

} // namespace rk
