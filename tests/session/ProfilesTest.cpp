// Profile entries, the list and its file form, without a toolkit.
#include "Profiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rk {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(ProfileEntry, ParsesTheTwoCharactersBeforeTheLast) {
    struct Case {
        const char* Text;
        const char* Name;
        int Level;
    };
    const Case cases[] = {
        {"Jan (level 03)", "Jan", 3},
        {"Eva (level 12)", "Eva", 12},
        {"Jan (level 00)", "Jan", 0},
        {"Jan (level 99)", "Jan", 99},
        {"Jan", "Jan", -1}, // no suffix: the whole text, level -1
        {"Jan (level xx)", "Jan (level xx)", -1},
        {"7", "", 7}, // a single digit reads: an empty name
        {"42", "", 42},
        {"Ab12c", "", 12},                        // only the two characters are examined
        {"Jan_____ 5)", "", 5},                   // 11 characters: the name is empty
        {"Jan (level -3)", "Jan", -3},            // a sign is part of the number
        {"Jan (level $F)", "Jan", 15},            // and so is "$" with a hex digit
        {"Jan (level  7)", "Jan", 7},             // blanks before the digits
        {"Jan (level 7 )", "Jan (level 7 )", -1}, // but not after them
        {"", "", -1},
        {"Dlouhé jméno (level 05)", "Dlouhé jméno", 5},
    };
    for (const Case& c : cases) {
        std::string name;
        int level = 1234;
        ParseProfileEntry(c.Text, name, level);
        EXPECT_EQ(name, c.Name) << c.Text;
        EXPECT_EQ(level, c.Level) << c.Text;
    }
}

TEST(ProfileEntry, ReadsIntegersLikeTheOldRunTime) {
    struct Case {
        const char* Text;
        bool Reads;
        int Value;
    };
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
        int value = -77;
        EXPECT_EQ(ReadRunTimeInteger(c.Text, value), c.Reads) << c.Text;
        EXPECT_EQ(value, c.Reads ? c.Value : -77) << c.Text;
    }
}

TEST(ProfileEntry, FormatsLevelsAndLevelFiles) {
    struct Case {
        int Level;
        const char* Entry;
        const char* File;
    };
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
    ParseProfileEntry(FormatProfileEntry("Šárka", 42), name, level);
    EXPECT_EQ(name, "Šárka");
    EXPECT_EQ(level, 42);
}

TEST(ProfileList, KeepsItsOrderAndFindsNamesExactly) {
    ProfileList list;
    SetProfiles(list, {"Jan (level 03)", "Eva (level 01)", "", "Jana (level 04)"});
    EXPECT_EQ(list.Items, (std::vector<std::string>{"", "Eva (level 01)", "Jan (level 03)",
                                                    "Jana (level 04)"}));
    // A new entry goes after equal ones; "00" sorts before "99" of the same name.
    EXPECT_EQ(AddProfile(list, "Eva (level 01)"), 2);
    ProfileList one;
    SetProfiles(one, {"Jan (level 99)"});
    EXPECT_EQ(AddProfile(one, "Jan (level 00)"), 0);
    // The order a front end gives is the one kept.
    ProfileList reversed;
    reversed.Less = [](const std::string& a, const std::string& b) { return a > b; };
    SetProfiles(reversed, {"a", "c", "b"});
    EXPECT_EQ(reversed.Items, (std::vector<std::string>{"c", "b", "a"}));

    struct Case {
        const char* Text;
        int Index;
    };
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
    EXPECT_EQ(FindEntry(list, "Jan (level 03)"), 3);
    EXPECT_EQ(FindEntry(list, "Jan (level 04)"), -1);
}

TEST(ProfileList, CountsCharactersNotBytes) {
    EXPECT_EQ(CharacterCount(""), 0u);
    EXPECT_EQ(CharacterCount("Šárka"), 5u);
    EXPECT_EQ(CharacterCount("Jiří (level 02)"), 15u);
    EXPECT_EQ(CharacterCount("\xff\xfe"), 2u); // stray bytes count one each
    // The name of a long Czech entry is cut by characters.
    std::string name;
    int level = 0;
    ParseProfileEntry("Řeřichová (level 07)", name, level);
    EXPECT_EQ(name, "Řeřichová");
    EXPECT_EQ(level, 7);
}

TEST(ProfileList, SplitsTheFileIntoLines) {
    struct Case {
        std::string Text;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"", {}},
        {"Jan (level 03)\r\nEva (level 01)\r\n", {"Jan (level 03)", "Eva (level 01)"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}}, // every kind of line end, none at the end
        {"a\r\n\r\nb\n", {"a", "", "b"}},       // an empty line is an empty item
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},                     // LF CR is two line ends
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}}, // a byte 0 ends the text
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
    const std::vector<std::string> lines = DecodeProfileList(Bytes(bytes));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string("Jiří (level 02)"));
    EXPECT_EQ(lines[1], std::string("Jiří (level 03)"));
    EXPECT_EQ(lines[2], std::string("ŠŤŽšťžČĎĚŇŘŮčďěňů"));
    // Written back, the old line is UTF-8 like the rest.
    EXPECT_EQ(EncodeProfileList({lines[1]}), Bytes("Ji\xc5\x99\xc3\xad (level 03)\r\n"));
}

} // namespace
} // namespace rk
