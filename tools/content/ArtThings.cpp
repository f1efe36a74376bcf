// The round things of the artwork: the boulder, the gem and the bomb.
#include "ArtworkParts.h"

#include "Artwork.h"
#include "CaveText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace rk::art {

// ---- Round things ----

// A boulder turned by `turn` radians: the light stays, the markings turn with
// the stone, which is drawn with a four-fold pattern so a quarter turn brings
// it back to rest.
Canvas DrawBoulder(float turn) {
    Canvas c = Tile();
    const float cx = 11.5f, cy = 12.f;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float ang = std::atan2(dy, dx);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float rim =
                10.4f + 0.7f * std::cos(4 * (ang - turn)) + 0.3f * std::cos(8 * (ang - turn) + 1.f);
            if (r > rim) continue;
            const float nx = dx / rim, ny = dy / rim;
            const float nz = std::sqrt(std::max(0.f, 1 - nx * nx - ny * ny));
            float shade = 0.28f + 0.9f * Lambert(nx, ny, nz);
            // Pits and flecks, repeated every quarter turn.
            for (int k = 0; k < 4; ++k) {
                const float a = turn + k * Pi / 2;
                const float px = cx + 5.8f * std::cos(a + 0.35f),
                            py = cy + 5.8f * std::sin(a + 0.35f);
                const float d1 = std::hypot(x + 0.5f - px, y + 0.5f - py);
                if (d1 < 1.7f)
                    shade *= 0.62f;
                else if (d1 < 2.4f)
                    shade *= 1.08f;
                const float qx = cx + 2.6f * std::cos(a + 1.2f),
                            qy = cy + 2.6f * std::sin(a + 1.2f);
                if (std::hypot(x + 0.5f - qx, y + 0.5f - qy) < 0.9f) shade *= 0.75f;
            }
            shade *= 0.92f + 0.16f * Noise(x, y, 41);
            Rgb col = Mix(StoneDark, Stone, std::min(1.f, shade));
            if (shade > 1) col = Scale(col, shade);
            col = Mix(col, White, 0.35f * Specular(nx, ny, nz, 18));
            if (r > rim - 1.f) col = Scale(col, 0.7f);
            c.Set(x, y, col);
        }
    return c;
}

// A cut gem at centre (ox + 12 * scale, ...), turned about its upright axis by
// `turn` radians; eight facets, so an eighth of a turn brings it back to rest.
void DrawGemAt(Canvas& c, float ox, float oy, float scale, float turn) {
    const float cx = ox + 12.f * scale;
    const float tableY = oy + 3.5f * scale, girdleY = oy + 9.f * scale, tipY = oy + 21.5f * scale;
    const float tableR = 5.5f * scale, girdleR = 10.f * scale;
    const float xs[] = {cx - tableR, cx + tableR, cx + girdleR, cx, cx - girdleR};
    const float ys[] = {tableY, tableY, girdleY, tipY, girdleY};
    const float facet = 2 * Pi / 8;
    for (int y = int(tableY) - 1; y <= int(tipY) + 1; ++y)
        for (int x = int(cx - girdleR) - 1; x <= int(cx + girdleR) + 1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (!InsidePolygon(xs, ys, 5, px, py)) continue;
            const bool crown = py < girdleY;
            const float radius =
                crown ? tableR + (girdleR - tableR) * (py - tableY) / (girdleY - tableY)
                      : girdleR * (tipY - py) / (tipY - girdleY);
            const float s = std::clamp((px - cx) / std::max(radius, 0.5f), -1.f, 1.f);
            const float a = std::asin(s);
            const float rel = a - turn;
            const float idx = std::floor(rel / facet);
            const float normalAngle = turn + (idx + 0.5f) * facet;
            const float edge = rel / facet - idx;
            // Facet normal: sideways by its angle, tilted up on the crown and
            // down on the pavilion.
            const float nx = std::sin(normalAngle) * 0.8f;
            const float ny = crown ? -0.55f : 0.5f;
            const float nz = std::cos(normalAngle) * 0.8f;
            float l = Lambert(nx, ny, nz) * 1.6f;
            Rgb col = crown ? Mix(GemDark, GemLight, std::min(1.f, l * 0.9f + 0.15f))
                            : Mix(GemDeep, GemMid, std::min(1.f, l * 1.2f + 0.1f));
            if (crown && py < tableY + 2.2f * scale && std::abs(px - cx) < tableR - 1.2f * scale)
                col = Mix(GemMid, GemLight, 0.7f);
            if (edge < 0.12f || edge > 0.88f) col = Scale(col, crown ? 1.25f : 1.35f);
            if (std::abs(py - girdleY) < 0.6f) col = Mix(col, GemLight, 0.45f);
            c.Set(x, y, col);
        }
}

