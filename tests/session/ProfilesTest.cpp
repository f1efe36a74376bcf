// Profile entries, the list and its file form, without a toolkit.
#include "Profiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace rk {
namespace {

// Copies each character of `text` into a byte, so characters above 127 become their unsigned byte
// values; a string built with an explicit length keeps its zero bytes here too.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// ParseProfileEntry returns true only when the text ends in a space, "(level ", two characters
// that read as an integer and ")"; otherwise the whole text becomes the name at level 1.
TEST(ProfileEntry, ReadsAWholeEntryAndTakesAnythingElseForABareName) {
    struct Case {
        const char* Text;
        const char* Name;
        int Level;
        bool Entry;
    };
    // Trace "Jan (level 00)": the two characters read as 0, which becomes level 100. " 7" reads
    // because leading spaces are allowed, as in the integer test below, and "$F" reads as hex 15.
    const Case cases[] = {
        {"Jan (level 03)", "Jan", 3, true},
        {"Eva (level 12)", "Eva", 12, true},
        {"Jan (level 99)", "Jan", 99, true},
        {"Jan (level 00)", "Jan", 100, true}, // what the game writes after level 99
        {"Jan (level $F)", "Jan", 15, true},  // the level characters read as the old run time did
        {"Jan (level  7)", "Jan", 7, true},
        {"Dlouhé jméno (level 05)", "Dlouhé jméno", 5, true},
        {" (level 04)", "", 4, true},
        // Levels outside 1 to 99 read as level 1, never as another level's file.
        {"Jan (level -1)", "Jan", 1, true},
        {"Jan (level -9)", "Jan", 1, true},
        {"Jan (level +0)", "Jan", 1, true},
        // Anything else is a bare name at level 1: typed names keep their last characters.
        {"Jan", "Jan", 1, false},
        {"Jan123", "Jan123", 1, false},
        {"Ab12c", "Ab12c", 1, false},
        {"7", "7", 1, false},
        {"42", "42", 1, false},
        {"Jan_____ 5)", "Jan_____ 5)", 1, false}, // two characters that read, but no suffix
        {"Jan (level 9)", "Jan (level 9)", 1, false},
        {"Jan (level xx)", "Jan (level xx)", 1, false},
        {"Jan (level 7 )", "Jan (level 7 )", 1, false},
        {"Jan (lEvel 07)", "Jan (lEvel 07)", 1, false},
        {"", "", 1, false},
    };
    for (const Case& c : cases) {
        std::string name;
        // Starts far from any expected value, so a case that left `level` unwritten would fail;
        // bare names must set it to 1.
        int level = 1234;
        EXPECT_EQ(ParseProfileEntry(c.Text, name, level), c.Entry) << c.Text;
        EXPECT_EQ(name, c.Name) << c.Text;
        EXPECT_EQ(level, c.Level) << c.Text;
    }
}

// ReadRunTimeInteger accepts leading spaces, one sign, an optional '$' for hex and ASCII digits to
// the end of the text, and fails on anything trailing or out of int range.
TEST(ProfileEntry, ReadsIntegersLikeTheOldRunTime) {
    struct Case {
        const char* Text;
        bool Reads;
        int Value;
    };
    // "-$10" is a sign, then hex 10, giving -16. The minimum is written as -2147483647 - 1 because
    // 2147483648 alone does not fit an int; that same text without the sign must fail.
    const Case cases[] = {
        {"12", true, 12},
        {" 1", true, 1},
        {"+9", true, 9},
        {"-9", true, -9},
        {"$F", true, 15},
        {"$1f", true, 31},
        {"-$10", true, -16},
        {"007", true, 7},
        {"", false, 0},
        {" ", false, 0},
        {"+", false, 0},
        {"$", false, 0},
        {"1 ", false, 0},
        {"1a", false, 0},
        {"$G", false, 0},
        {"0x1", false, 0},
        {"٣", false, 0}, // only ASCII digits count
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        // A failed read must leave the value untouched, so the -77 must survive every false case.
        int value = -77;
        EXPECT_EQ(ReadRunTimeInteger(c.Text, value), c.Reads) << c.Text;
        EXPECT_EQ(value, c.Reads ? c.Value : -77) << c.Text;
    }
}

// FormatProfileEntry and LevelFileName are checked across the same levels, including 0, 100 and
// negatives, whose output the table pins down as it stands.
TEST(ProfileEntry, FormatsLevelsAndLevelFiles) {
    struct Case {
        int Level;
        const char* Entry;
        const char* File;
    };
    // 0 and 100 both give "00", and "00" parses back as 100, so only 1 to 99 and 100 read back as
    // the level they were made from.
    const Case cases[] = {
        {1, "Jan (level 01)", "LEVEL01.MAP"},  {12, "Jan (level 12)", "LEVEL12.MAP"},
        {99, "Jan (level 99)", "LEVEL99.MAP"}, {100, "Jan (level 00)", "LEVEL00.MAP"},
        {0, "Jan (level 00)", "LEVEL00.MAP"},  {-1, "Jan (level 9)", "LEVEL9.MAP"},
        {-9, "Jan (level 1)", "LEVEL1.MAP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatProfileEntry("Jan", c.Level), c.Entry);
        EXPECT_EQ(LevelFileName(c.Level), c.File);
    }
    // An entry reads back as what it was made of.
    std::string name;
    int level = 0;
    // A name with multibyte characters and a two-digit level must survive formatting and parsing
    // unchanged.
    ParseProfileEntry(FormatProfileEntry("Šárka", 42), name, level);
    EXPECT_EQ(name, "Šárka");
    EXPECT_EQ(level, 42);
}

TEST(ProfileList, KeepsItsOrderAndFindsNamesExactly) {
    ProfileList list;
    // SetProfiles sorts with the list's default order, which puts the empty item first.
    SetProfiles(list, {"Jan (level 03)", "Eva (level 01)", "", "Jana (level 04)"});
    EXPECT_EQ(list.Items, (std::vector<std::string>{"", "Eva (level 01)", "Jan (level 03)",
                                                    "Jana (level 04)"}));
    // A new entry goes after equal ones; "00" sorts before "99" of the same name.
    EXPECT_EQ(AddProfile(list, "Eva (level 01)"), 2);
    ProfileList one;
    SetProfiles(one, {"Jan (level 99)"});
    // By byte order "00" is below "99", so level 100 of a name goes before its level 99 entry, at
    // index 0.
    EXPECT_EQ(AddProfile(one, "Jan (level 00)"), 0);
    // The order a front end gives is the one kept.
    ProfileList reversed;
    // The comparator is set before SetProfiles, which then sorts with it: here descending, so "c"
    // comes first.
    reversed.Less = [](const std::string& a, const std::string& b) { return a > b; };
    SetProfiles(reversed, {"a", "c", "b"});
    EXPECT_EQ(reversed.Items, (std::vector<std::string>{"c", "b", "a"}));

    struct Case {
        const char* Text;
        int Index;
    };
    // FindProf takes the name part of the text, as ParseProfileEntry would, and returns the index
    // of the first stored entry with exactly that name, or -1. An empty name finds nothing, though
    // the list holds an empty item at index 0.
    const Case cases[] = {
        {"Jan", 3},
        {"Jan (level 07)", 3}, // the name part counts, not the level
        {"jan", -1},
        {"Jana", 4}, // exact, case counts, no prefixes
        {"", -1},
        {"5", -1},              // no name at all
        {"Eva (level xx)", -1}, // no readable suffix: the whole text is the name
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindProf(list, c.Text), c.Index) << c.Text;
    // FindEntry compares the whole text, level included, so the same name at another level gives
    // -1.
    EXPECT_EQ(FindEntry(list, "Jan (level 03)"), 3);
    EXPECT_EQ(FindEntry(list, "Jan (level 04)"), -1);
}

TEST(ProfileList, CountsCharactersNotBytes) {
    EXPECT_EQ(CharacterCount(""), 0u);
    // Each of "Šárka"'s two accented letters takes two bytes in UTF-8, so 7 bytes count as 5
    // characters.
    EXPECT_EQ(CharacterCount("Šárka"), 5u);
    // "Jiří" is 4 characters in 6 bytes; with the 11 of " (level 02)" that is 15 characters in 17
    // bytes.
    EXPECT_EQ(CharacterCount("Jiří (level 02)"), 15u);
    EXPECT_EQ(CharacterCount("\xff\xfe"), 2u); // stray bytes count one each
    // The name of a long Czech entry is cut by characters.
    std::string name;
    int level = 0;
    ParseProfileEntry("Řeřichová (level 07)", name, level);
    EXPECT_EQ(name, "Řeřichová");
    EXPECT_EQ(level, 7);
}

// DecodeProfileList ends a line at CR, LF or CRLF; a final line end adds no empty item, and zero
// bytes are dropped.
TEST(ProfileList, SplitsTheFileIntoLines) {
    struct Case {
        std::string Text;
        std::vector<std::string> Lines;
    };
    // In "a\n\rb" the LF ends "a", then the lone CR ends an empty line, then "b" follows.
    const Case cases[] = {
        {"", {}},
        {"Jan (level 03)\r\nEva (level 01)\r\n", {"Jan (level 03)", "Eva (level 01)"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}}, // every kind of line end, none at the end
        {"a\r\n\r\nb\n", {"a", "", "b"}},       // an empty line is an empty item
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},                           // LF CR is two line ends
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "bc", "d"}}, // a byte 0 hides nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeProfileList(Bytes(c.Text)), c.Lines) << c.Text;
}

