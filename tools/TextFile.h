// Whole files read into memory, for the tools and the tests.
#pragma once

#include <string>

namespace rk {

// Reads the whole file at `path`, byte for byte, into `out`. Returns false
// (and leaves `out` empty) when the file cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);

// The whole file at `path`, or an empty text when it cannot be read.
std::string ReadWholeFile(const std::string& path);

} // namespace rk
