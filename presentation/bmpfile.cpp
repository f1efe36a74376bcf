// Windows bitmap files: the one decoder for the game's pictures and the tools.
#include "FileAccess.h"
#include "Presentation.h"

#include <algorithm>
#include <bit>

namespace rk {

namespace {

using Pixel = std::uint32_t;

constexpr Pixel Black = 0xff000000u;

// The compression codes of the info header.
enum : std::uint32_t { PlainRgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// Bigger pictures are refused, so a small damaged file cannot ask for
// gigabytes: a run-length file may end its data at once and leave the rest
// of a huge picture black.
constexpr std::int64_t MaxSide = 16384;
constexpr std::int64_t MaxPixels = std::int64_t{1} << 24;

std::uint32_t Le16(const std::uint8_t* b) {
    return b[0] | (b[1] << 8);
}

std::uint32_t Le32(const std::uint8_t* b) {
    return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
}

// One colour channel of a bit-field pixel: where it sits and how wide it is.
struct Channel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    std::uint32_t Max = 0; // the largest value of the channel, 0 for an empty mask

    // Sets the channel from its mask; false for a mask with a gap in it.
    bool Set(std::uint32_t mask) {
        Mask = mask;
        if (mask == 0) return true;
        Shift = std::countr_zero(mask);
        Max = mask >> Shift;
        return (Max & (Max + 1)) == 0;
    }

    // The channel of `pixel` scaled to 0..255, so that its largest value is full.
    std::uint32_t Value(std::uint32_t pixel) const {
        if (Max == 0) return 0;
        const std::uint64_t v = (pixel & Mask) >> Shift;
        return static_cast<std::uint32_t>((v * 255 + Max / 2) / Max);
    }
};

// What the headers say about the pixel data.
struct Layout {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    bool TopDown = false; // the first row of the data is the top row
    int Bits = 0;         // bits per pixel: 1, 4, 8, 16, 24 or 32
    std::uint32_t Compression = PlainRgb;
    std::size_t DataStart = 0; // offset of the pixel data in the file
    std::size_t DataEnd = 0;   // end of the pixel data (run-length data stops there)
    Channel Red, Green, Blue;  // the channels of 16- and 32-bit pixels
    std::array<Pixel, 256> Palette{};
};

bool Fail(std::string& error, const char* what) {
    error = what;
    return false;
}

bool ReadLayout(const std::uint8_t* b, std::size_t size, Layout& l, std::string& error) {
    if (b == nullptr || size < 18 || b[0] != 'B' || b[1] != 'M')
        return Fail(error, "not a Windows bitmap file");
    const std::uint32_t dataOffset = Le32(b + 10);
    const std::uint32_t headerSize = Le32(b + 14);
    const bool core = headerSize == 12; // the old header with 16-bit sizes and 3-byte colours
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124)
        return Fail(error, "unsupported bitmap header");
    if (size < 14 + std::size_t{headerSize}) return Fail(error, "truncated bitmap header");
    const std::uint8_t* h = b + 14;
    std::uint32_t planes = 0;
    std::uint32_t colours = 0;
    std::uint32_t dataSize = 0;
    if (core) {
        l.Width = Le16(h + 4);
        l.Height = Le16(h + 6);
        planes = Le16(h + 8);
        l.Bits = static_cast<int>(Le16(h + 10));
    } else {
        l.Width = static_cast<std::int32_t>(Le32(h + 4));
        l.Height = static_cast<std::int32_t>(Le32(h + 8));
        planes = Le16(h + 12);
        l.Bits = static_cast<int>(Le16(h + 14));
        l.Compression = Le32(h + 16);
        dataSize = Le32(h + 20);
        colours = Le32(h + 32);
    }
    if (l.Height < 0) {
        l.TopDown = true;
        l.Height = -l.Height;
    }

