// The pictures of the menu panel's buttons as Qt images and icons; the
// drawing itself is the presentation's, shared with the web page.
#include "ButtonPictures.h"

#include <QPixmap>

#include <algorithm>

namespace rk {

namespace {

// Lets the presentation draw into a flat pixel buffer, then copies it row by row into an ARGB32
// image, which keeps the alpha so the area around the drawing stays transparent.
QImage PictureImage(ButtonPicture picture, bool greyed) {
    ButtonPixels pixels{};
    DrawButtonPicture(picture, greyed, pixels);
    QImage image(ButtonPictureSize, ButtonPictureSize, QImage::Format_ARGB32);
    // The buffer is row-major: pixel (x, y) sits at y * ButtonPictureSize + x.
    for (int y = 0; y < ButtonPictureSize; ++y)
        for (int x = 0; x < ButtonPictureSize; ++x)
            image.setPixel(x, y, pixels[static_cast<std::size_t>(y * ButtonPictureSize + x)]);
    return image;
}

} // namespace

QImage ButtonImage(ButtonPicture picture) {
    return PictureImage(picture, false);
}

QImage GreyedButtonImage(ButtonPicture picture) {
    return PictureImage(picture, true);
}

QIcon ButtonIcon(ButtonPicture picture, int largestScale) {
    const QImage normal = ButtonImage(picture);
    const QImage greyed = GreyedButtonImage(picture);
    QIcon icon;
    // The loop always runs at least once, so a largestScale of 0 or less still gives the 16-pixel
    // pictures; a largestScale of 3 adds 16, 32 and 48 pixels, both normal and disabled.
    for (int scale = 1; scale <= std::max(largestScale, 1); ++scale) {
        const QSize size(16 * scale, 16 * scale);
        // FastTransformation enlarges pixel for pixel, with no smoothing, so scaled pictures stay
        // sharp.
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
