// rokkadu-webicons: writes the web page's icons (tab, installed app) from the tile sheet.
//
// rokkadu-webicons RKICONS.BMP OUTDIR
// writes OUTDIR/icon-N.png for each size N of WebIconSizes, the same
// drawing as the desktop icon, as plain PNG files without a toolkit.
#include "Icon.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The tab's icon and the two sizes an installed web app asks for.
constexpr std::array<int, 3> WebIconSizes{32, 192, 512};

// Computes the bitwise CRC-32 in its reflected form, as PNG chunks use it. The mask 0u - (crc &
// 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is XORed in
// without a branch. Passing an earlier result as crc continues it over more bytes.
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its numbers big-endian, so 0x0000000d becomes the bytes 00 00 00 0d.
void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk is its data length, then the four-byte type, then the data, then a CRC over the type and
// data only. start marks where the length ends, which keeps the length out of the CRC. type must
// point to at least four characters.
void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(&out[start], out.size() - start));
}

// Writes bits into bytes, least significant bit first, as deflate packs them.
class BitWriter {
public:
    // Out is held by reference, so the vector must outlive the writer. Bytes are appended to it as
    // bits arrive.
    explicit BitWriter(std::vector<std::uint8_t>& out) : Out(out) {}

    // Writes the low count bits of value, lowest first, and pushes a new zero byte whenever the
    // last one is full. For example, Put(1, 1) then Put(1, 2) make the first byte 0x03, which is
    // the block header that Deflate writes.
    void Put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (Used == 0) Out.push_back(0);
            Out.back() = static_cast<std::uint8_t>(Out.back() | ((value >> i) & 1u) << Used);
            Used = (Used + 1) % 8;
        }
    }

    // A Huffman code goes most significant bit first.
    void PutCode(std::uint32_t code, int length) {
        // Each bit goes through Put one at a time, so code 0b110 of length 3 is sent as 1, 1, 0.
        for (int i = length - 1; i >= 0; --i)
            Put(code >> i & 1u, 1);
    }

private:
    std::vector<std::uint8_t>& Out;
    int Used = 0; // bits used of the last byte, 0 when it is full
};

// A symbol of deflate's fixed literal and length code.
void PutFixedSymbol(BitWriter& bits, int symbol) {
    // In the fixed code, literals 0-143 take 8 bits starting at 0x30, and 144-255 take 9 bits
    // starting at 0x190. Symbols 256-279 take 7 bits starting at 0, and 280 and up take 8 bits
    // starting at 0xc0. For example, 'A' (65) is 0x71 in 8 bits, and end of block (256) is seven
    // zero bits.
    if (symbol < 144)
        bits.PutCode(0x30u + static_cast<std::uint32_t>(symbol), 8);
    else if (symbol < 256)
        bits.PutCode(0x190u + static_cast<std::uint32_t>(symbol - 144), 9);
    else if (symbol < 280)
        bits.PutCode(static_cast<std::uint32_t>(symbol - 256), 7);
    else
        bits.PutCode(0xc0u + static_cast<std::uint32_t>(symbol - 280), 8);
}