TEST(ProfileList, ReadsUtf8AndOldWindows1250Lines) {
    // "Jiří" in UTF-8, then in Windows-1250 (0xF8 ř, 0xED í), then the
    // letters of the Czech alphabet that the code page moves around.
    const std::string bytes =
        std::string("Ji\xc5\x99\xc3\xad (level 02)\r\n") +
        std::string("Ji\xf8\xed (level 03)\r\n") +
        std::string("\x8a\x8d\x8e\x9a\x9d\x9e\xc8\xcf\xcc\xd2\xd8\xd9\xe8\xef\xec\xf2\xf9\r\n");
    // The first two lines carry the same name in two encodings and must decode to identical text.
    const std::vector<std::string> lines = DecodeProfileList(Bytes(bytes));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string("Jiří (level 02)"));
    EXPECT_EQ(lines[1], std::string("Jiří (level 03)"));
    EXPECT_EQ(lines[2], std::string("ŠŤŽšťžČĎĚŇŘŮčďěňů"));
    // Written back, the old line is UTF-8 like the rest.
    EXPECT_EQ(EncodeProfileList({lines[1]}), Bytes("Ji\xc5\x99\xc3\xad (level 03)\r\n"));
}

// `text` in UTF-16, little- or big-endian, with or without a byte order mark.
std::vector<std::uint8_t> Utf16(std::u16string_view text, bool little, bool mark) {
    // Each UTF-16 unit is split into its low and high byte and written in the order `little` asks
    // for.
    std::vector<std::uint8_t> bytes;
    const auto put = [&](char16_t unit) {
        const auto low = static_cast<std::uint8_t>(unit & 0xFF);
        const auto high = static_cast<std::uint8_t>(unit >> 8);
        bytes.push_back(little ? low : high);
        bytes.push_back(little ? high : low);
    };
    // The mark 0xFEFF comes out as FF FE in little-endian and FE FF in big-endian order.
    if (mark) put(0xFEFF);
    for (const char16_t unit : text)
        put(unit);
    return bytes;
}

