// Player profiles: the text of an entry, the list and its file form, without a toolkit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rk {

// The profile list file, in the working directory.
inline constexpr const char* ProfileFileName = "RKPLAYER.LST";

// Entries are UTF-8 text. "Characters" below are Unicode characters, which is
// what the player sees and types: a Czech name keeps its length.

// The number of characters of UTF-8 `text` (a byte that starts no valid
// sequence counts as one character).
std::size_t CharacterCount(std::string_view text);

// The two level characters of an entry and of a level file name: characters 2
// and 3 of the decimal text of level + 100. Levels 0 to 99 give their two
// digits ("01", "12"); level 100 gives "00"; level -1 gives the single "9".
std::string LevelDigits(int level);

// The entry text of a profile: name + " (level " + LevelDigits(level) + ")".
std::string FormatProfileEntry(std::string_view name, int level);

// Reads a whole number the way the old run time did: optional blanks, an
// optional sign, then decimal digits or "$" and hexadecimal digits, and
// nothing after them. False (value untouched) for anything else or overflow.
bool ReadRunTimeInteger(std::string_view text, int& value);

// Splits an entry into name and level. Only the two characters before the
// last one are examined: when they read as a number, that is the level and
// the name is the text without its last 11 characters; otherwise the level is
// -1 and the name is the whole text.
void ParseProfileEntry(std::string_view text, std::string& name, int& level);

// The level file of a level: "LEVEL" + LevelDigits(level) + ".MAP".
std::string LevelFileName(int level);

// The order of the list: true when entry a sorts before entry b. A front end
// supplies the language's collation; the default is plain character order.
using ProfileOrder = std::function<bool(const std::string& a, const std::string& b)>;

// The profile list, kept in its sorted order.
struct ProfileList {
    std::vector<std::string> Items; // entries in list order
    ProfileOrder Less;              // the sort order; empty means character order
};

// Whether a sorts before b in the list's order.
bool ProfileBefore(const ProfileList& list, const std::string& a, const std::string& b);

// Puts `entry` at its sorted place, after any equal entries; returns its index.
int AddProfile(ProfileList& list, const std::string& entry);

// The index of the first entry whose name equals the name part of `text`,
// comparing exactly, byte for byte; -1 when there is none or the name is empty.
int FindProf(const ProfileList& list, std::string_view text);

// The index of the entry that is exactly `text`; -1 when there is none.
int FindEntry(const ProfileList& list, std::string_view text);

// Fills the list from the lines of a list file, sorted (stable for equal entries).
void SetProfiles(ProfileList& list, std::vector<std::string> lines);

// The lines of a list file. A line ends at CR, LF, CR LF or the end; a byte 0
// ends the whole text; an empty line is an empty item. Each line is UTF-8, or
// Windows-1250 when it is not valid UTF-8 (the Czech 8-bit text of old lists).
std::vector<std::string> DecodeProfileList(const std::vector<std::uint8_t>& bytes);

// The file form of a list: each item in UTF-8 followed by CR LF.
std::vector<std::uint8_t> EncodeProfileList(const std::vector<std::string>& items);

} // namespace rk
