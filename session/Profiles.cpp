// Player profiles: entry text, level file names, the list, its order and file form.
#include "Profiles.h"

#include "Utf8.h"

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <map>
#include <set>

namespace rk {

namespace {

// Windows-1250 bytes 0x80 to 0xFF. The five bytes the code page leaves
// unassigned keep their own value, as the system's converter does, so that
// no byte of an old list is lost.
constexpr std::array<char16_t, 128> Windows1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// The length of the valid UTF-8 sequence at text[i], 0 when there is none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    std::size_t end = i;
    char32_t c = 0;
    return NextUtf8(text, end, c) ? end - i : 0;
}

std::string DecodeLine(std::string_view line) {
    if (IsValidUtf8(line)) return std::string(line);
    std::string text;
    for (const char ch : line) {
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(text, b < 0x80 ? char32_t(b) : char32_t(Windows1250High[b - 0x80]));
    }
    return text;
}

// The byte offsets at which the characters of `text` start, and its end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size();) {
        starts.push_back(i);
        i += std::max<std::size_t>(SequenceLength(text, i), 1);
    }
    starts.push_back(text.size());
    return starts;
}

std::u32string ToCharacters(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        if (n == 0) {
            out += char32_t(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = n == 1 ? static_cast<unsigned char>(text[i])
                            : static_cast<unsigned char>(text[i]) & (0xFF >> (n + 1));
        for (std::size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += n;
    }
    return out;
}

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// True when decoded `line` holds no control characters: a line of junk is no entry.
bool IsSoundText(std::string_view line) {
    for (const char32_t c : ToCharacters(line))
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    return true;
}

// 1 when `text` is UTF-16 little-endian, 2 when big-endian, 0 when neither:
// a byte order mark says so, or else most of its first characters are Latin
// letters with a zero byte beside them, as plain text in UTF-16 is.
int Utf16Order(std::string_view text) {
    if (text.size() >= 2 && text[0] == '\xFF' && text[1] == '\xFE') return 1;
    if (text.size() >= 2 && text[0] == '\xFE' && text[1] == '\xFF') return 2;
    std::size_t pairs = 0;
    std::size_t low = 0;
    std::size_t high = 0;
    for (std::size_t i = 0; i + 1 < text.size() && pairs < 512; i += 2, ++pairs) {
        if (text[i] != '\0' && text[i + 1] == '\0') ++low;
        if (text[i] == '\0' && text[i + 1] != '\0') ++high;
    }
    if (pairs < 2) return 0;
    if (low * 4 >= pairs * 3) return 1;
    if (high * 4 >= pairs * 3) return 2;
    return 0;
}

// UTF-16 text (order 1 little-, 2 big-endian) as UTF-8. A byte order mark
// goes; a surrogate without its partner becomes U+FFFD and takes nothing
// with it; an odd last byte is dropped.
std::string FromUtf16(std::string_view text, int order) {
    std::string out;
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(text[i + 1]);
        return order == 1 ? char32_t(a | (b << 8)) : char32_t((a << 8) | b);
    };
    std::size_t i = 0;
    if (text.size() >= 2 && unit(0) == 0xFEFF) i = 2;
    for (; i + 1 < text.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < text.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace

std::size_t CharacterCount(std::string_view text) {
    return CharacterStarts(text).size() - 1;
}

std::string LevelDigits(int level) {
    return std::to_string(static_cast<long long>(level) + 100).substr(1, 2);
}

std::string FormatProfileEntry(std::string_view name, int level) {
    return std::string(name) + " (level " + LevelDigits(level) + ")";
}

bool ReadRunTimeInteger(std::string_view utf8, int& value) {
    const std::u32string text = ToCharacters(utf8);
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == U' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == U'+' || text[i] == U'-')) {
        negative = text[i] == U'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == U'$') {
        base = 16;
        ++i;
    }
    if (i == n) return false; // no digit at all
    long long magnitude = 0;
    for (; i < n; ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0 || d >= base) return false;
        magnitude = magnitude * base + d;
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
    }
    const long long result = negative ? -magnitude : magnitude;
    if (result > INT_MAX || result < INT_MIN) return false;
    value = static_cast<int>(result);
    return true;
}

bool ParseProfileEntry(std::string_view text, std::string& name, int& level) {
    static constexpr std::string_view Opening = " (level ";
    const std::vector<std::size_t> starts = CharacterStarts(text);
    const std::size_t count = starts.size() - 1;
    // The suffix is 11 characters: the opening, two level characters, ")".
    int number = 0;
    if (count >= 11 && text.back() == ')' &&
        text.substr(starts[count - 11], starts[count - 3] - starts[count - 11]) == Opening &&
        ReadRunTimeInteger(text.substr(starts[count - 3], starts[count - 1] - starts[count - 3]),
                           number)) {
        name = std::string(text.substr(0, starts[count - 11]));
        const bool hundred = text.substr(starts[count - 3], 2) == "00";
        level = hundred                                ? PastLastLevel
                : number >= FirstLevel && number <= 99 ? number
                                                       : FirstLevel;
        return true;
    }
    name = std::string(text);
    level = FirstLevel;
    return false;
}

std::string LevelFileName(int level) {
    return "LEVEL" + LevelDigits(level) + ".MAP";
}

bool ProfileBefore(const ProfileList& list, const std::string& a, const std::string& b) {
    return list.Less ? list.Less(a, b) : a < b;
}

int AddProfile(ProfileList& list, const std::string& entry) {
    const auto at = std::upper_bound(
        list.Items.begin(), list.Items.end(), entry,
        [&list](const std::string& a, const std::string& b) { return ProfileBefore(list, a, b); });
    const auto index = at - list.Items.begin();
    list.Items.insert(at, entry);
    return static_cast<int>(index);
}

int FindProf(const ProfileList& list, std::string_view text) {
    std::string name;
    int level = 0;
    ParseProfileEntry(text, name, level);
    if (name.empty()) return -1;
    std::string itemName;
    for (std::size_t i = 0; i < list.Items.size(); ++i) {
        ParseProfileEntry(list.Items[i], itemName, level);
        if (itemName == name) return static_cast<int>(i);
    }
    return -1;
}

int FindEntry(const ProfileList& list, std::string_view text) {
    const auto at = std::find(list.Items.begin(), list.Items.end(), text);
    return at == list.Items.end() ? -1 : static_cast<int>(at - list.Items.begin());
}

void SetProfiles(ProfileList& list, std::vector<std::string> lines) {
    std::stable_sort(
        lines.begin(), lines.end(),
        [&list](const std::string& a, const std::string& b) { return ProfileBefore(list, a, b); });
    list.Items = std::move(lines);
}

ProfileText ReadProfileText(const std::vector<std::uint8_t>& bytes) {
    ProfileText result;
    std::string utf16;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const int order = Utf16Order(text); order != 0) {
        utf16 = FromUtf16(text, order);
        text = utf16;
    } else if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::size_t start = 0;
    std::string line;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const std::string_view raw = text.substr(start, end - start);
        line.clear();
        for (const char ch : raw)
            if (ch != '\0') line += ch;
        if (line.empty() && !raw.empty()) {
            // Nothing but zero bytes: no line of the list at all.
        } else if (line.size() <= MostEntryBytes && IsSoundText(line = DecodeLine(line))) {
            result.Lines.push_back(line);
        } else {
            result.Unread.insert(result.Unread.end(), raw.begin(), raw.end());
            result.Unread.push_back('\n');
        }
        // CR LF is one line end; CR alone and LF alone are one each.
        if (end < text.size()) {
            const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            end += crLf ? 2 : 1;
        }
        start = end;
    }
    return result;
}

