// The bitmap file decoder: every depth and encoding, the 360 x 240 cut, and damaged files refused.
#include "BitmapFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace rk::test {
namespace {

// Opaque black, as 0xAARRGGBB: the colour the decoder gives to every pixel that the file does not
// supply.
constexpr std::uint32_t Black = 0xff000000u;

// A bitmap whose every pixel is set, so a write by a refused decode shows.
Bitmap Marked() {
    // The high byte 0x12 is not the full alpha 0xff that decoded pixels carry in these tests, and
    // the low bits differ for each pixel. So any pixel a decoder writes, even black, differs from
    // the mark.
    Bitmap b;
    for (std::size_t i = 0; i < b.Pixels.size(); ++i)
        b.Pixels[i] = 0x12000000u | static_cast<std::uint32_t>(i);
    return b;
}

std::uint32_t At(const Picture& p, int x, int y) {
    return p.Pixels[static_cast<std::size_t>(y) * p.Width + x];
}

struct GoodCase {
    BmpKind Kind;
    // For indexed kinds the same list is passed to EncodeBmp as the palette, so a short list gives
    // a palette shorter than the depth allows.
    std::vector<std::uint32_t> Colours; // the picture's colours; the palette of indexed kinds
};

std::vector<GoodCase> GoodCases() {
    // FullColours is used where a 16-bit or 10-bit channel cannot hold arbitrary 8-bit values, so
    // the picture must hold only colours that survive the round trip.
    const auto full = FullColours();
    // Each BmpKind reads as name, bits per pixel, compression, header size, top-down, and the
    // three masks. Compression 1 is RLE8, 2 is RLE4 and 3 is bit-field masks, as in the BMP
    // format. Header size 12 is the old core header; 108 and 124 are the V4 and V5 headers.
    return {
        {{"1 bit", 1}, TestColours(2)},
        {{"4 bits", 4}, TestColours(16)},
        {{"8 bits", 8}, TestColours(256)},
        {{"8 bits, short palette", 8}, TestColours(40)},
        {{"RLE8", 8, 1}, TestColours(200)},
        {{"RLE4", 4, 2}, TestColours(16)},
        {{"RLE4, short palette", 4, 2}, TestColours(5)},
        {{"16 bits", 16}, full},
        {{"16 bits, masks 5-6-5", 16, 3, 40, false, {0xf800, 0x07e0, 0x001f}}, full},
        {{"24 bits", 24}, TestColours(300)},
        {{"32 bits", 32}, TestColours(300)},
        {{"32 bits, masks", 32, 3, 40, false, {0xff0000, 0xff00, 0xff}}, TestColours(300)},
        {{"32 bits, masks in other places", 32, 3, 40, false, {0xff, 0xff000000, 0xff00}},
         TestColours(300)},
        {{"32 bits, 10-bit masks in a V5 header", 32, 3, 124, false, {0x3ff00000, 0xffc00, 0x3ff}},
         full},
        {{"16 bits, masks in a V4 header", 16, 3, 108, false, {0xf800, 0x07e0, 0x001f}}, full},
        {{"1 bit, top-down", 1, 0, 40, true}, TestColours(2)},
        {{"8 bits, top-down", 8, 0, 40, true}, TestColours(256)},
        {{"24 bits, top-down", 24, 0, 40, true}, TestColours(300)},
        {{"32 bits, masks, top-down", 32, 3, 40, true, {0xff0000, 0xff00, 0xff}}, TestColours(300)},
        {{"8 bits, old header", 8, 0, 12}, TestColours(100)},
        {{"24 bits, old header", 24, 0, 12}, TestColours(300)},
    };
}

// Every kind at sizes with odd row lengths, runs longer than 255 pixels and a
// single pixel decodes to exactly the picture that was written.
TEST(BitmapFile, EveryDepthAndEncodingDecodesToThePictureWritten) {
    for (const auto& c : GoodCases()) {
        // Width 13 gives row lengths that need padding at every depth.
        for (const auto& [w, h] : {std::pair{13, 7}, std::pair{600, 4}, std::pair{1, 1}}) {
            SCOPED_TRACE(std::string(c.Kind.Name) + " at " + std::to_string(w) + "x" +
                         std::to_string(h));
            const Picture picture = TestPicture(w, h, c.Colours);
            const Bytes file = EncodeBmp(picture, c.Kind, c.Colours);
            Picture decoded;
            std::string error;
            ASSERT_TRUE(DecodeBitmapPicture(file.data(), file.size(), decoded, error)) << error;
            ASSERT_EQ(decoded.Width, w);
            ASSERT_EQ(decoded.Height, h);
            EXPECT_TRUE(decoded.Pixels == picture.Pixels);
        }
    }
}

// Channels narrower than 8 bits are scaled so that their largest value is full.
TEST(BitmapFile, SixteenBitPixelsScaleToFullChannels) {
    // Value is the 16-bit pixel written straight into the file; Expected is the 0xAARRGGBB it must
    // decode to.
    struct Case {
        std::uint32_t Compression;
        std::array<std::uint32_t, 3> Masks;
        std::uint16_t Value;
        std::uint32_t Expected;
    };
    // Without masks, the layout is 5-5-5 and the top bit is ignored, so 0x8000 is black. 0x0001 is
    // blue 1 of 31, giving 0x08. 0x4210 is 16 of 31 in each channel, giving 0x84. With 5-6-5
    // masks, 0x0020 is green 1 of 63, giving 0x04. In the last case, red 0xf of 15 gives 0xff and
    // green 0x8 of 15 gives 0x88.
    const Case cases[] = {
        {0, {}, 0x7fff, 0xffffffff},
        {0, {}, 0x0000, 0xff000000},
        {0, {}, 0x7c00, 0xffff0000},
        {0, {}, 0x0001, 0xff000008},
        {0, {}, 0x4210, 0xff848484},
        {0, {}, 0x8000, 0xff000000},
        {3, {0xf800, 0x07e0, 0x001f}, 0x07e0, 0xff00ff00},
        {3, {0xf800, 0x07e0, 0x001f}, 0x0020, 0xff000400},
        {3, {0x0f00, 0x00f0, 0x0000}, 0x0f80, 0xffff8800}, // no blue mask: no blue
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        Picture one;
        one.Width = 1;
        one.Height = 1;
        one.Pixels = {Black};
        // The 40 selects the plain 40-byte header, so the masks go in the three words that follow
        // it.
        Bytes file = EncodeBmp(one, {"16", 16, c.Compression, 40, false, c.Masks});
        // A 1 x 1 picture at 16 bits has one 2-byte row padded to 4. So the pixel sits in the last
        // four bytes, low byte first.
        file[file.size() - 4] = c.Value & 0xff;
        file[file.size() - 3] = c.Value >> 8;
        Picture decoded;
        std::string error;
        ASSERT_TRUE(DecodeBitmapPicture(file.data(), file.size(), decoded, error)) << error;
        EXPECT_EQ(decoded.Pixels.at(0), c.Expected);
    }
}

TEST(BitmapFile, TheScreenBitmapIsCutOrExtendedWithBlackAtTheRightAndBottom) {
    const auto colours = TestColours(300);
    // The three sizes are larger than the screen bitmap (cut), smaller (extended) and the same
    // size. Each is tried bottom-up and top-down.
    for (const auto& [w, h] : {std::pair{400, 300}, std::pair{100, 50}, std::pair{360, 240}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Picture picture = TestPicture(w, h, colours);
        for (const bool topDown : {false, true}) {
            const Bytes file = EncodeBmp(picture, {"24", 24, 0, 40, topDown});
            // Starting from the marked bitmap proves that the black outside the picture was
            // written by the decoder, not left over.
            Bitmap screen = Marked();
            std::string error;
            ASSERT_TRUE(DecodeBitmapFile(file.data(), file.size(), screen, error)) << error;
            for (int y = 0; y < ScreenHeight; ++y)
                for (int x = 0; x < ScreenWidth; ++x) {
                    const std::uint32_t expected = x < w && y < h ? At(picture, x, y) : Black;
                    ASSERT_EQ(screen.Pixels[static_cast<std::size_t>(y) * ScreenWidth + x],
                              expected)
                        << "at " << x << ", " << y << (topDown ? " top-down" : "");
                }
        }
    }
}

// Run-length data may jump, end rows early and end the picture early; what it
// skips is black, not the palette's first colour.
TEST(BitmapFile, PixelsThatRunLengthDataSkipsAreBlack) {
    Picture blank;
    blank.Width = 6;
    blank.Height = 3;
    blank.Pixels.assign(18, Black);
    const std::vector<std::uint32_t> palette = {0xffff0000, 0xff00ff00, 0xff0000ff};
    // The encoder only supplies a valid header and palette here. Its pixel data is replaced below.
    Bytes file = EncodeBmp(blank, {"RLE8", 8, 1}, palette);
    // Bottom row: two green, end of row. Middle row: jump 3 right, one blue,
    // end of picture. The top row is never reached.
    const Bytes data = {2, 1, 0, 0, 0, 2, 3, 0, 1, 2, 0, 1};
    // Bytes 10 and 11 hold the low half of the offset to the pixel data. Everything from there on
    // is dropped.
    const std::size_t offset = file[10] | (file[11] << 8);
    file.resize(offset);
    file.insert(file.end(), data.begin(), data.end());
    // The image size field at offset 34 must match the new data length.
    Set32(file, 34, static_cast<std::uint32_t>(data.size()));
    Picture decoded;
    std::string error;
    ASSERT_TRUE(DecodeBitmapPicture(file.data(), file.size(), decoded, error)) << error;
    const std::uint32_t B = Black, G = 0xff00ff00, U = 0xff0000ff;
    // Rows are listed top first. The bottom row of the file is therefore the last row here.
    const std::vector<std::uint32_t> expected = {B, B, B, B, B, B, //
                                                 B, B, B, U, B, B, //
                                                 G, G, B, B, B, B};
    EXPECT_TRUE(decoded.Pixels == expected);
}

// A file whose data stops right after its last pixel, without the end
// marker, is complete.
TEST(BitmapFile, RunLengthDataMayEndWithTheLastPixel) {
    const auto colours = TestColours(4);
    const Picture picture = TestPicture(5, 2, colours);
    Bytes file = EncodeBmp(picture, {"RLE8", 8, 1}, colours);
    // The two bytes 0, 1 that mark the end of the picture.
    file.resize(file.size() - 2); // the end marker
    // The size field is zeroed so that it does not claim the two removed bytes.
    Set32(file, 34, 0);
    Picture decoded;
    std::string error;
    ASSERT_TRUE(DecodeBitmapPicture(file.data(), file.size(), decoded, error)) << error;
    EXPECT_TRUE(decoded.Pixels == picture.Pixels);
}

// Damaged files: each is refused whole, with a reason, and leaves the bitmap
// it was to go into untouched.
TEST(BitmapFile, DamagedFilesAreRefused) {
    const auto colours = TestColours(16);
    const Picture picture = TestPicture(13, 7, colours);
    const Bytes plain = EncodeBmp(picture, {"24", 24});
    const Bytes indexed = EncodeBmp(picture, {"8", 8}, colours);
    const Bytes rle8 = EncodeBmp(picture, {"RLE8", 8, 1}, colours);
    const Bytes rle4 = EncodeBmp(picture, {"RLE4", 4, 2}, colours);
    const Bytes masked = EncodeBmp(picture, {"32", 32, 3, 40, false, {0xff0000, 0xff00, 0xff}});
    // The pixel data offset of the RLE8 file, used to splice new run-length data in place of the
    // encoder's.
    const std::size_t rleStart = rle8[10] | (rle8[11] << 8);

    auto cut = [](Bytes b, std::size_t size) {
        b.resize(size);
        return b;
    };
    auto set32 = [](Bytes b, std::size_t at, std::uint32_t v) {
        Set32(b, at, v);
        return b;
    };
    auto set8 = [](Bytes b, std::size_t at, std::uint8_t v) {
        b.at(at) = v;
        return b;
    };
    // Run-length data of its own for the given file, with the size field to match.
    auto withRle = [&](const Bytes& file, const Bytes& data) {
        // Everything up to the pixel data is kept, then the given data is added and the size field
        // at 34 is set to its length.
        Bytes b = cut(file, rleStart);
        b.insert(b.end(), data.begin(), data.end());
        return set32(b, 34, static_cast<std::uint32_t>(data.size()));
    };
    // Each group is a one-pixel run of index 0 followed by an end of row. Fourteen rows overflow
    // the picture's seven.
    Bytes rows14; // fourteen ends of row for a picture of seven rows
    for (int i = 0; i < 14; ++i)
        rows14.insert(rows14.end(), {1, 0, 0, 0});

    struct Case {
        const char* Name;
        Bytes File;
    };
    // Header offsets follow the BMP layout. 10 is the data offset and 14 the info header size. 18
    // and 22 are width and height, 26 is planes, 28 is bits per pixel, 30 is compression and 34 is
    // image size. 46 is the number of colours used, and 54 is the first mask after a 40-byte
    // header.
    const Case cases[] = {
        {"empty", {}},
        {"not BM", set8(plain, 0, 'X')},
        {"header cut short", cut(plain, 30)},
        {"unknown header size", set32(plain, 14, 64)},
        {"pixel data cut by a byte", cut(plain, plain.size() - 1)},
        {"indexed data cut by a byte", cut(indexed, indexed.size() - 1)},
        {"masked data cut by a byte", cut(masked, masked.size() - 1)},
        {"data offset at the end of the file",
         set32(plain, 10, static_cast<std::uint32_t>(plain.size()))},
        {"data offset past the end of the file", set32(plain, 10, 0x7fffffff)},
        {"data offset one byte too late", set32(plain, 10, 55)},
        {"colour table cut short", cut(indexed, 54 + 30)},
        {"more than 256 colours", set32(indexed, 46, 300)},
        {"width 0", set32(plain, 18, 0)},
        {"height 0", set32(plain, 22, 0)},
        {"width beyond the limit", set32(plain, 18, 100000)},
        {"two planes", set8(plain, 26, 2)},
        {"15 bits", set8(plain, 28, 15)},
        {"JPEG compression", set32(plain, 30, 4)},
        {"RLE8 with 4 bits", set8(rle8, 28, 4)},
        {"RLE8 top-down", set32(rle8, 22, static_cast<std::uint32_t>(-7))},
        {"mask with a gap", set32(masked, 54, 0xff00ff)},
        {"RLE8 cut in the middle", set32(cut(rle8, rleStart + 20), 34, 0)},
        {"RLE8 size field past the end", set32(rle8, 34, 100000)},
        {"RLE8 run past the row", withRle(rle8, {14, 1, 0, 1})},
        {"RLE8 literal run past the row",
         withRle(rle8, {5, 1, 0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 1})},
        {"RLE8 literal run past the data", withRle(rle8, {0, 10, 1, 2, 3})},
        {"RLE8 ends inside a jump", withRle(rle8, {0, 2, 1})},
        {"RLE8 jump past the row", withRle(rle8, {0, 2, 14, 0, 0, 1})},
        {"RLE8 jump past the top", withRle(rle8, {0, 2, 0, 8, 0, 1})},
        {"RLE8 rows past the top", withRle(rle8, rows14)},
        {"RLE8 ends with the picture half done", withRle(rle8, {13, 1, 0, 0, 13, 1})},
        {"RLE4 run past the row", withRle(rle4, {14, 0x11, 0, 1})},
        {"RLE4 literal run past the data", withRle(rle4, {0, 9, 0x12, 0x34})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Bitmap screen = Marked();
        std::string error;
        EXPECT_FALSE(DecodeBitmapFile(c.File.data(), c.File.size(), screen, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(screen.Pixels == Marked().Pixels) << "a refused file changed the bitmap";
        Picture decoded;
        // A width set beforehand shows that a refused decode leaves the picture as it was.
        decoded.Width = 3;
        EXPECT_FALSE(DecodeBitmapPicture(c.File.data(), c.File.size(), decoded, error));
        EXPECT_EQ(decoded.Width, 3);
    }
}

TEST(BitmapFile, OnlyARegularFileIsRead) {
    namespace fs = std::filesystem;
    // The name includes the process id so that parallel runs do not collide. Removing it first
    // clears anything left by an earlier run.
    const fs::path dir = fs::path(::testing::TempDir()) / ("rk-bmp-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto colours = TestColours(4);
    const Picture picture = TestPicture(3, 2, colours);
    const Bytes file = EncodeBmp(picture, {"24", 24});
    {
        std::ofstream out(dir / "good.bmp", std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }
    ASSERT_EQ(::mkfifo((dir / "fifo.bmp").c_str(), 0600), 0);
    fs::create_directory(dir / "dir.bmp");
    fs::create_symlink("/dev/zero", dir / "zero.bmp");
    fs::create_symlink(dir / "good.bmp", dir / "link.bmp");
    fs::create_symlink(dir / "loop-b.bmp", dir / "loop-a.bmp");
    fs::create_symlink(dir / "loop-a.bmp", dir / "loop-b.bmp");
    // The copy keeps a complete picture at its start, so only its 1 GiB size can cause the
    // refusal.
    fs::copy_file(dir / "good.bmp", dir / "sparse.bmp");
    fs::resize_file(dir / "sparse.bmp", std::uintmax_t{1} << 30);
    fs::copy_file(dir / "good.bmp", dir / "truncated.bmp");
    // Removing four bytes cuts into the last row's pixel data.
    fs::resize_file(dir / "truncated.bmp", file.size() - 4);

    struct Case {
        const char* Name;
        bool Reads;
    };
    for (const Case c :
         {Case{"good.bmp", true}, Case{"link.bmp", true}, Case{"fifo.bmp", false},
          Case{"dir.bmp", false}, Case{"zero.bmp", false}, Case{"missing.bmp", false},
          Case{"loop-a.bmp", false}, Case{"sparse.bmp", false}, Case{"truncated.bmp", false}}) {
        SCOPED_TRACE(c.Name);
        Bitmap screen = Marked();
        std::string error;
        EXPECT_EQ(ReadBitmapFile((dir / c.Name).c_str(), screen, error), c.Reads) << error;
        if (c.Reads) {
            EXPECT_EQ(screen.Pixels[0], At(picture, 0, 0));
            // Screen pixel ScreenWidth + 2 is x 2 on row 1. This checks that picture rows map to
            // screen rows top first.
            EXPECT_EQ(screen.Pixels[ScreenWidth + 2], At(picture, 2, 1));
        } else {
            EXPECT_TRUE(screen.Pixels == Marked().Pixels);
        }
        Picture decoded;
        // The picture reader must give the same answer as the screen reader. On success it returns
        // exactly the 3 x 2 picture, with no screen cut.
        EXPECT_EQ(ReadBitmapPicture((dir / c.Name).c_str(), decoded, error), c.Reads) << error;
        if (c.Reads) {
            EXPECT_TRUE(decoded.Pixels == picture.Pixels);
        }
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace rk::test
