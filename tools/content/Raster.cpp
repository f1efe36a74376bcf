// The software rasteriser of the artwork generator.
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace rk::art {

namespace {

// Each channel is rounded and clamped to 0..255 and the alpha byte is set opaque, so light that
// Add pushes past 255 saturates here.
std::uint32_t Pack(Rgb c) {
    auto ch = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return 0xff000000u | (ch(c.R) << 16) | (ch(c.G) << 8) | ch(c.B);
}

// The alpha byte is dropped.
Rgb Unpack(std::uint32_t p) {
    return Rgb{float((p >> 16) & 0xff), float((p >> 8) & 0xff), float(p & 0xff)};
}

} // namespace

Rgb Hex(std::uint32_t rgb) {
    return Unpack(rgb);
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
Rgb Mix(Rgb a, Rgb b, float t) {
    return Rgb{a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

Rgb Scale(Rgb c, float f) {
    return Rgb{std::clamp(c.R * f, 0.f, 255.f), std::clamp(c.G * f, 0.f, 255.f),
               std::clamp(c.B * f, 0.f, 255.f)};
}

// Mixes the three integers with multiplies and xor-shifts, then keeps the low 24 bits and divides
// by 2^24, which yields [0, 1).
float Noise(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / 16777216.f;
}

// Blends Noise at the four surrounding lattice corners with weights 3f² - 2f³, and floor keeps
// negative coordinates in the right cell. On a lattice point it equals Noise there; halfway
// between points, as at 2.5 cells, the weight is 0.5.
float SmoothNoise(float x, float y, float cell, int seed) {
    const float gx = x / cell, gy = y / cell;
    const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    float fx = gx - ix, fy = gy - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = Noise(ix, iy, seed), b = Noise(ix + 1, iy, seed);
    const float c = Noise(ix, iy + 1, seed), d = Noise(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

Canvas::Canvas(int width, int height) {
    Pic.Width = width;
    Pic.Height = height;
    // Every pixel starts opaque black.
    Pic.Pixels.assign(static_cast<std::size_t>(width) * height, 0xff000000u);
}

void Canvas::Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= Pic.Width || y >= Pic.Height) return;
    Pic.Pixels[static_cast<std::size_t>(y) * Pic.Width + x] = Pack(c);
}

void Canvas::Add(int x, int y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= Pic.Width || y >= Pic.Height) return;
    // Get then Set: the sum is clamped only when Pack rounds it.
    const Rgb o = Get(x, y);
    Set(x, y, Rgb{o.R + c.R * a, o.G + c.G * a, o.B + c.B * a});
}

Rgb Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= Pic.Width || y >= Pic.Height) return Rgb{};
    return Unpack(Pic.Pixels[static_cast<std::size_t>(y) * Pic.Width + x]);
}

void Canvas::FillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, c);
}

bool InsidePolygon(const float* xs, const float* ys, int n, float px, float py) {
    bool inside = false;
    // Even-odd rule: it toggles for each edge that straddles py and crosses the horizontal line
    // right of px, and the straddle test keeps the divisor non-zero.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if ((ys[i] > py) != (ys[j] > py) &&
            px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i])
            inside = !inside;
    }
    return inside;
}

void Canvas::Blit(const Canvas& from, int sx, int sy, int w, int h, int x, int y, bool mirror) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            Set(x + (mirror ? w - 1 - i : i), y + j, from.Get(sx + i, sy + j));
}

} // namespace rk::art
