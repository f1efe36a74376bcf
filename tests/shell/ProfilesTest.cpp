// Profile entries, the list file and the screen scale, without a window.
#include "Profiles.h"
#include "Scale.h"
#include "ShellFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace rk {
namespace {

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
        QString name;
        int level = 1234;
        ParseProfileEntry(QString::fromUtf8(c.Text), name, level);
        EXPECT_EQ(name, QString::fromUtf8(c.Name)) << c.Text;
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
        EXPECT_EQ(ReadRunTimeInteger(QString::fromUtf8(c.Text), value), c.Reads) << c.Text;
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
        EXPECT_EQ(FormatProfileEntry(QStringLiteral("Jan"), c.Level), QString::fromUtf8(c.Entry));
        EXPECT_EQ(LevelFileName(c.Level), QString::fromUtf8(c.File));
    }
    // An entry reads back as what it was made of.
    QString name;
    int level = 0;
    ParseProfileEntry(FormatProfileEntry(QStringLiteral("Šárka"), 42), name, level);
    EXPECT_EQ(name, QStringLiteral("Šárka"));
    EXPECT_EQ(level, 42);
}

TEST(ProfileList, SortsAlphabeticallyByTheWholeEntry) {
    QStringList items = {QStringLiteral("Jan (level 03)"),   QStringLiteral("Eva (level 01)"),
                         QStringLiteral("Čeněk (level 02)"), QStringLiteral("adam (level 05)"),
                         QStringLiteral("Hugo (level 01)"),  QStringLiteral("Chrudoš (level 01)")};
    std::stable_sort(items.begin(), items.end(), ProfileLess);
    // Czech order: Č after C, "Ch" after H; letter case does not split the list.
    const QStringList expected = {
        QStringLiteral("adam (level 05)"),    QStringLiteral("Čeněk (level 02)"),
        QStringLiteral("Eva (level 01)"),     QStringLiteral("Hugo (level 01)"),
        QStringLiteral("Chrudoš (level 01)"), QStringLiteral("Jan (level 03)")};
    EXPECT_EQ(items, expected);
    // A new entry goes after equal ones; "00" sorts before "99" of the same name.
    EXPECT_EQ(SortedInsertIndex(expected, QStringLiteral("Eva (level 01)")), 3);
    EXPECT_EQ(
        SortedInsertIndex({QStringLiteral("Jan (level 99)")}, QStringLiteral("Jan (level 00)")), 0);
}

TEST(ProfileList, SplitsTheFileIntoLines) {
    struct Case {
        QByteArray Bytes;
        QStringList Lines;
    };
    const Case cases[] = {
        {"", {}},
        {"Jan (level 03)\r\nEva (level 01)\r\n", {"Jan (level 03)", "Eva (level 01)"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}}, // every kind of line end, none at the end
        {"a\r\n\r\nb\n", {"a", "", "b"}},       // an empty line is an empty item
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},                    // LF CR is two line ends
        {QByteArray("a\r\nb\0c\r\nd", 9), {"a", "b"}}, // a byte 0 ends the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeProfileList(c.Bytes), c.Lines) << c.Bytes.toStdString();
}

TEST(ProfileList, ReadsUtf8AndOldWindows1250Lines) {
    // "Jiří" in UTF-8, then in Windows-1250 (0xF8 ř, 0xED í), then the
    // letters of the Czech alphabet that the code page moves around.
    const QByteArray bytes =
        QByteArray("Ji\xc5\x99\xc3\xad (level 02)\r\n") + QByteArray("Ji\xf8\xed (level 03)\r\n") +
        QByteArray("\x8a\x8d\x8e\x9a\x9d\x9e\xc8\xcf\xcc\xd2\xd8\xd9\xe8\xef\xec\xf2\xf9\r\n");
    const QStringList lines = DecodeProfileList(bytes);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Jiří (level 02)"));
    EXPECT_EQ(lines[1], QStringLiteral("Jiří (level 03)"));
    EXPECT_EQ(lines[2], QStringLiteral("ŠŤŽšťžČĎĚŇŘŮčďěňů"));
    // Written back, the old line is UTF-8 like the rest.
    EXPECT_EQ(EncodeProfileList({lines[1]}), QByteArray("Ji\xc5\x99\xc3\xad (level 03)\r\n"));
}

TEST(ProfileList, SavesEveryItemWithCrLfAndLoadsItBack) {
    test::GameDir dir;
    const QStringList items = {QStringLiteral("Eva (level 01)"), QString(),
                               QStringLiteral("Jan (level 03)")};
    ASSERT_TRUE(SaveProfileFile(QStringLiteral("RKPLAYER.LST"), items));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("RKPLAYER.LST")),
              QByteArray("Eva (level 01)\r\n\r\nJan (level 03)\r\n"));
    EXPECT_EQ(LoadProfileFile(QStringLiteral("RKPLAYER.LST")), items);
    ASSERT_TRUE(SaveProfileFile(QStringLiteral("RKPLAYER.LST"), {}));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("RKPLAYER.LST")), QByteArray());
    EXPECT_TRUE(LoadProfileFile(QStringLiteral("MISSING.LST")).isEmpty());
}

TEST(ProfileList, AFailedSaveLeavesTheOldFileWhole) {
    test::GameDir dir;
    const QByteArray old = "Eva (level 01)\r\nJan (level 03)\r\n";
    dir.WriteBytes(QStringLiteral("RKPLAYER.LST"), old);
    // A disk that fills up mid-write: files may grow to 8 bytes only.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool saved1 =
        SaveProfileFile(QStringLiteral("RKPLAYER.LST"),
                        {QStringLiteral("Adam (level 07)"), QStringLiteral("Eva (level 01)")});
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved1);
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("RKPLAYER.LST")), old);
    EXPECT_EQ(QDir(dir.Path(QString())).entryList(QDir::Files),
              QStringList{QStringLiteral("RKPLAYER.LST")})
        << "no scratch file left behind";

    // A read-only list stays as it is, whoever runs the game.
    QFile::setPermissions(dir.Path(QStringLiteral("RKPLAYER.LST")),
                          QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_FALSE(SaveProfileFile(QStringLiteral("RKPLAYER.LST"), {}));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("RKPLAYER.LST")), old);
}

TEST(ScreenScale, LargestWholeNumberWithinTwoThirdsOfTheScreen) {
    struct Case {
        int Width, Height, Scale;
    };
    const Case cases[] = {
        {0, 0, 1},       {640, 480, 1},   {800, 600, 1},   {1024, 768, 1},  {1080, 720, 2},
        {1366, 768, 2},  {1280, 1024, 2}, {1920, 1080, 3}, {1920, 1200, 3}, {2560, 1440, 4},
        {3440, 1440, 4}, {3840, 2160, 6}, {5120, 2880, 8}, {1080, 1920, 2}, // a screen on its side
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseScale(c.Width, c.Height), c.Scale) << c.Width << " x " << c.Height;
}

} // namespace
} // namespace rk
