// Windows bitmap files written byte by byte for the decoder's tests: every depth and encoding.
#pragma once

#include "Presentation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rk::test {

using Bytes = std::vector<std::uint8_t>;

// How to write a picture: bits per pixel, compression code (0 plain, 1 RLE8,
// 2 RLE4, 3 colour masks), header size (12, 40, 108 or 124), row order and masks.
struct BmpKind {
    const char* Name;
    int Bits;
    std::uint32_t Compression = 0;
    std::uint32_t HeaderSize = 40;
    bool TopDown = false;
    std::array<std::uint32_t, 3> Masks{}; // red, green, blue for compression 3
};

inline void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

inline void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// `c8` (0..255) put into the bits of `mask`, rounded to the nearest step.
inline std::uint32_t IntoMask(std::uint32_t c8, std::uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const std::uint64_t max = mask >> shift;
    return static_cast<std::uint32_t>((c8 * max + 127) / 255) << shift;
}

// One row of colour indices, run-length encoded: runs of one index as
// counted pairs, stretches of three or more differing pixels as literal runs
// padded to an even length. RLE4 runs hold one index in both halves.
inline void EncodeRow(Bytes& out, const std::vector<int>& row, bool four) {
    std::size_t x = 0;
    const std::size_t n = row.size();
    auto runAt = [&](std::size_t i) {
        std::size_t len = 1;
        while (i + len < n && row[i + len] == row[i] && len < 255)
            ++len;
        return len;
    };
    while (x < n) {
        const std::size_t run = runAt(x);
        if (run >= 2) {
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(static_cast<std::uint8_t>(four ? row[x] * 17 : row[x]));
            x += run;
            continue;
        }
        std::size_t end = x + 1;
        while (end < n && end - x < 255 && runAt(end) < 2)
            ++end;
        const std::size_t len = end - x;
        if (len < 3) {
            for (; x < end; ++x) {
                out.push_back(1);
                out.push_back(static_cast<std::uint8_t>(four ? row[x] << 4 : row[x]));
            }
            continue;
        }
        out.push_back(0);
        out.push_back(static_cast<std::uint8_t>(len));
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < len; i += four ? 2 : 1, ++bytes) {
            if (four)
                out.push_back(static_cast<std::uint8_t>((row[x + i] << 4) |
                                                        (i + 1 < len ? row[x + i + 1] : 0)));
            else
                out.push_back(static_cast<std::uint8_t>(row[x + i]));
        }
        if (bytes % 2) out.push_back(0);
        x = end;
    }
}

