// The title picture: the name over a cave scene and the invitation.
#include "ArtworkParts.h"

#include "Artwork.h"
#include "CaveText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace rk::art {

namespace {

// Capital letters for the name, 5 x 7.
constexpr std::array<std::string_view, 7> LetterR{"####.", "#...#", "#...#", "####.",
                                                  "#.#..", "#..#.", "#...#"};
constexpr std::array<std::string_view, 7> LetterO{".###.", "#...#", "#...#", "#...#",
                                                  "#...#", "#...#", ".###."};
constexpr std::array<std::string_view, 7> LetterK{"#...#", "#..#.", "#.#..", "##...",
                                                  "#.#..", "#..#.", "#...#"};
constexpr std::array<std::string_view, 7> LetterA{".###.", "#...#", "#...#", "#####",
                                                  "#...#", "#...#", "#...#"};
constexpr std::array<std::string_view, 7> LetterD{"####.", "#...#", "#...#", "#...#",
                                                  "#...#", "#...#", "####."};
constexpr std::array<std::string_view, 7> LetterU{"#...#", "#...#", "#...#", "#...#",
                                                  "#...#", "#...#", ".###."};

// The invitation's letters, in the style of the counter's digits: 5 x 7 on an
// eight-row grid whose top row holds accents. Each glyph is as wide as its
// rows.
struct InviteGlyph {
    char32_t Letter;
    std::array<std::string_view, 8> Rows;
};
constexpr std::array<InviteGlyph, 13> InviteFont{{
    {U'K', {".....", "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {U'l', {"...", "##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {U'i', {"...", ".#.", "...", "##.", ".#.", ".#.", ".#.", "###"}},
    {U'k', {"....", "#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"}},
    {U'n', {".....", ".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {U'e', {".....", ".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {U'b', {".....", "#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."}},
    {U'o', {".....", ".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {U's', {".....", ".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    {U't', {"....", ".#..", ".#..", "###.", ".#..", ".#..", ".#..", "..##"}},
    {U'\u00e1', {"...#.", "..#..", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {U'v', {".....", ".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {U'u', {".....", ".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
}};

// What the title asks the player to do; the window's menu opens on either.
constexpr std::u32string_view Invitation = U"Klikni nebo stiskni kl\u00e1vesu";

constexpr const InviteGlyph* FindInviteGlyph(char32_t letter) {
    for (const InviteGlyph& g : InviteFont)
        if (g.Letter == letter) return &g;
    return nullptr;
}

constexpr bool InvitationFitsFont() {
    for (char32_t ch : Invitation)
        if (ch != U' ' && !FindInviteGlyph(ch)) return false;
    return true;
}
static_assert(InvitationFitsFont(), "every letter of the invitation needs a glyph");

// The invitation's width in font pixels: a gap of one between letters, three
// for a space.
constexpr int InvitationWidth() {
    int w = 0;
    for (char32_t ch : Invitation) {
        const InviteGlyph* g = FindInviteGlyph(ch);
        w += g ? int(g->Rows[0].size()) + 1 : 3;
    }
    return w - 1;
}

// The invitation on a plaque set into the bottom row of the title's frame.
// It keeps to that one row of cells, so the wipes between the title and a cave,
// which move whole rows of cells, carry it whole.
void DrawInvitation(Canvas& c) {
    constexpr int scale = 2, rowTop = 216;
    const int width = InvitationWidth() * scale;
    const int x0 = (360 - width) / 2, y0 = rowTop + 3;
    // The plaque: a dark recess with a bevel, lit from the upper left.
    const int px = x0 - 9, py = rowTop + 2, pw = width + 18, ph = T - 4;
    c.FillRect(px, py, pw, ph, Hex(0x120c08));
    c.FillRect(px, py, pw, 1, SteelDark);
    c.FillRect(px, py, 1, ph, SteelDark);
    c.FillRect(px, py + ph - 1, pw, 1, SteelLight);
    c.FillRect(px + pw - 1, py, 1, ph, SteelLight);
    // Which font pixel is set at picture pixel (x, y).
    std::vector<bool> on(std::size_t(width) * 8 * scale);
    int fx = 0;
    for (char32_t ch : Invitation) {
        const InviteGlyph* g = FindInviteGlyph(ch);
        if (!g) {
            fx += 3;
            continue;
        }
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < int(g->Rows[gy].size()); ++gx)
                if (g->Rows[gy][gx] == '#')
                    for (int j = 0; j < scale; ++j)
                        for (int i = 0; i < scale; ++i)
                            on[std::size_t(gy * scale + j) * width + (fx + gx) * scale + i] = true;
        fx += int(g->Rows[0].size()) + 1;
    }
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < 8 * scale && on[std::size_t(y) * width + x];
    };
    for (int y = 0; y < 8 * scale + 1; ++y)
        for (int x = 0; x < width + 1; ++x) {
            if (at(x, y)) {
                Rgb col = Mix(Gold, GoldDark, float(y) / (8 * scale));
                if (!at(x, y - 1)) col = Mix(White, Gold, 0.3f);
                c.Set(x0 + x, y0 + y, col);
            } else if (at(x - 1, y - 1)) {
                c.Set(x0 + x, y0 + y, Hex(0x3a2008));
            }
        }
}

Canvas BuildTitle(const Canvas& sheet) {
    Canvas c(ScreenWidth, ScreenHeight);
    // The cave, 15 x 10 cells, drawn with the sheet's own tiles.
    constexpr std::array<std::string_view, 10> scene{
        "###############", "#_____________#", "#_____________#", "#_____________#",
        "#O.._*..O=*O..#", "#=.*_..._..._.#", "#._P_..O*__M_O#", "#.._OB*..B..E=#",
        "#.====..O.*O..#", "###############",
    };
    for (int row = 0; row < ViewRows; ++row)
        for (int col = 0; col < ViewColumns; ++col) {
            const CellCode code = CellFromChar(scene[row][col]);
            if (code == Empty) continue;                                         // black already
            const Rect image = ImageOnSheet(code, code == Exit ? Active : Idle); // the exit open
            c.Blit(sheet, image.Left, image.Top, T, T, col * T, row * T);
        }
    // The cavern behind the name: a faint glow of the gems' colour.
    for (int y = 24; y < 96; ++y)
        for (int x = 24; x < 336; ++x) {
            const float d = std::hypot((x - 180.f) / 150.f, (y - 58.f) / 40.f);
            if (d < 1) c.Set(x, y, Mix(Hex(0x0c2a2a), Black, d));
        }
    // The name in solid gold letters, bevelled along their outline, with a
    // dark edge and a drop shadow so it stands out from the cave.
    const std::array<const std::array<std::string_view, 7>*, 7> name{
        &LetterR, &LetterO, &LetterK, &LetterK, &LetterA, &LetterD, &LetterU};
    const int size = 6, gap = 7, x0 = (360 - (7 * 5 * size + 6 * gap)) / 2, y0 = 34;
    auto on = [&](int x, int y) {
        const int rx = x - x0, ry = y - y0;
        if (rx < 0 || ry < 0 || ry >= 7 * size) return false;
        const int i = rx / (5 * size + gap), lx = rx % (5 * size + gap);
        if (i >= 7 || lx >= 5 * size) return false;
        return (*name[i])[ry / size][lx / size] == '#';
    };
    for (int y = y0 - 2; y < y0 + 7 * size + 5; ++y)
        for (int x = x0 - 2; x < 360 - x0 + 5; ++x) {
            if (on(x, y)) {
                Rgb col = Mix(Hex(0xfff0a0), Hex(0xd07a14), float(y - y0) / (7 * size));
                if (!on(x - 1, y) || !on(x, y - 1))
                    col = Mix(col, White, 0.6f);
                else if (!on(x + 1, y) || !on(x, y + 1))
                    col = Scale(col, 0.6f);
                else if (!on(x - 2, y) || !on(x, y - 2))
                    col = Mix(col, White, 0.25f);
                c.Set(x, y, col);
            } else if (on(x - 3, y - 3) || on(x - 2, y - 2)) {
                c.Set(x, y, Hex(0x1a0c04));
            } else if (on(x - 1, y) || on(x + 1, y) || on(x, y - 1) || on(x, y + 1) ||
                       on(x - 1, y - 1)) {
                c.Set(x, y, Hex(0x3a1c06));
            }
        }
    // Sparkles on the lettering.
    for (auto [x, y] : std::array<std::array<int, 2>, 4>{
             {{x0 + 2, y0 + 1}, {x0 + 150, y0 + 2}, {x0 + 260, y0 + 30}, {x0 + 95, y0 + 38}}})
        Twinkle(c, x, y, 3, Spark);
    DrawInvitation(c);
    return c;
}

} // namespace

Picture DrawTitlePicture() {
    return BuildTitle(BuildSheet()).Result();
}

} // namespace rk::art
