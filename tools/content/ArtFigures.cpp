// The figures of the artwork: the miner and the monster.
#include "ArtworkParts.h"

#include "Artwork.h"
#include "CaveText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace rk::art {

// ---- The player: a miner in a lamp helmet ----

// One figure of the miner. `step` picks the pose of the legs and arms: 0
// standing, 1 and 3 striding (opposite legs), 2 legs passing.
Canvas DrawMiner(Facing facing, int step) {
    Canvas c = Tile();
    const int bob = (step == 1 || step == 3) ? 1 : 0; // the body dips on a stride
    const int top = 1 + bob;
    if (facing != Facing::Right) {
        // Helmet: a dome with a brim.
        for (int y = top; y < top + 5; ++y)
            for (int x = 6; x < 18; ++x) {
                const float u = (x + 0.5f - 12.f) / 6.f, v = (y + 0.5f - (top + 5.f)) / 5.f;
                if (u * u + v * v > 1) continue;
                c.Set(x, y,
                      Mix(HelmetDark, Helmet, std::clamp(0.9f - u * 0.5f - v * 0.3f, 0.f, 1.f)));
            }
        for (int x = 5; x < 19; ++x)
            c.Set(x, top + 5, x < 7 ? Helmet : HelmetDark);
        if (facing == Facing::Front) {
            c.FillRect(11, top + 1, 3, 3, Hex(0xfff4c0));
            c.Set(11, top + 1, White);
            // Face.
            c.FillRect(8, top + 6, 8, 5, Skin);
            c.FillRect(8, top + 10, 8, 1, SkinDark);
            c.Set(10, top + 8, Hex(0x1a1020));
            c.Set(13, top + 8, Hex(0x1a1020));
            c.Set(11, top + 9, SkinDark);
            c.Set(12, top + 9, SkinDark);
        } else {
            c.FillRect(8, top + 6, 8, 4, Hex(0x5a3418)); // hair under the helmet
            c.FillRect(9, top + 10, 6, 1, SkinDark);     // neck
            c.Set(11, top + 2, HelmetDark);
            c.Set(12, top + 2, HelmetDark);
        }
        // Body with braces, arms at the sides swinging with the stride.
        const int by = top + 11;
        c.FillRect(7, by, 10, 6, Shirt);
        c.FillRect(7, by, 1, 6, ShirtDark);
        c.FillRect(16, by, 1, 6, ShirtDark);
        if (facing == Facing::Front) {
            c.FillRect(9, by, 1, 6, Belt);
            c.FillRect(14, by, 1, 6, Belt);
        } else {
            c.FillRect(9, by + 1, 6, 4, Hex(0x7a5a2a)); // the rucksack
            c.FillRect(9, by + 1, 6, 1, Hex(0x9a7a44));
        }
        const int swingL = step == 1 ? -1 : (step == 3 ? 1 : 0);
        c.FillRect(5, by + 1 + swingL, 2, 5, Shirt);
        c.FillRect(17, by + 1 - swingL, 2, 5, Shirt);
        c.FillRect(5, by + 6 + swingL, 2, 1, Skin);
        c.FillRect(17, by + 6 - swingL, 2, 1, Skin);
        c.FillRect(7, by + 6, 10, 1, Belt);
        c.Set(12, by + 6, Gold);
        // Legs: a lifted leg is shorter and its boot higher.
        const int ly = by + 7;
        const int liftL = step == 1 ? 2 : 0, liftR = step == 3 ? 2 : 0;
        const int legEnd = 22;
        c.FillRect(8, ly, 3, legEnd - ly - liftL, Trousers);
        c.FillRect(13, ly, 3, legEnd - ly - liftR, Trousers);
        c.FillRect(7, legEnd - liftL, 4, 2, Boot);
        c.FillRect(13, legEnd - liftR, 4, 2, Boot);
        return c;
    }
    // Seen from the side, walking to the right.
    for (int y = top; y < top + 5; ++y)
        for (int x = 6; x < 18; ++x) {
            const float u = (x + 0.5f - 11.5f) / 5.5f, v = (y + 0.5f - (top + 5.f)) / 5.f;
            if (u * u + v * v > 1) continue;
            c.Set(x, y, Mix(HelmetDark, Helmet, std::clamp(0.9f - u * 0.3f - v * 0.3f, 0.f, 1.f)));
        }
    for (int x = 6; x < 19; ++x)
        c.Set(x, top + 5, HelmetDark);
    c.FillRect(16, top + 2, 2, 3, Hex(0xfff4c0)); // the lamp
    c.Add(19, top + 3, Spark, 0.6f);
    c.Add(20, top + 3, Spark, 0.3f);
    c.FillRect(9, top + 6, 7, 5, Skin);
    c.FillRect(8, top + 6, 2, 4, Hex(0x5a3418));
    c.Set(16, top + 8, Skin); // nose
    c.Set(14, top + 7, Hex(0x1a1020));
    c.FillRect(10, top + 10, 5, 1, SkinDark);
    const int by = top + 11;
    c.FillRect(8, by, 8, 6, Shirt);
    c.FillRect(8, by, 1, 6, ShirtDark);
    c.FillRect(6, by + 1, 2, 4, Hex(0x7a5a2a)); // rucksack on the back
    c.FillRect(8, by + 6, 8, 1, Belt);
    // The arm swings against the leading leg.
    const int armX[] = {12, 14, 12, 10};
    c.FillRect(armX[step], by + 1, 2, 4, ShirtDark);
    c.FillRect(armX[step], by + 5, 2, 1, Skin);
    const int ly = by + 7;
    // Where each foot lands, relative to the hips, and how high it is lifted,
    // for the four poses: feet apart, passing, apart the other way, passing.
    const int frontX[] = {-1, 4, 1, -3}, backX[] = {1, -3, 0, 4};
    const int frontLift[] = {0, 0, 1, 0}, backLift[] = {1, 0, 0, 0};
    for (int leg = 0; leg < 2; ++leg) {
        const int foot = leg == 0 ? backX[step] : frontX[step];
        const int lift = leg == 0 ? backLift[step] : frontLift[step];
        const Rgb trousers = leg == 0 ? Scale(Trousers, 0.7f) : Trousers;
        const Rgb boot = leg == 0 ? Scale(Boot, 0.7f) : Boot;
        const int footY = 22 - lift;
        for (int y = ly; y < footY; ++y) {
            const int x = 11 + foot * (y - ly) / std::max(1, footY - 1 - ly);
            c.FillRect(x, y, 2, 1, trousers);
        }
        c.FillRect(10 + foot, footY, 4, 2, boot);
    }
    return c;
}

