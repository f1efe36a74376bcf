// UTF-8 text: the one decoder and encoder of the game and its tools.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rk {

// Decodes the character at text[pos] into `c` and moves `pos` past it.
// Returns false, with `pos` unchanged, for a byte that starts no character,
// a sequence cut short or broken, an overlong form, a surrogate or a value
// past U+10FFFF.
bool NextUtf8(std::string_view text, std::size_t& pos, char32_t& c);

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Appends `c` to `out` in UTF-8; a surrogate or a value past U+10FFFF
// becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

} // namespace rk