// These are deflate's length codes, with their base lengths and the number of extra bits added to
// each. Index k stands for symbol 257 + k.
constexpr std::array<int, 29> LengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// These are deflate's distance codes, with their base distances and extra-bit counts, indexed by
// code.
constexpr std::array<int, 30> DistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate with the fixed code. The pictures are blocks of flat colour, so
// looking back one pixel and one row finds nearly every repeat.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& raw, std::size_t stride) {
    std::vector<std::uint8_t> out;
    BitWriter bits(out);
    bits.Put(1, 1); // the last block
    bits.Put(1, 2); // fixed code
    std::size_t at = 0;
    // The encoding is greedy: at each position it takes the longer of the two matches, or a
    // literal when neither reaches 3 bytes.
    while (at < raw.size()) {
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        // Distance 4 is one RGBA pixel back, and stride is one PNG row back, filter byte included.
        // A candidate further back than the bytes already covered is skipped, so the first row can
        // only match at distance 4.
        for (const std::size_t distance : {std::size_t{4}, stride}) {
            if (distance > at) continue;
            std::size_t length = 0;
            // A match may overlap the bytes it copies, as deflate allows, so a run of one repeated
            // pixel matches at distance 4 for up to 258 bytes.
            while (length < 258 && at + length < raw.size() &&
                   raw[at + length] == raw[at + length - distance])
                ++length;
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        if (bestLength < 3) {
            PutFixedSymbol(bits, raw[at++]);
            continue;
        }
        // Picks the largest code whose base does not exceed the length. Length 10 gives code 7
        // (symbol 264, no extra bits). Length 257 gives code 27, base 227, and 30 in 5 extra bits.
        // Length 258 gives code 28 with no extra bits.
        int code = 28;
        while (LengthBase[static_cast<std::size_t>(code)] > static_cast<int>(bestLength))
            --code;
        PutFixedSymbol(bits, 257 + code);
        bits.Put(static_cast<std::uint32_t>(static_cast<int>(bestLength) -
                                            LengthBase[static_cast<std::size_t>(code)]),
                 LengthExtra[static_cast<std::size_t>(code)]);
        // Runs the same search for the distance. Distance 4 gives code 3 with no extra bits, and a
        // 32-pixel row's stride of 129 gives code 14 and 0 in 6 extra bits. The fixed code writes
        // distance codes as plain 5-bit numbers, most significant bit first.
        int dcode = 29;
        while (DistanceBase[static_cast<std::size_t>(dcode)] > static_cast<int>(bestDistance))
            --dcode;
        bits.PutCode(static_cast<std::uint32_t>(dcode), 5);
        bits.Put(static_cast<std::uint32_t>(static_cast<int>(bestDistance) -
                                            DistanceBase[static_cast<std::size_t>(dcode)]),
                 DistanceExtra[static_cast<std::size_t>(dcode)]);
        at += bestLength;
    }
    PutFixedSymbol(bits, 256); // end of block
    return out;
}

// An RGBA PNG of the picture (0xAARRGGBB pixels).
std::vector<std::uint8_t> EncodePng(const rk::Picture& picture) {
    // Each row is a filter-type byte of 0 followed by Width pixels as R, G, B, A bytes, the layout
    // that IHDR's colour type 6 at 8 bits declares.
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < picture.Height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint32_t p = picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x];
            raw.insert(raw.end(),
                       {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                        static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
        }
    }
    // Starts with zlib's two-byte header for a deflate stream. The stream ends with the Adler-32
    // checksum of the uncompressed bytes, high half first.
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    const std::vector<std::uint8_t> packed =
        Deflate(raw, static_cast<std::size_t>(picture.Width) * 4 + 1);
    zlib.insert(zlib.end(), packed.begin(), packed.end());
    // Computes Adler-32: a starts at 1, b sums each successive a, and both are kept modulo 65521.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, b << 16 | a);

    // Writes the PNG signature, then IHDR, IDAT and IEND in that order. The whole zlib stream goes
    // into a single IDAT chunk.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(picture.Width));
    PutBig32(header, static_cast<std::uint32_t>(picture.Height));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rokkadu-webicons RKICONS.BMP OUTDIR\n");
        return 2;
    }
    // Any std::exception thrown while loading, drawing or encoding ends the run with its message
    // and status 1.
    try {
        rk::Bitmap sheet;
        std::string error;
        if (!rk::LoadScreenBitmap(argv[1], sheet, error)) {
            std::fprintf(stderr, "rokkadu-webicons: %s\n", error.c_str());
            return 1;
        }
        // Writes one file per size, each drawn separately by MakeIcon at that size from the same
        // sheet.
        for (const int size : WebIconSizes) {
            const std::vector<std::uint8_t> png = EncodePng(rk::MakeIcon(sheet, size));
            const std::string file =
                std::string(argv[2]) + "/icon-" + std::to_string(size) + ".png";
            // trunc replaces an existing file. A failure to open or to write leaves the stream
            // failed, which the flush test catches. Files written for earlier sizes stay in place.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(png.data()),
                      static_cast<std::streamsize>(png.size()));
            if (!out.flush()) {
                std::fprintf(stderr, "rokkadu-webicons: cannot write %s\n", file.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rokkadu-webicons: %s\n", e.what());
        return 1;
    }
    return 0;
}