    const int bits = l.Bits;
    const std::uint32_t c = l.Compression;
    const bool supported =
        (c == PlainRgb &&
         (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
        (c == Rle8 && bits == 8 && !l.TopDown) || (c == Rle4 && bits == 4 && !l.TopDown) ||
        (c == BitFields && (bits == 16 || bits == 32) && !core);
    if (planes != 1 || !supported) return Fail(error, "unsupported bitmap format");
    if (l.Width < 1 || l.Height < 1 || l.Width > MaxSide || l.Height > MaxSide ||
        l.Width * l.Height > MaxPixels)
        return Fail(error, "bitmap size out of range");

    // Colour masks: in the header from its third version on, otherwise right
    // behind a plain info header.
    std::size_t tableStart = 14 + std::size_t{headerSize};
    if (c == BitFields) {
        const std::uint8_t* masks = h + 40;
        if (headerSize == 40) {
            if (size < tableStart + 12) return Fail(error, "truncated colour masks");
            masks = b + tableStart;
            tableStart += 12;
        }
        if (!l.Red.Set(Le32(masks)) || !l.Green.Set(Le32(masks + 4)) ||
            !l.Blue.Set(Le32(masks + 8)))
            return Fail(error, "bad colour masks");
    } else if (bits == 16) {
        l.Red.Set(0x7c00);
        l.Green.Set(0x03e0);
        l.Blue.Set(0x001f);
    } else if (bits == 32) {
        l.Red.Set(0x00ff0000);
        l.Green.Set(0x0000ff00);
        l.Blue.Set(0x000000ff);
    }

    l.Palette.fill(Black);
    if (bits <= 8) {
        const std::size_t entrySize = core ? 3 : 4;
        std::size_t count = colours == 0 || core ? std::size_t{1} << bits : colours;
        // An old-style file may hold a shorter table; its data offset says so.
        if (core && dataOffset > tableStart)
            count = std::min(count, (dataOffset - tableStart) / entrySize);
        if (count > 256) return Fail(error, "bad colour table");
        if (size < tableStart + count * entrySize) return Fail(error, "truncated colour table");
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* e = b + tableStart + i * entrySize;
            l.Palette[i] = Black | (e[2] << 16) | (e[1] << 8) | e[0];
        }
    }

    if (dataOffset >= size) return Fail(error, "pixel data lies past the end of the file");
    l.DataStart = dataOffset;
    l.DataEnd = size;
    if (c == Rle8 || c == Rle4) {
        if (dataSize != 0) {
            if (dataSize > size - dataOffset) return Fail(error, "truncated pixel data");
            l.DataEnd = dataOffset + std::size_t{dataSize};
        }
    } else {
        const std::uint64_t stride = ((static_cast<std::uint64_t>(l.Width) * bits + 31) / 32) * 4;
        if (stride * static_cast<std::uint64_t>(l.Height) > size - dataOffset)
            return Fail(error, "truncated pixel data");
    }
    return true;
}

// Where decoded pixels go: a buffer of Width x Height that keeps the pixels
// inside it and drops the rest. Without a buffer nothing is kept, which is
// how the data is checked before anything is written.
struct Target {
    Pixel* Pixels = nullptr;
    std::int64_t Width = 0;
    std::int64_t Height = 0;

