// A small software rasteriser for the artwork generator: colours, shapes and noise.
#pragma once

#include "Bmp.h"

#include <cstdint>
#include <vector>

namespace rk::art {

// An opaque colour with float channels 0..255, so shading can mix freely
// before it is rounded into a pixel.
struct Rgb {
    float R = 0, G = 0, B = 0;
};

// The colour of a 0xRRGGBB value.
Rgb Hex(std::uint32_t rgb);

// a + (b - a) * t, channel by channel.
Rgb Mix(Rgb a, Rgb b, float t);

// The colour scaled by f (f > 1 brightens), clamped to 0..255.
Rgb Scale(Rgb c, float f);

// A deterministic hash of (x, y, seed) in [0, 1): the grain of every texture,
// so the generator draws the same pixels on every run.
float Noise(int x, int y, int seed);

// Smooth value noise in [0, 1) with cells of `cell` pixels.
float SmoothNoise(float x, float y, float cell, int seed);

// A picture being drawn: a Picture with drawing operations. Pixels outside are
// ignored, so shapes may overlap the edge.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return Pic.Width; }
    int Height() const { return Pic.Height; }

    // Sets one pixel.
    void Set(int x, int y, Rgb c);
    // Adds c to the pixel, clamped: light and glow.
    void Add(int x, int y, Rgb c, float a);
    // The pixel at (x, y); black outside.
    Rgb Get(int x, int y) const;

    // Fills the rectangle x..x+w-1, y..y+h-1.
    void FillRect(int x, int y, int w, int h, Rgb c);

    // Copies the rectangle (sx, sy, w, h) of `from` to (x, y), mirrored left to
    // right when `mirror` is set.
    void Blit(const Canvas& from, int sx, int sy, int w, int h, int x, int y, bool mirror = false);

    const Picture& Result() const { return Pic; }
    Picture& Result() { return Pic; }

private:
    Picture Pic;
};

// True when (px, py) lies inside the polygon of n points.
bool InsidePolygon(const float* xs, const float* ys, int n, float px, float py);

} // namespace rk::art