// The bitmap file of `picture` in the given kind. Indexed kinds use
// `palette`, which must hold every colour of the picture.
inline Bytes EncodeBmp(const Picture& picture, const BmpKind& kind,
                       const std::vector<std::uint32_t>& palette = {}) {
    const int w = picture.Width;
    const int h = picture.Height;
    const bool indexed = kind.Bits <= 8;
    const bool core = kind.HeaderSize == 12;
    auto index = [&](int x, int y) {
        const std::uint32_t p = picture.Pixels[static_cast<std::size_t>(y) * w + x];
        return static_cast<int>(std::find(palette.begin(), palette.end(), p) - palette.begin());
    };

    Bytes data;
    if (kind.Compression == 1 || kind.Compression == 2) {
        for (int fileRow = 0; fileRow < h; ++fileRow) {
            const int y = h - 1 - fileRow;
            std::vector<int> row(static_cast<std::size_t>(w));
            for (int x = 0; x < w; ++x)
                row[static_cast<std::size_t>(x)] = index(x, y);
            EncodeRow(data, row, kind.Compression == 2);
            if (fileRow + 1 < h) {
                data.push_back(0);
                data.push_back(0);
            }
        }
        data.push_back(0);
        data.push_back(1);
    } else {
        const std::size_t stride = ((static_cast<std::size_t>(w) * kind.Bits + 31) / 32) * 4;
        std::array<std::uint32_t, 3> masks = kind.Masks;
        if (kind.Compression == 0 && kind.Bits == 16) masks = {0x7c00, 0x03e0, 0x001f};
        if (kind.Compression == 0 && kind.Bits == 32) masks = {0xff0000, 0xff00, 0xff};
        for (int fileRow = 0; fileRow < h; ++fileRow) {
            const int y = kind.TopDown ? fileRow : h - 1 - fileRow;
            Bytes row(stride, 0);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = picture.Pixels[static_cast<std::size_t>(y) * w + x];
                if (indexed) {
                    const std::size_t bit = static_cast<std::size_t>(x) * kind.Bits;
                    row[bit / 8] |=
                        static_cast<std::uint8_t>(index(x, y) << (8 - kind.Bits - bit % 8));
                } else if (kind.Bits == 24) {
                    row[x * 3] = p & 0xff;
                    row[x * 3 + 1] = (p >> 8) & 0xff;
                    row[x * 3 + 2] = (p >> 16) & 0xff;
                } else {
                    const std::uint32_t v = IntoMask((p >> 16) & 0xff, masks[0]) |
                                            IntoMask((p >> 8) & 0xff, masks[1]) |
                                            IntoMask(p & 0xff, masks[2]);
                    for (int i = 0; i < kind.Bits / 8; ++i)
                        row[static_cast<std::size_t>(x) * kind.Bits / 8 + i] =
                            static_cast<std::uint8_t>(v >> (8 * i));
                }
            }
            data.insert(data.end(), row.begin(), row.end());
        }
    }

    Bytes table;
    if (kind.Compression == 3 && kind.HeaderSize == 40)
        for (const std::uint32_t m : kind.Masks)
            Put32(table, m);
    if (indexed)
        for (const std::uint32_t c : palette) {
            table.push_back(c & 0xff);
            table.push_back((c >> 8) & 0xff);
            table.push_back((c >> 16) & 0xff);
            if (!core) table.push_back(0);
        }

    Bytes b{'B', 'M'};
    const std::uint32_t offset = 14 + kind.HeaderSize + static_cast<std::uint32_t>(table.size());
    Put32(b, offset + static_cast<std::uint32_t>(data.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, kind.HeaderSize);
    if (core) {
        Put16(b, static_cast<std::uint32_t>(w));
        Put16(b, static_cast<std::uint32_t>(h));
        Put16(b, 1);
        Put16(b, static_cast<std::uint32_t>(kind.Bits));
    } else {
        Put32(b, static_cast<std::uint32_t>(w));
        Put32(b, static_cast<std::uint32_t>(kind.TopDown ? -h : h));
        Put16(b, 1);
        Put16(b, static_cast<std::uint32_t>(kind.Bits));
        Put32(b, kind.Compression);
        Put32(b, kind.Compression == 1 || kind.Compression == 2
                     ? static_cast<std::uint32_t>(data.size())
                     : 0);
        Put32(b, 2835);
        Put32(b, 2835);
        Put32(b, indexed ? static_cast<std::uint32_t>(palette.size()) : 0);
        Put32(b, 0);
        if (kind.HeaderSize > 40) {
            for (const std::uint32_t m : kind.Masks)
                Put32(b, m);
            while (b.size() < 14 + std::size_t{kind.HeaderSize})
                b.push_back(0);
        }
    }
    b.insert(b.end(), table.begin(), table.end());
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// A picture of w x h pixels whose colours come from `colours`: some rows
// hold long runs of one colour, the others change at nearly every pixel, so
// run-length files hold both kinds of run.
inline Picture TestPicture(int w, int h, const std::vector<std::uint32_t>& colours) {
    Picture p;
    p.Width = w;
    p.Height = h;
    const int n = static_cast<int>(colours.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y % 3 == 0 ? (x / 7 + y) % n : (x * 3 + y * 5 + x * y) % n;
            p.Pixels.push_back(colours[static_cast<std::size_t>(i)]);
        }
    return p;
}

// `count` colours that differ in every channel.
inline std::vector<std::uint32_t> TestColours(int count) {
    std::vector<std::uint32_t> c;
    for (int i = 0; i < count; ++i)
        c.push_back(0xff000000u | static_cast<std::uint32_t>((i * 97 + 13) % 256) << 16 |
                    static_cast<std::uint32_t>((i * 59 + 200) % 256) << 8 |
                    static_cast<std::uint32_t>((i * 31 + 7) % 256));
    return c;
}

// The eight colours whose channels are each 0 or 255: they survive any mask width.
inline std::vector<std::uint32_t> FullColours() {
    std::vector<std::uint32_t> c;
    for (std::uint32_t i = 0; i < 8; ++i)
        c.push_back(0xff000000u | (i & 4 ? 0xff0000u : 0) | (i & 2 ? 0xff00u : 0) |
                    (i & 1 ? 0xffu : 0));
    return c;
}

} // namespace rk::test
