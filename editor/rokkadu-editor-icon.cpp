// rokkadu-editor-icon: writes the editor's desktop icon in every theme size.
//
// rokkadu-editor-icon RKICONS.BMP OUTDIR
// writes OUTDIR/hicolor/<size>x<size>/apps/rokkadu-editor.png for each size:
// a gem from the game's tile sheet with a pencil across it.
#include "CaveView.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rokkadu-editor-icon RKICONS.BMP OUTDIR\n");
        return 2;
    }
    QImage sheet;
    if (!sheet.load(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "rokkadu-editor-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const auto tiles = rk::RestingCellImages(sheet);
    // Black is the cave's empty space: left transparent around the gem.
    QImage gem = tiles[rk::Gem].convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gem.height(); ++y)
        for (int x = 0; x < gem.width(); ++x)
            if (gem.pixel(x, y) == 0xff000000u) gem.setPixel(x, y, 0);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage icon(size, size, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        // The tiles grow by whole factors, so the pixel art stays sharp.
        const int scale = std::max(1, size / 24);
        const int tile = 24 * scale;
        const int at = (size - tile) / 2;
        p.drawImage(QRect(at, at, tile, tile), gem);
        // The pencil: from the top right towards the bottom left.
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(size * 0.5, size * 0.5);
        p.rotate(45);
        const qreal len = size * 0.9, w = std::max<qreal>(2.0, size * 0.16);
        p.setPen(QPen(Qt::black, std::max<qreal>(1.0, size / 48.0)));
        p.setBrush(QColor(250, 200, 40));
        p.drawRect(QRectF(-w / 2, -len / 2, w, len * 0.75));
        p.setBrush(QColor(240, 170, 170));
        p.drawRect(QRectF(-w / 2, -len / 2 - w * 0.5, w, w * 0.5));
        QPainterPath tip;
        tip.moveTo(-w / 2, len / 4);
        tip.lineTo(w / 2, len / 4);
        tip.lineTo(0, len / 2);
        tip.closeSubpath();
        p.setBrush(QColor(230, 200, 150));
        p.drawPath(tip);
        p.end();
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(outDir).arg(size);
        const QString file = dir + QStringLiteral("/rokkadu-editor.png");
        if (!QDir().mkpath(dir) || !icon.save(file, "PNG")) {
            std::fprintf(stderr, "rokkadu-editor-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
