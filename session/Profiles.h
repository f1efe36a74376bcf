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

// The levels a profile can be at: 1 to 99, and 100 once level 99 is done
// (written "00", as the two level characters of 100 are).
inline constexpr int FirstLevel = 1;
inline constexpr int PastLastLevel = 100;

// Splits an entry into name and level; true when `text` is a whole entry.
// A whole entry ends in the suffix " (level " + two characters + ")" whose
// two characters read as a number (ReadRunTimeInteger): the name is the text
// before the suffix. A level outside 1 to 99 reads as level 1, except "00",
// which is level 100. Any other text is a bare name: the whole text, at
// level 1. So a name being typed is never taken for an entry, whatever its
// last characters ("Jan123"), and no entry asks for another level's file.
bool ParseProfileEntry(std::string_view text, std::string& name, int& level);

// The level file of a level: "LEVEL" + LevelDigits(level) + ".MAP".
std::string LevelFileName(int level);

// The order of the list: true when entry a sorts before entry b. A front end
// supplies the language's collation; the default is plain character order.
using ProfileOrder = std::function<bool(const std::string& a, const std::string& b)>;

// The profile list, kept in its sorted order, and what this game knows of its file.
struct ProfileList {
    std::vector<std::string> Items; // entries in list order
    ProfileOrder Less;              // the sort order; empty means character order
    // The entries as the file held them when this game last read or wrote
    // it: what Items differ from is this game's own change, which a save
    // applies to the file as it is then (MergeProfiles).
    std::vector<std::string> OnDisk;
    std::vector<std::uint8_t> KeptUnread; // the damage last kept beside the file
    bool UnsavedTold = false;             // the player was told that the list cannot be saved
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

// The most bytes a line of the list file may have to be read as an entry
// (a typed name has at most 10 characters, an entry 21); a longer line is damage.
inline constexpr std::size_t MostEntryBytes = 256;

// What the bytes of a list file hold.
struct ProfileText {
    std::vector<std::string> Lines;   // the sound lines in file order, as UTF-8
    std::vector<std::uint8_t> Unread; // the rest, line by line, each ended by LF
};

// Reads a list file as far as it is sound. A line ends at CR, LF, CR LF or
// the end; an empty line is an empty item. Each line is UTF-8, or
// Windows-1250 when it is not valid UTF-8 (the Czech 8-bit text of old
// lists); a file in UTF-16 (with a byte order mark, or plainly so) is read as
// such. Bytes 0 are left out wherever they are, so that one never hides the
// entries after it. A line with control characters or longer than
// MostEntryBytes is no entry: it goes to Unread as it was, and its neighbours
// are read as usual.
ProfileText ReadProfileText(const std::vector<std::uint8_t>& bytes);

// The sound lines of a list file (ReadProfileText's Lines).
std::vector<std::string> DecodeProfileList(const std::vector<std::uint8_t>& bytes);

// Applies this game's changes to the list as the file holds it now, so that
// two games saving one list never lose each other's profiles. `base` is the
// list as this game last read or wrote the file, `mine` the list now, `disk`
// the file now. Entries this game dropped go from the file (a profile
// deleted here, with every entry of its name, stays deleted); entries it
// added are added; where an added entry's name is in the file more than once
// the entry with the highest level stays (a profile advanced elsewhere keeps
// the higher level). Everything else is as the file has it. The result is in
// no particular order.
std::vector<std::string> MergeProfiles(const std::vector<std::string>& base,
                                       const std::vector<std::string>& mine,
                                       const std::vector<std::string>& disk);

// The Czech words that tell the player, once a run, that the list cannot be saved.
extern const char* const ProfilesUnsavedText;

// The file form of a list: each item in UTF-8 followed by CR LF.
std::vector<std::uint8_t> EncodeProfileList(const std::vector<std::string>& items);

} // namespace rk
