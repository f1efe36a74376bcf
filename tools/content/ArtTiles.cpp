// The cave tiles of the artwork: dirt, the walls, the blast and the exit.
#include "ArtworkParts.h"

#include "Artwork.h"
#include "CaveText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace rk::art {

// ---- Dirt ----

// Packed earth with a few pebbles; `keep` is the share of it left while it is
// being dug away (1 whole, 0 gone), crumbling from the top.
Canvas DrawDirt(float keep) {
    Canvas c = Tile();
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float g = TiledGrain(x, y, 11);
            const float fine = Noise(x, y, 12);
            Rgb col = g < 0.45f ? Mix(DirtDark, DirtMid, (g - 0.3f) / 0.15f)
                                : Mix(DirtMid, DirtLight, (g - 0.45f) / 0.25f);
            if (fine > 0.93f) col = Scale(col, 1.25f);
            if (fine < 0.06f) col = Scale(col, 0.7f);
            c.Set(x, y, col);
        }
    struct Pebble {
        float X, Y, Rx, Ry;
    };
    const std::array<Pebble, 4> pebbles{
        {{5, 6, 2.2f, 1.6f}, {16.5f, 4, 1.6f, 1.2f}, {13, 14, 2.6f, 1.8f}, {4.5f, 19, 1.5f, 1.2f}}};
    for (const Pebble& p : pebbles)
        for (int y = int(p.Y - p.Ry - 1); y <= int(p.Y + p.Ry + 1); ++y)
            for (int x = int(p.X - p.Rx - 1); x <= int(p.X + p.Rx + 1); ++x) {
                const float u = (x + 0.5f - p.X) / p.Rx, v = (y + 0.5f - p.Y) / p.Ry;
                if (u * u + v * v > 1) continue;
                const float l = 0.55f + 0.6f * std::max(0.f, -u * 0.6f - v * 0.8f);
                c.Set(x, y, Scale(Hex(0x8a7a66), l));
            }
    if (keep >= 1) return c;
    // Crumbling: the earth breaks into clods that shrink and sink to the floor.
    Canvas out = Tile();
    const int sink = int(std::lround((1.f - keep) * 7.f));
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float chunk = SmoothNoise(float(x), float(y), 2.5f, 13);
            if (chunk < 0.2f + 0.75f * (1.f - keep)) continue;
            const int ty =
                std::min(T - 1, y + sink + int(4.f * (1.f - keep) * Noise(x / 3, 0, 14)));
            out.Set(x, ty, Scale(c.Get(x, y), 0.55f + 0.45f * keep));
        }
    return out;
}

// ---- Walls ----

Canvas DrawSteelWall() {
    Canvas c = Tile();
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float brushed = Noise(x, 0, 21) * 0.5f + Noise(x, y, 22) * 0.5f;
            Rgb col = Scale(SteelMid, 0.9f + 0.2f * brushed);
            if (x < 2 || y < 2) col = SteelLight;
            if (x >= T - 2 || y >= T - 2) col = SteelDark;
            if ((x == 0 && y == T - 1) || (x == T - 1 && y == 0)) col = SteelMid;
            if ((x < 2 && y >= T - 2 + (x == 1 ? 0 : 1)) ||
                (y < 2 && x >= T - 2 + (y == 1 ? 0 : 1)))
                col = SteelMid;
            c.Set(x, y, col);
        }
    // A darker seam inside the bevel frames the plate.
    for (int k = 3; k < T - 3; ++k) {
        c.Set(k, 3, Scale(SteelMid, 0.75f));
        c.Set(3, k, Scale(SteelMid, 0.75f));
        c.Set(k, T - 4, Scale(SteelMid, 1.18f));
        c.Set(T - 4, k, Scale(SteelMid, 1.18f));
    }
    for (int rx : {6, 17})
        for (int ry : {6, 17}) {
            c.Set(rx, ry, SteelLight);
            c.Set(rx + 1, ry, Scale(SteelLight, 0.85f));
            c.Set(rx, ry + 1, Scale(SteelLight, 0.85f));
            c.Set(rx + 1, ry + 1, SteelDark);
            c.Set(rx + 2, ry + 1, Scale(SteelDark, 1.3f));
            c.Set(rx + 1, ry + 2, Scale(SteelDark, 1.3f));
        }
    return c;
}

