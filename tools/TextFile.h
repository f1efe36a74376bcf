// Whole files for the window-free tools and the tests, read and written by
// the rules of every file (FileAccess.h).
#pragma once

#include "FileAccess.h"

#include <string>
#include <string_view>

namespace rk {

// Reads the whole file at `path`, byte for byte, into `out`, by the reading
// rule with the bound of `kind`. Returns false, `out` empty and `error` set
// to "PATH: what failed" when the file cannot be read or is refused.
bool ReadWholeFile(const std::string& path, FileKind kind, std::string& out, std::string& error);

// Reads a level source (or any text of at most a level source's bound) by
// the reading rule. Returns false and leaves `out` empty when it cannot.
bool ReadWholeFile(const std::string& path, std::string& out);

// The whole file at `path` (any size), or an empty text when it cannot be
// read. For tests and checks that compare a file with what they expect.
std::string ReadWholeFile(const std::string& path);

// Replaces the file at `path` by `bytes`, whole or not at all. Returns false
// with `error` set to "PATH: what failed" when it cannot; the old file is
// then as it was.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

} // namespace rk
