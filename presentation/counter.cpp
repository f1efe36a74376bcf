// The status line: the number of gems still needed, drawn from the sheet's glyphs.
#include "Presentation.h"

namespace rk {

namespace {

struct GlyphPos {
    int X;
    int Y;
};

// The glyph block fills three columns in reading order: the icon, then the
// digits 0 to 9. Index 0 is the icon, index d + 1 the digit d.
constexpr std::array<GlyphPos, 11> Glyphs = {{
    {144, 0},
    {160, 0},
    {176, 0},
    {144, 16},
    {160, 16},
    {176, 16},
    {144, 32},
    {160, 32},
    {176, 32},
    {144, 48},
    {160, 48},
}};

constexpr int Icon = 0;
constexpr int MaxDigits = 4; // larger counts show their four leading digits

} // namespace

void DrawCounter(Bitmap& screen, const Bitmap& sheet, int x, int y, int value) {
    if (value <= 0) return;

    // The decimal digits, least significant first; only the leading four are shown.
    int digits[10];
    int count = 0;
    for (int rest = value; rest > 0; rest /= 10)
        digits[count++] = rest % 10;

    const auto glyph = [&](int index, int at) {
        const GlyphPos& g = Glyphs[index];
        CopyRect(screen, at, y, sheet, GlyphRect(g.X, g.Y), CopyMode::Plain);
    };
    glyph(Icon, x);
    const int shown = count < MaxDigits ? count : MaxDigits;
    for (int i = 1; i <= shown; ++i)
        glyph(digits[count - i] + 1, x + 16 * i);
}

} // namespace rk