Canvas DrawGem(float turn) {
    Canvas c = Tile();
    DrawGemAt(c, 0, 0, 1.f, turn);
    // The glint moves across the table as the gem turns.
    const int gx = 8 + int(std::lround(4.f * std::sin(turn * 4.f)));
    Twinkle(c, gx, 5, 2, GemLight);
    return c;
}

// A gem being picked up: it shrinks into a burst of light.
Canvas DrawGemTaken(int frame) {
    Canvas c = Tile();
    if (frame == 1) {
        DrawGemAt(c, 3.f, 4.f, 0.75f, 0.2f);
        Twinkle(c, 12, 12, 5, GemLight);
        Twinkle(c, 4, 5, 2, GemLight);
        Twinkle(c, 20, 18, 2, GemLight);
    } else {
        Twinkle(c, 12, 12, 8, GemLight);
        Twinkle(c, 5, 4, 2, GemLight);
        Twinkle(c, 19, 5, 3, GemLight);
        Twinkle(c, 4, 19, 3, GemLight);
        Twinkle(c, 20, 20, 2, GemLight);
    }
    return c;
}

// ---- Bomb ----

// The bomb with its fuse burnt down to `fuse` (1 whole, 0 gone); `glow` heats
// the shell red (a lit bomb about to go off), `spark` draws the burning tip,
// larger with `flicker`.
Canvas DrawBomb(float fuse, float glow, bool spark, int flicker) {
    Canvas c = Tile();
    const float cx = 11.f, cy = 13.5f, r = 8.8f;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
            const float d2 = dx * dx + dy * dy;
            if (d2 > 1) continue;
            const float nz = std::sqrt(1 - d2);
            const float l = 0.3f + 0.9f * Lambert(dx, dy, nz);
            Rgb col = Scale(BombBody, l);
            // The heat glows through the shell from its core, as in iron in a
            // forge: dull red at the rim, orange at the heart.
            const Rgb heat = Mix(Hex(0xb82010), Hex(0xffa040), nz * nz);
            col = Mix(col, heat, glow * (0.55f + 0.4f * nz));
            col = Mix(col, White, 0.75f * Specular(dx, dy, nz, 24));
            c.Set(x, y, col);
        }
    // The brass neck that holds the fuse.
    for (int y = 3; y < 6; ++y)
        for (int x = 14; x < 18; ++x)
            c.Set(x, y + (x - 14) / 3,
                  Scale(Hex(0xc09a4a), x == 14 ? 1.25f : (y == 5 ? 0.7f : 1.f)));
    // The fuse curls up and to the right from the neck.
    const std::array<std::array<int, 2>, 7> path{
        {{17, 3}, {18, 2}, {19, 2}, {20, 1}, {21, 1}, {22, 2}, {22, 3}}};
    const int len = int(std::lround(fuse * path.size()));
    for (int k = 0; k < len; ++k)
        c.Set(path[k][0], path[k][1], Scale(Fuse, k % 2 ? 0.8f : 1.f));
    if (spark) {
        const auto& tip = path[std::max(0, len - 1)];
        Twinkle(c, tip[0], tip[1], 2 + flicker, Flame);
        c.Add(tip[0] - 1, tip[1] + 1, Spark, 0.6f);
        // Sparks thrown off the burning tip, in a new place each frame.
        const int flyX[] = {-3, 3, -2, 2}, flyY[] = {2, 3, 4, 1};
        for (int k = 0; k < 2; ++k) {
            const int i = (flicker + 2 * k) % 4;
            c.Set(tip[0] + flyX[i], tip[1] + flyY[i], Spark);
        }
    }
    return c;
}

} // namespace rk::art
