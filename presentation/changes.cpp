// Finding what changed between the frame on the screen and the next one.
#include "Presentation.h"

#include <algorithm>
#include <cstring>

namespace rk {

namespace {

// Whether two rows hold the same pixels. Most rows of a frame are unchanged,
// so this is the common answer; compared two pixels at a time and without an
// early exit, so that the compiler can take many at once.
bool SameRow(const std::uint32_t* a, const std::uint32_t* b) {
    static_assert(ScreenWidth % 2 == 0);
    std::uint64_t diff = 0;
    for (int x = 0; x < ScreenWidth; x += 2) {
        std::uint64_t wa = 0;
        std::uint64_t wb = 0;
        std::memcpy(&wa, a + x, sizeof wa);
        std::memcpy(&wb, b + x, sizeof wb);
        diff |= wa ^ wb;
    }
    return diff == 0;
}

} // namespace

int FindChanges(const Bitmap& now, Bitmap& shown, ChangedRects& out) {
    out.Count = 0;
    for (int band = 0; band < ViewRows; ++band) {
        int left = ScreenWidth;
        int right = 0;
        for (int y = band * CellSize; y < (band + 1) * CellSize; ++y) {
            const std::uint32_t* a = &now.Pixels[static_cast<std::size_t>(y * ScreenWidth)];
            const std::uint32_t* b = &shown.Pixels[static_cast<std::size_t>(y * ScreenWidth)];
            if (SameRow(a, b)) continue;
            // Only the columns outside the span found so far can widen it.
            int x = 0;
            while (x < left && a[x] == b[x])
                ++x;
            if (x == ScreenWidth) continue; // the whole row is the same
            left = std::min(left, x);
            int end = ScreenWidth;
            while (end > right && a[end - 1] == b[end - 1])
                --end;
            right = std::max(right, end);
        }
        if (left >= right) continue;
        Rect& r = out.Bands[static_cast<std::size_t>(out.Count++)];
        r = Rect{left, band * CellSize, right, (band + 1) * CellSize};
        for (int y = r.Top; y < r.Bottom; ++y) {
            const std::size_t at = static_cast<std::size_t>(y * ScreenWidth + left);
            std::memcpy(&shown.Pixels[at], &now.Pixels[at],
                        static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
        }
    }
    return out.Count;
}

} // namespace rk
