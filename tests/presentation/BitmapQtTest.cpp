// The bitmap decoder against Qt's reader, which loaded the game's pictures
// before: the shipped pictures and files of every depth come out the same.
#include "BitmapFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace rk::test {
namespace {

// The file decoded as the game did with Qt: a Windows bitmap whatever the
// name says, in RGB32, cut or extended with black to 360 x 240.
bool DecodeWithQt(const Bytes& file, Bitmap& out) {
    QByteArray bytes(reinterpret_cast<const char*>(file.data()),
                     static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) return false;
    image = image.convertToFormat(QImage::Format_RGB32);
    out.Pixels.fill(0xff000000u);
    for (int y = 0; y < std::min(image.height(), ScreenHeight); ++y)
        for (int x = 0; x < std::min(image.width(), ScreenWidth); ++x)
            out.Pixels[static_cast<std::size_t>(y) * ScreenWidth + x] = image.pixel(x, y);
    return true;
}

void ExpectSameAsQt(const Bytes& file) {
    Bitmap ours;
    Bitmap qt;
    std::string error;
    ASSERT_TRUE(DecodeBitmapFile(file.data(), file.size(), ours, error)) << error;
    ASSERT_TRUE(DecodeWithQt(file, qt));
    for (std::size_t i = 0; i < ours.Pixels.size(); ++i)
        ASSERT_EQ(ours.Pixels[i], qt.Pixels[i])
            << "at " << i % ScreenWidth << ", " << i / ScreenWidth;
}

TEST(BitmapQt, TheShippedPicturesDecodeAsBefore) {
    for (const char* name : {"RKICONS.BMP", "RKPICT.BMP"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(ROKKADU_SOURCE_DIR) + "/data/" + name, std::ios::binary);
        const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(file.empty());
        ExpectSameAsQt(file);
    }
}

// Sound files of every kind Qt reads the same way. Not compared: channels
// narrower than 8 bits, which Qt leaves short of full (31 of 31 becomes 248),
// and pixels that run-length data skips, which Qt paints in the palette's
// first colour; both have tests of their own.
TEST(BitmapQt, FilesOfEveryDepthDecodeAsQtDecodesThem) {
    const BmpKind kinds[] = {
        {"1 bit", 1},
        {"4 bits", 4},
        {"8 bits", 8},
        {"RLE8", 8, 1},
        {"RLE4", 4, 2},
        {"24 bits", 24},
        {"32 bits", 32},
        {"32 bits, masks", 32, 3, 40, false, {0xff0000, 0xff00, 0xff}},
        {"8 bits, top-down", 8, 0, 40, true},
        {"24 bits, top-down", 24, 0, 40, true},
        {"24 bits, old header", 24, 0, 12},
    };
    for (const auto& kind : kinds) {
        const int colours = kind.Bits == 1 ? 2 : kind.Bits == 4 ? 16 : 256;
        const auto palette = TestColours(colours);
        for (const auto& [w, h] : {std::pair{400, 300}, std::pair{13, 7}, std::pair{360, 240}}) {
            SCOPED_TRACE(std::string(kind.Name) + " at " + std::to_string(w) + "x" +
                         std::to_string(h));
            ExpectSameAsQt(EncodeBmp(TestPicture(w, h, palette), kind, palette));
        }
    }
}

} // namespace
} // namespace rk::test
