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

// What reading the list file found.
enum class ListFileState {
    Missing,   // there is none yet: the first save creates it
    Read,      // read whole
    Untouched, // there is something by that name that cannot be read as a regular file:
               // it is never written over, so changes last for the run only
};

// Reads the list file at `path` into `bytes` by the game's reading rule:
// only a regular file (a link to one counts as one) of at most the list's
// size bound; opening never blocks, whatever the name holds.
ListFileState LoadProfileFile(const QString& path, std::vector<std::uint8_t>& bytes);

// Writes `bytes` as the list file `path`: a new regular file in the same
// directory that takes the old one's place only once it is completely
// written, so a failed save leaves the old list whole. A link by that name is
// replaced by the new file; what it pointed to is never written. A read-only
// list file, or a name that leads to no regular file, is left as it is. The new file keeps the old
// one's mode (a new list gets 0644 less the umask). Returns false on any failure.
bool SaveProfileFile(const QString& path, const std::vector<std::uint8_t>& bytes);

// Adds `bytes` to the end of the file `path` (made when missing), written
// whole like the list. False on any failure.
bool KeepUnreadProfileBytes(const QString& path, const std::vector<std::uint8_t>& bytes);

} // namespace rk
