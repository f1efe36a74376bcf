// The screen bitmap's one drawing operation: a clipped rectangle copy, plain or ORed.
#include "Presentation.h"

#include <algorithm>
#include <cstring>

namespace rk {

namespace {

using Pixel = std::uint32_t;

// Cell images are the bulk of every frame; a fixed width lets the compiler
// turn each row into a few vector moves.
constexpr int TileSize = CellSize;

void CopyTile(Pixel* to, const Pixel* from, int height, CopyMode mode) {
    if (mode == CopyMode::Plain) {
        for (int row = 0; row < height; ++row, to += ScreenWidth, from += ScreenWidth)
            std::memcpy(to, from, TileSize * sizeof(Pixel));
    } else {
        // Through a local row, so the compiler knows the two rows are apart
        // and combines several pixels at a time.
        for (int row = 0; row < height; ++row, to += ScreenWidth, from += ScreenWidth) {
            Pixel line[TileSize];
            std::memcpy(line, from, sizeof line);
            for (int i = 0; i < TileSize; ++i)
                line[i] |= to[i];
            std::memcpy(to, line, sizeof line);
        }
    }
}

// One row of `width` pixels. Source and destination may overlap when a
// bitmap is copied onto itself, so the plain copy moves and the OR walks the
// row in the direction that reads every pixel before it is written.
void CopyRow(Pixel* to, const Pixel* from, int width, CopyMode mode) {
    if (mode == CopyMode::Plain) {
        std::memmove(to, from, static_cast<std::size_t>(width) * sizeof(Pixel));
    } else if (to <= from) {
        for (int i = 0; i < width; ++i)
            to[i] |= from[i];
    } else {
        for (int i = width - 1; i >= 0; --i)
            to[i] |= from[i];
    }
}

} // namespace

void CopyRect(Bitmap& to, int x, int y, const Bitmap& from, const Rect& source, CopyMode mode) {
    // Clip the source to its bitmap, moving the destination corner along.
    int left = source.Left;
    int top = source.Top;
    int right = std::min(source.Right, ScreenWidth);
    int bottom = std::min(source.Bottom, ScreenHeight);
    if (left < 0) {
        x -= left;
        left = 0;
    }
    if (top < 0) {
        y -= top;
        top = 0;
    }
    // Then clip the destination to its bitmap, trimming the source alike.
    if (x < 0) {
        left -= x;
        x = 0;
    }
    if (y < 0) {
        top -= y;
        y = 0;
    }
    right = std::min(right, left + (ScreenWidth - x));
    bottom = std::min(bottom, top + (ScreenHeight - y));
    const int width = right - left;
    const int height = bottom - top;
    if (width <= 0 || height <= 0) return;

    Pixel* dst = to.Pixels.data() + y * ScreenWidth + x;
    const Pixel* src = from.Pixels.data() + top * ScreenWidth + left;
    const bool self = &to == &from;
    if (width == TileSize && !self) {
        CopyTile(dst, src, height, mode);
        return;
    }
    if (self && dst > src) {
        // Copying down within one picture: go bottom-up so no row is
        // overwritten before it has been read.
        for (int row = height - 1; row >= 0; --row)
            CopyRow(dst + row * ScreenWidth, src + row * ScreenWidth, width, mode);
        return;
    }
    for (int row = 0; row < height; ++row)
        CopyRow(dst + row * ScreenWidth, src + row * ScreenWidth, width, mode);
}

} // namespace rk