Canvas DrawBrickWall() {
    Canvas c = Tile();
    c.FillRect(0, 0, T, T, Mortar);
    for (int row = 0; row < 4; ++row) {
        const int y0 = row * 6;
        const int shift = (row % 2) * 6;
        for (int b = -1; b < 2; ++b) {
            const int x0 = b * 12 + shift;
            const float tint = 0.82f + 0.3f * Noise(b + 7, row, 31);
            for (int y = y0; y < y0 + 5; ++y)
                for (int x = x0; x < x0 + 11; ++x) {
                    if (x < 0 || x >= T) continue;
                    Rgb col = Scale(Brick, tint * (0.9f + 0.2f * Noise(x, y, 32)));
                    if (y == y0) col = Scale(col, 1.3f);
                    if (y == y0 + 4 || x == x0 + 10) col = Scale(col, 0.68f);
                    c.Set(x, y, col);
                }
        }
    }
    return c;
}

// ---- Blast ----

// Four frames of an explosion: a white flash and then a fireball, both filling
// the whole cell so that the nine cells of a blast merge into one; then fire
// breaking up, and smoke with embers.
Canvas DrawBlast(int frame) {
    Canvas c = Tile();
    const float radius[] = {0, 21.f, 23.f, 15.f, 17.f};
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float dx = x + 0.5f - 12.f, dy = y + 0.5f - 12.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The flames lick inwards but never darken the cell's edge, where
            // it meets the neighbouring blast.
            const float edge = std::min({x + 0.5f, y + 0.5f, T - x - 0.5f, T - y - 0.5f});
            const float lick = std::min(1.f, edge / 4.f);
            const float wobble = 2.2f * lick * SmoothNoise(float(x), float(y), 4.f, 50 + frame);
            const float t = (d + wobble) / radius[frame];
            if (frame == 1) {
                c.Set(x, y,
                      t < 0.5f ? Mix(White, Spark, t / 0.5f)
                               : Mix(Spark, Flame, 0.7f * (t - 0.5f) / 0.5f));
            } else if (frame < 4) {
                if (t > 1.f) continue;
                Rgb col;
                if (t < 0.3f)
                    col = Mix(White, Spark, t / 0.3f);
                else if (t < 0.65f)
                    col = Mix(Spark, Flame, (t - 0.3f) / 0.35f);
                else
                    col = Mix(Flame, Ember, (t - 0.65f) / 0.35f);
                if (frame == 3)
                    col = Mix(col, Ember, 0.25f * SmoothNoise(float(x), float(y), 3.f, 57));
                c.Set(x, y, col);
            } else {
                const float smoke = SmoothNoise(float(x), float(y), 3.f, 58);
                if (t > 1.f || smoke < 0.35f) continue;
                Rgb col = Mix(Hex(0x301818), Hex(0x6a4a44), smoke);
                if (Noise(x, y, 59) > 0.93f) col = Flame;
                c.Set(x, y, col);
            }
        }
    return c;
}

// ---- Exit ----

// A door in a steel frame; open, it is full of light.
Canvas DrawExit(bool open) {
    Canvas c = DrawSteelWall();
    // The arch: a rectangle with a round top.
    auto inArch = [](int x, int y) {
        const float px = x + 0.5f, py = y + 0.5f;
        if (px < 5 || px > 19 || py > 21) return false;
        if (py >= 11) return true;
        return std::hypot(px - 12.f, py - 11.f) <= 7.f;
    };
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            if (!inArch(x, y)) {
                // A dark rim just outside the arch.
                for (int k = 0; k < 4; ++k)
                    if (inArch(x + (k == 0) - (k == 1), y + (k == 2) - (k == 3)))
                        c.Set(x, y, SteelDark);
                continue;
            }
            if (open) {
                const float d = std::hypot(x + 0.5f - 12.f, (y + 0.5f - 13.f) * 0.8f) / 9.f;
                Rgb col = d < 0.35f ? Mix(White, Spark, d / 0.35f)
                                    : Mix(Spark, Hex(0xffb640), (d - 0.35f) / 0.65f);
                c.Set(x, y, col);
            } else {
                Rgb col = Hex(0x3a2c22);
                if (x % 4 == 1) col = Hex(0x24190f);
                if (y == 14 || y == 15) col = Hex(0x707a88);
                if (y == 14) col = Hex(0x9aa6b6);
                c.Set(x, y, col);
            }
        }
    if (open) {
        Twinkle(c, 9, 9, 2, White);
        Twinkle(c, 15, 17, 2, White);
    } else {
        c.Set(16, 17, Hex(0xf2c12e));
        c.Set(16, 18, Hex(0xa8740e));
    }
    return c;
}

} // namespace rk::art