std::vector<std::string> DecodeProfileList(const std::vector<std::uint8_t>& bytes) {
    return ReadProfileText(bytes).Lines;
}

std::vector<std::string> MergeProfiles(const std::vector<std::string>& base,
                                       const std::vector<std::string>& mine,
                                       const std::vector<std::string>& disk) {
    // The entries dropped here and those added here, each counted as often
    // as it was dropped or added (a damaged list may hold an entry twice).
    std::vector<std::string> sortedBase = base;
    std::vector<std::string> sortedMine = mine;
    std::sort(sortedBase.begin(), sortedBase.end());
    std::sort(sortedMine.begin(), sortedMine.end());
    std::vector<std::string> dropped;
    std::vector<std::string> added;
    std::set_difference(sortedBase.begin(), sortedBase.end(), sortedMine.begin(), sortedMine.end(),
                        std::back_inserter(dropped));
    std::set_difference(sortedMine.begin(), sortedMine.end(), sortedBase.begin(), sortedBase.end(),
                        std::back_inserter(added));

    std::string name;
    int level = 0;
    const auto nameOf = [&](const std::string& entry) {
        ParseProfileEntry(entry, name, level);
        return name;
    };
    std::set<std::string> namesHere; // the names in this game's list
    for (const std::string& entry : mine)
        namesHere.insert(nameOf(entry));
    std::set<std::string> touched; // the names of the entries added here
    for (const std::string& entry : added)
        touched.insert(nameOf(entry));
    std::set<std::string> gone; // the names of the profiles deleted here
    std::map<std::string, int> toDrop;
    for (const std::string& entry : dropped) {
        ++toDrop[entry];
        if (namesHere.count(nameOf(entry)) == 0) gone.insert(name);
    }

    std::vector<std::string> result;
    for (const std::string& entry : disk) {
        const auto at = toDrop.find(entry);
        if (at != toDrop.end() && at->second > 0) {
            --at->second; // the old entry of a profile advanced here
            continue;
        }
        if (gone.count(nameOf(entry)) == 0) result.push_back(entry);
    }
    result.insert(result.end(), added.begin(), added.end());

    // One entry for each name touched here: the one with the highest level.
    std::map<std::string, std::size_t> best; // name -> index in result
    std::vector<bool> keep(result.size(), true);
    for (std::size_t i = 0; i < result.size(); ++i) {
        ParseProfileEntry(result[i], name, level);
        if (touched.count(name) == 0) continue;
        const auto [at, first] = best.emplace(name, i);
        if (first) continue;
        std::string otherName;
        int otherLevel = 0;
        ParseProfileEntry(result[at->second], otherName, otherLevel);
        if (level > otherLevel) {
            keep[at->second] = false;
            at->second = i;
        } else {
            keep[i] = false;
        }
    }
    std::vector<std::string> merged;
    for (std::size_t i = 0; i < result.size(); ++i)
        if (keep[i]) merged.push_back(std::move(result[i]));
    return merged;
}

const char* const ProfilesUnsavedText =
    "Seznam hráčů nelze uložit, takže se váš postup ve hře neukládá. Hrát můžete dál.";

std::vector<std::uint8_t> EncodeProfileList(const std::vector<std::string>& items) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& item : items) {
        bytes.insert(bytes.end(), item.begin(), item.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    return bytes;
}

} // namespace rk