    void Put(std::int64_t x, std::int64_t y, Pixel p) const {
        if (Pixels != nullptr && x < Width && y < Height) Pixels[y * Width + x] = p;
    }
};

void DecodePlain(const std::uint8_t* b, const Layout& l, const Target& to) {
    if (to.Pixels == nullptr) return; // ReadLayout has checked that every row is there
    const std::size_t stride = ((static_cast<std::size_t>(l.Width) * l.Bits + 31) / 32) * 4;
    const std::int64_t width = std::min(l.Width, to.Width);
    const std::int64_t height = std::min(l.Height, to.Height);
    for (std::int64_t y = 0; y < height; ++y) {
        const std::int64_t fileRow = l.TopDown ? y : l.Height - 1 - y;
        const std::uint8_t* row = b + l.DataStart + stride * static_cast<std::size_t>(fileRow);
        for (std::int64_t x = 0; x < width; ++x) {
            Pixel p = Black;
            switch (l.Bits) {
            case 24:
                p |= (row[x * 3 + 2] << 16) | (row[x * 3 + 1] << 8) | row[x * 3];
                break;
            case 16:
            case 32: {
                const std::uint32_t v = l.Bits == 16 ? Le16(row + x * 2) : Le32(row + x * 4);
                p |= (l.Red.Value(v) << 16) | (l.Green.Value(v) << 8) | l.Blue.Value(v);
                break;
            }
            default: { // 1, 4 or 8 bits of a colour index, the leftmost pixel in the high bits
                const std::size_t bit = static_cast<std::size_t>(x) * l.Bits;
                const unsigned index =
                    (row[bit / 8] >> (8 - l.Bits - bit % 8)) & ((1u << l.Bits) - 1);
                p = l.Palette[index];
                break;
            }
            }
            to.Put(x, y, p);
        }
    }
}

// Run-length data: pairs of a count and a colour, or a zero and an escape
// (0 end of row, 1 end of picture, 2 a jump, 3 and more a literal run padded
// to an even length). Rows go bottom-up. Pixels that the data skips stay
// black. Data that runs off a row or the picture, or stops before the
// picture is complete, is broken.
bool DecodeRunLength(const std::uint8_t* b, const Layout& l, const Target& to, std::string& error) {
    const bool four = l.Compression == Rle4;
    std::size_t p = l.DataStart;
    std::int64_t x = 0;
    std::int64_t row = 0; // counted from the bottom
    auto put = [&](unsigned index) {
        to.Put(x, l.Height - 1 - row, l.Palette[index]);
        ++x;
    };
    for (;;) {
        if (l.DataEnd - p < 2) {
            const bool complete = row >= l.Height || (row == l.Height - 1 && x == l.Width);
            return complete || Fail(error, "run-length data ends before the picture does");
        }
        const unsigned count = b[p];
        const unsigned code = b[p + 1];
        p += 2;
        if (count > 0) {
            if (row >= l.Height) return Fail(error, "run-length data runs past the top row");
            if (x + count > l.Width)
                return Fail(error, "run-length data runs past the end of a row");
            for (unsigned i = 0; i < count; ++i)
                put(four ? (i % 2 == 0 ? code >> 4 : code & 15) : code);
        } else if (code == 0) {
            if (row >= l.Height) return Fail(error, "run-length data runs past the top row");
            x = 0;
            ++row;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (l.DataEnd - p < 2) return Fail(error, "run-length data ends inside a jump");
            x += b[p];
            row += b[p + 1];
            p += 2;
            if (x > l.Width || row > l.Height || (row == l.Height && x != 0))
                return Fail(error, "run-length jump leaves the picture");
        } else {
            const std::size_t bytes = four ? (code + 1) / 2 : code;
            if (l.DataEnd - p < bytes) return Fail(error, "run-length data ends inside a run");
            if (row >= l.Height) return Fail(error, "run-length data runs past the top row");
            if (x + code > l.Width)
                return Fail(error, "run-length data runs past the end of a row");
            for (unsigned i = 0; i < code; ++i)
                put(four ? (i % 2 == 0 ? b[p + i / 2] >> 4 : b[p + i / 2] & 15) : b[p + i]);
            p += bytes + bytes % 2;
            p = std::min(p, l.DataEnd);
        }
    }
}

bool DecodeInto(const std::uint8_t* bytes, const Layout& l, const Target& to, std::string& error) {
    if (l.Compression == Rle8 || l.Compression == Rle4) return DecodeRunLength(bytes, l, to, error);
    DecodePlain(bytes, l, to);
    return true;
}

// Checks the whole file first, then decodes it into `pixels`, so that a
// damaged file leaves them as they were.
bool Decode(const std::uint8_t* bytes, const Layout& l, Pixel* pixels, std::int64_t width,
            std::int64_t height, std::string& error) {
    if (!DecodeInto(bytes, l, Target{}, error)) return false;
    std::fill(pixels, pixels + width * height, Black);
    return DecodeInto(bytes, l, Target{pixels, width, height}, error);
}

// Reads the whole of the bitmap file `name` by the reading rule of every
// file: a regular file only, opened without waiting, and not too large.
bool ReadFileBytes(const char* name, std::string& out, std::string& error) {
    const FileStatus status = ReadRegularFile(name, FileKind::Bitmap, out);
    if (status) return true;
    error = FileFaultText(status.Fault);
    return false;
}

} // namespace

bool DecodeBitmapFile(const std::uint8_t* bytes, std::size_t size, Bitmap& out,
                      std::string& error) {
    Layout l;
    return ReadLayout(bytes, size, l, error) &&
           Decode(bytes, l, out.Pixels.data(), ScreenWidth, ScreenHeight, error);
}

bool DecodeBitmapPicture(const std::uint8_t* bytes, std::size_t size, Picture& out,
                         std::string& error) {
    Layout l;
    if (!ReadLayout(bytes, size, l, error)) return false;
    std::vector<Pixel> pixels(static_cast<std::size_t>(l.Width * l.Height));
    if (!Decode(bytes, l, pixels.data(), l.Width, l.Height, error)) return false;
    out.Width = static_cast<int>(l.Width);
    out.Height = static_cast<int>(l.Height);
    out.Pixels = std::move(pixels);
    return true;
}

bool ReadBitmapFile(const char* name, Bitmap& out, std::string& error) {
    std::string bytes;
    return ReadFileBytes(name, bytes, error) &&
           DecodeBitmapFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out,
                            error);
}

bool ReadBitmapPicture(const char* name, Picture& out, std::string& error) {
    std::string bytes;
    return ReadFileBytes(name, bytes, error) &&
           DecodeBitmapPicture(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                               out, error);
}

} // namespace rk
