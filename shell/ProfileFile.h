// The profile list's file on the desktop, and the order of its entries.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace rk {

// Czech alphabetical order of whole entries, ties broken by the character
// codes so that the order is total.
bool CzechProfileLess(const std::string& a, const std::string& b);

// Reads the list file at `path` into `bytes`. False when it is missing or
// cannot be read.
bool LoadProfileFile(const QString& path, std::vector<std::uint8_t>& bytes);

// Writes `bytes` to `path` through a new file that replaces the old one only
// once it is completely written, so a failed save leaves the old list whole.
// A read-only list file is left as it is. Returns false on any failure.
bool SaveProfileFile(const QString& path, const std::vector<std::uint8_t>& bytes);

} // namespace rk
