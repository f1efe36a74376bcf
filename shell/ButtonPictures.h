// The pictures of the menu panel's buttons as Qt images and icons.
#pragma once

#include "Presentation.h"

#include <QIcon>
#include <QImage>

namespace rk {

// The 16 x 16 picture, transparent around the drawing.
QImage ButtonImage(ButtonPicture picture);

// The same picture greyed, as a disabled button shows it.
QImage GreyedButtonImage(ButtonPicture picture);

// An icon with the normal and the greyed picture, each also at the
// whole-number multiples of its size up to largestScale, enlarged pixel for
// pixel, so that a scaled window shows the pictures as sharp as the rest.
QIcon ButtonIcon(ButtonPicture picture, int largestScale);

} // namespace rk
