// rokkadu-icon: writes the desktop icon in every theme size from the tile sheet.
//
// rokkadu-icon RKICONS.BMP OUTDIR
// writes OUTDIR/hicolor/<size>x<size>/apps/rokkadu.png for each icon size.
#include "FileAccess.h"
#include "Icon.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    // Exit code 2 is for wrong arguments; 1 is for any failure to load, draw or write.
    if (argc != 3) {
        std::fprintf(stderr, "usage: rokkadu-icon RKICONS.BMP OUTDIR\n");
        return 2;
    }
    try {
        rk::Bitmap sheet;
        std::string error;
        if (!rk::LoadScreenBitmap(argv[1], sheet, error)) {
            std::fprintf(stderr, "rokkadu-icon: %s\n", error.c_str());
            return 1;
        }
        const QString outDir = QString::fromLocal8Bit(argv[2]);
        // A failure at one size stops the run, and the sizes already written stay on disk.
        for (const int size : rk::IconSizes) {
            const rk::Picture icon = rk::MakeIcon(sheet, size);
            // Picture pixels are already 0xAARRGGBB, so they go into the ARGB32 image unchanged.
            QImage image(icon.Width, icon.Height, QImage::Format_ARGB32);
            for (int y = 0; y < icon.Height; ++y)
                for (int x = 0; x < icon.Width; ++x)
                    image.setPixel(x, y, icon.Pixels[static_cast<std::size_t>(y) * icon.Width + x]);
            // Both %2 take the size, so 48 gives OUTDIR/hicolor/48x48/apps.
            const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(outDir).arg(size);
            const QString file = dir + QStringLiteral("/rokkadu.png");
            // Encoded in memory, then written whole or not at all.
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            // Starts as a write failure, so a directory that cannot be made or a PNG that fails to
            // encode is reported without touching the file.
            rk::FileStatus status{rk::FileFault::WriteFailed, 0};
            if (QDir().mkpath(dir) && image.save(&buffer, "PNG"))
                status = rk::WriteFileAtomically(QFile::encodeName(file).toStdString(),
                                                 std::string_view(png.constData(), png.size()));
            if (!status) {
                std::fprintf(
                    stderr, "rokkadu-icon: %s\n",
                    rk::DescribeFileStatus(QFile::encodeName(file).toStdString(), status).c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        // MakeIcon throws for a size below one tile or for a cell code with no image; both end the
        // run here.
        std::fprintf(stderr, "rokkadu-icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