// ReadProfileText returns the lines it could read and, in Unread, each rejected line followed by
// "\n"; zero bytes, marks and the encoding are handled before lines are judged.
TEST(ProfileList, ReadsADamagedFileAsFarAsItIsSoundAndKeepsTheRest) {
    const std::string junk = "\x01\x02\xff\xfe\x1b[2J\x7f";
    const std::string longLine(300, 'x');
    // A line of three million characters must still come back whole in Unread, not cut or lost.
    const std::string huge(3'000'000, 'y');
    struct Case {
        const char* What;
        std::vector<std::uint8_t> Bytes;
        std::vector<std::string> Lines;
        std::string Unread;
    };
    const std::vector<std::string> annaEva = {"Anna (level 02)", "Eva (level 03)"};
    const Case cases[] = {
        {"a byte 0 between entries",
         Bytes(std::string("Anna (level 02)\r\n\0Eva (level 03)\r\n", 33)), annaEva, ""},
        {"a byte 0 inside an entry",
         Bytes(std::string("Anna (level 02)\r\nEva (le\0vel 03)\r\n", 33)), annaEva, ""},
        {"a block of zero bytes",
         Bytes(std::string("Anna (level 02)\n") + std::string(4096, '\0') + "\nEva (level 03)\n"),
         annaEva, ""},
        {"UTF-16 with its mark",
         Utf16(u"Anna (level 02)\r\nJiří (level 05)\r\n", true, true),
         {"Anna (level 02)", "Jiří (level 05)"},
         ""},
        {"UTF-16 without a mark", Utf16(u"Anna (level 02)\r\nEva (level 03)", true, false), annaEva,
         ""},
        {"big-endian UTF-16", Utf16(u"Anna (level 02)\nEva (level 03)\n", false, true), annaEva,
         ""},
        {"a lone surrogate",
         Utf16(u"A\xD800nna (level 02)\n\xDC00"
               u"Eva (level 03)\n",
               true, true),
         {"A\uFFFDnna (level 02)", "\uFFFDEva (level 03)"},
         ""},
        {"binary junk between entries",
         Bytes("Anna (level 02)\r\n" + junk + "\r\nEva (level 03)\r\n"), annaEva, junk + "\n"},
        {"a tab in a line", Bytes("Anna (level 02)\nJan\t(level 04)\nEva (level 03)"), annaEva,
         "Jan\t(level 04)\n"},
        {"an over-long line", Bytes("Anna (level 02)\n" + longLine + "\nEva (level 03)\n"), annaEva,
         longLine + "\n"},
        {"a line of millions of characters",
         Bytes("Anna (level 02)\r\n" + huge + "\r\nEva (level 03)\r\n"), annaEva, huge + "\n"},
        {"a UTF-8 mark",
         Bytes("\xEF\xBB\xBF"
               "Anna (level 02)\nEva (level 03)"),
         annaEva, ""},
    };
    // Both parts are checked for every case: what was read and what was set aside.
    for (const Case& c : cases) {
        const ProfileText text = ReadProfileText(c.Bytes);
        EXPECT_EQ(text.Lines, c.Lines) << c.What;
        EXPECT_EQ(std::string(text.Unread.begin(), text.Unread.end()), c.Unread) << c.What;
    }
}

