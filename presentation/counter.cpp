// The status line: the number of gems still needed, drawn from the sheet's glyphs.
#include "Presentation.h"

namespace rk {

namespace {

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
        CopyRect(screen, at, y, sheet, GlyphAt(index), CopyMode::Plain);
    };
    glyph(CounterIconGlyph, x);
    const int shown = count < MaxDigits ? count : MaxDigits;
    for (int i = 1; i <= shown; ++i)
        glyph(digits[count - i] + 1, x + GlyphSize * i);
}

} // namespace rk