// The miner leaving through the exit: `fade` 1 half gone, 2 nearly gone.
Canvas DrawMinerLeaving(int fade) {
    Canvas base = DrawMiner(Facing::Front, 0);
    Canvas c = Tile();
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const Rgb p = base.Get(x, y);
            if (p.R + p.G + p.B == 0) continue;
            if (fade == 1) {
                // Thinning out into light, keeping the shape.
                if (Noise(x, y, 70) < 0.3f) continue;
                c.Set(x, y, Mix(p, Spark, 0.45f));
            } else if (Noise(x, y, 71) > 0.72f) {
                c.Set(x, y, Mix(p, White, 0.7f));
            }
        }
    if (fade == 1) {
        Twinkle(c, 4, 8, 2, Spark);
        Twinkle(c, 20, 14, 2, Spark);
    } else {
        Twinkle(c, 12, 10, 4, Spark);
        Twinkle(c, 6, 16, 2, Spark);
        Twinkle(c, 18, 4, 2, Spark);
    }
    return c;
}

// ---- The monster: a bristly cave lurker with big eyes ----

// `lookX`, `lookY` move the pupils (-1..1); `pulse` breathes the bristles.
Canvas DrawMonster(int lookX, int lookY, float pulse, float squash) {
    Canvas c = Tile();
    const float cx = 12.f, cy = 12.5f;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) / (1.f - squash);
            const float a = std::atan2(dy, dx);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float rim = 8.6f + 1.6f * std::pow(std::abs(std::sin(5 * a + pulse)), 3.f);
            if (r > rim) continue;
            const float nx = dx / 10.f, ny = dy / 10.f;
            const float nz = std::sqrt(std::max(0.f, 1 - nx * nx - ny * ny));
            const float l = 0.35f + 0.85f * Lambert(nx, ny, nz);
            Rgb col = Mix(MonsterDark, MonsterBody, std::min(1.f, l));
            if (r > rim - 1.2f) col = Scale(col, 0.65f);
            c.Set(x, y, col);
        }
    // Eyes: two white ovals; pupils look where it goes.
    for (int side = -1; side <= 1; side += 2) {
        const float ex = cx + side * 3.6f, ey = cy - 2.f;
        for (int y = int(ey - 4); y <= int(ey + 4); ++y)
            for (int x = int(ex - 3); x <= int(ex + 3); ++x) {
                const float u = (x + 0.5f - ex) / 2.7f, v = (y + 0.5f - ey) / 3.3f;
                if (u * u + v * v <= 1) c.Set(x, y, u < -0.3f && v < -0.3f ? White : Hex(0xe8e4f0));
            }
        const int px = int(std::floor(ex)) - 1 + lookX, py = int(std::floor(ey)) - 1 + lookY;
        c.FillRect(px, py, 2, 2, Hex(0x160a1c));
    }
    // A jagged mouth.
    const int my = int(cy + 4.5f);
    for (int x = 8; x <= 15; ++x)
        c.Set(x, my + ((x % 2) ? 0 : 1), Hex(0x1a0622));
    c.Set(9, my + 2, White);
    c.Set(14, my + 2, White);
    return c;
}

} // namespace rk::art
