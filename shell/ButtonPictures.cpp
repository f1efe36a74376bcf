// The pictures of the menu panel's buttons, drawn pixel by pixel.
#include "ButtonPictures.h"

#include <QPixmap>

#include <algorithm>
#include <array>
#include <string_view>

namespace rk {

namespace {

using Rows = std::array<std::string_view, 16>;

// One character per pixel; the colours are in PixelColour.
constexpr Rows PlayRows = {
    "kkkkkkkkkkkkkkkk", //
    "kwwkkwwkkwwkkwwk", //
    "kkkkkkkkkkkkkkkk", //
    "kccccccccrrcccck", //
    "kccccccccrrcccck", //
    "kcccccrrrrrrcrck", //
    "kccccrcccrrrrcck", //
    "kcccccccrrrcccck", //
    "kcccccccrrrcccck", //
    "kccccccrrccrrcck", //
    "kcccccrrccccrrck", //
    "kccccrrcccccccrk", //
    "kcccccccccccccck", //
    "kkkkkkkkkkkkkkkk", //
    "kwwkkwwkkwwkkwwk", //
    "kkkkkkkkkkkkkkkk", //
};

constexpr Rows HelpRows = {
    ".....oooooo.....", //
    "....oyyyyyyo....", //
    "....oyyooyyo....", //
    ".....oo.oyyo....", //
    "......ooyyo.....", //
    "......oyyo......", //
    ".......oo.......", //
    "................", //
    "......oyyo......", //
    ".bbbbb.oo.bbbbb.", //
    "bwwwwwbbbbwwwwwb", //
    "bwkkkwwbbwwkkkwb", //
    "bwwwwwwbbwwwwwwb", //
    "bwkkkkwbbwkkkkwb", //
    "bwwwwwwbbwwwwwwb", //
    "bbbbbbbbbbbbbbbb", //
};

constexpr Rows EraserRows = {
    "................", //
    "................", //
    "................", //
    "........kkkkkkkk", //
    ".......kppppppkk", //
    "......kppppppkbk", //
    ".....kppppppkbbk", //
    "....kppppppkbbk.", //
    "...kppppppkbbk..", //
    "..kkkkkkkkbbk...", //
    "..kbbbbbbkbk....", //
    "..kbbbbbbkk.....", //
    "..kkkkkkkk......", //
    "................", //
    "................", //
    "................", //
};

constexpr bool AllRowsSixteen(const Rows& rows) {
    for (std::string_view row : rows)
        if (row.size() != 16) return false;
    return true;
}
static_assert(AllRowsSixteen(PlayRows) && AllRowsSixteen(HelpRows) && AllRowsSixteen(EraserRows));

QRgb PixelColour(char c) {
    switch (c) {
    case 'k':
        return qRgb(40, 40, 40); // film and outlines
    case 'w':
        return qRgb(240, 240, 240); // film holes, paper
    case 'c':
        return qRgb(200, 225, 240); // the picture on the film
    case 'r':
        return qRgb(210, 20, 20); // the running figure
    case 'y':
        return qRgb(255, 220, 0); // the question mark
    case 'o':
        return qRgb(150, 110, 0); // its outline
    case 'b':
        return qRgb(30, 60, 150); // book cover, eraser sleeve
    case 'p':
        return qRgb(240, 140, 160); // eraser rubber
    default:
        return qRgba(0, 0, 0, 0);
    }
}

const Rows& RowsOf(ButtonPicture picture) {
    switch (picture) {
    case ButtonPicture::Play:
        return PlayRows;
    case ButtonPicture::Help:
        return HelpRows;
    case ButtonPicture::Eraser:
        break;
    }
    return EraserRows;
}

} // namespace

QImage ButtonImage(ButtonPicture picture) {
    QImage image(16, 16, QImage::Format_ARGB32);
    const Rows& rows = RowsOf(picture);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, PixelColour(rows[y][x]));
    return image;
}

QImage GreyedButtonImage(ButtonPicture picture) {
    QImage image = ButtonImage(picture);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0) continue;
            // A light grey of the picture's brightness, as disabled buttons look.
            const int grey = 110 + qGray(p) * 110 / 255;
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return image;
}

QIcon ButtonIcon(ButtonPicture picture, int largestScale) {
    const QImage normal = ButtonImage(picture);
    const QImage greyed = GreyedButtonImage(picture);
    QIcon icon;
    for (int scale = 1; scale <= std::max(largestScale, 1); ++scale) {
        const QSize size(16 * scale, 16 * scale);
        icon.addPixmap(
            QPixmap::fromImage(normal.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)),
            QIcon::Normal);
        icon.addPixmap(
            QPixmap::fromImage(greyed.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)),
            QIcon::Disabled);
    }
    return icon;
}

} // namespace rk
