// UTF-8 text: decoding and encoding by the rules of the standard (RFC 3629).
#include "Utf8.h"

namespace rk {

// Decodes the code point that starts at pos: on success it sets c and moves pos past its bytes; on
// any refusal it returns false and leaves pos and c as they were.
bool NextUtf8(std::string_view text, std::size_t& pos, char32_t& c) {
    if (pos >= text.size()) return false;
    const auto b = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t value = 0;
    if (b < 0x80) {
        value = b;
    } else if ((b & 0xe0) == 0xc0) {
        extra = 1;
        value = b & 0x1f;
    } else if ((b & 0xf0) == 0xe0) {
        extra = 2;
        value = b & 0x0f;
    } else if ((b & 0xf8) == 0xf0) {
        extra = 3;
        value = b & 0x07;
    } else {
        return false;
    }
    // The lead needs extra continuation bytes after it, so a sequence cut off by the end of the
    // text is refused.
    if (text.size() - pos <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto t = static_cast<unsigned char>(text[pos + k]);
        if ((t & 0xc0) != 0x80) return false;
        // For C3 A9, the lead leaves 3, then (3 << 6) | 0x29 gives 0xE9.
        value = (value << 6) | (t & 0x3f);
    }
    // The shortest form only, and no surrogate halves or values past the last plane.
    constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, which is below Least[1] = 0x80, so that overlong form is refused.
    if (value < Least[extra] || (value >= 0xd800 && value <= 0xdfff) || value > 0x10ffff)
        return false;
    pos += static_cast<std::size_t>(extra) + 1;
    c = value;
    return true;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t c = 0;
    // Empty text is valid; the first refused sequence ends the check.
    while (pos < text.size())
        if (!NextUtf8(text, pos, c)) return false;
    return true;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Surrogate halves and values past 0x10FFFF are written as U+FFFD, which takes three bytes.
    if ((c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff) c = 0xfffd;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

} // namespace rk