// MergeProfiles(base, mine, disk) applies the changes between base and mine to disk. A name
// advanced on both sides keeps the higher level, with "00" counting as 100. A deletion here beats
// an advance there, an advance here beats a deletion there, and a deletion there stands if this
// game left the entry untouched.
TEST(ProfileList, ASaveAppliesOnlyThisGamesChangesToTheFileAsItIsNow) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* What;
        Lines Base, Mine, Disk, Merged;
    };
    const Case cases[] = {
        {"each game adds a profile",
         {"Jan (level 03)"},
         {"Eva (level 01)", "Jan (level 03)"},
         {"Anna (level 01)", "Jan (level 03)"},
         {"Anna (level 01)", "Eva (level 01)", "Jan (level 03)"}},
        {"an advance here",
         {"Anna (level 01)", "Jan (level 03)"},
         {"Anna (level 01)", "Jan (level 04)"},
         {"Anna (level 01)", "Jan (level 03)"},
         {"Anna (level 01)", "Jan (level 04)"}},
        {"a higher level there stays",
         {"Jan (level 03)"},
         {"Jan (level 04)"},
         {"Jan (level 06)"},
         {"Jan (level 06)"}},
        {"a lower level there goes",
         {},
         {"Eva (level 04)"},
         {"Eva (level 01)"},
         {"Eva (level 04)"}},
        {"level 100 is above 99",
         {"Jan (level 99)"},
         {"Jan (level 00)"},
         {"Jan (level 99)"},
         {"Jan (level 00)"}},
        {"deleted there, advanced here",
         {"Jan (level 03)"},
         {"Jan (level 04)"},
         {},
         {"Jan (level 04)"}},
        {"deleted here, advanced there",
         {"Anna (level 01)", "Jan (level 03)"},
         {"Anna (level 01)"},
         {"Anna (level 01)", "Jan (level 05)"},
         {"Anna (level 01)"}},
        {"deleted there, untouched here",
         {"Eva (level 01)", "Jan (level 03)"},
         {"Eva (level 01)", "Jan (level 03)"},
         {"Jan (level 03)"},
         {"Jan (level 03)"}},
        {"untouched duplicates and empty items stay",
         {"", "Jan (level 03)", "Jan (level 07)"},
         {"", "Jan (level 03)", "Jan (level 07)"},
         {"", "Jan (level 03)", "Jan (level 07)", "Ola (level 02)"},
         {"", "Jan (level 03)", "Jan (level 07)", "Ola (level 02)"}},
        {"names are exact",
         {"Jan (level 03)"},
         {"Jan (level 03)", "jan (level 01)"},
         {"Jan (level 05)"},
         {"Jan (level 05)", "jan (level 01)"}},
    };
    for (const Case& c : cases) {
        Lines merged = MergeProfiles(c.Base, c.Mine, c.Disk);
        // The merge gives no promised order, so the result is sorted before it is compared.
        std::sort(merged.begin(), merged.end());
        EXPECT_EQ(merged, c.Merged) << c.What;
    }
}

} // namespace
} // namespace rk
