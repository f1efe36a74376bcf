// The profile list's file and order on the desktop, and the screen scale.
#include "ProfileFile.h"
#include "Profiles.h"
#include "Scale.h"
#include "ShellFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace rk {
namespace {

TEST(ProfileList, SortsAlphabeticallyByTheWholeEntry) {
    ProfileList list;
    list.Less = CzechProfileLess;
    SetProfiles(list, {"Jan (level 03)", "Eva (level 01)", "Čeněk (level 02)", "adam (level 05)",
                       "Hugo (level 01)", "Chrudoš (level 01)"});
    // Czech order: Č after C, "Ch" after H; letter case does not split the list.
    const std::vector<std::string> expected = {"adam (level 05)",    "Čeněk (level 02)",
                                               "Eva (level 01)",     "Hugo (level 01)",
                                               "Chrudoš (level 01)", "Jan (level 03)"};
    EXPECT_EQ(list.Items, expected);
    // A new entry goes after equal ones; "00" sorts before "99" of the same name.
    EXPECT_EQ(AddProfile(list, "Eva (level 01)"), 3);
    ProfileList one;
    one.Less = CzechProfileLess;
    SetProfiles(one, {"Jan (level 99)"});
    EXPECT_EQ(AddProfile(one, "Jan (level 00)"), 0);
}

TEST(ProfileList, SavesEveryItemWithCrLfAndLoadsItBack) {
    test::GameDir dir;
    const std::vector<std::uint8_t> bytes =
        EncodeProfileList({"Eva (level 01)", "", "Jan (level 03)"});
    ASSERT_TRUE(SaveProfileFile(QStringLiteral("RKPLAYER.LST"), bytes));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("RKPLAYER.LST")),
              QByteArray("Eva (level 01)\r\n\r\nJan (level 03)\r\n"));
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(LoadProfileFile(QStringLiteral("RKPLAYER.LST"), read));
    EXPECT_EQ(read, bytes);
    ASSERT_TRUE(SaveProfileFile(QStringLiteral("RKPLAYER.LST"), {}));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("RKPLAYER.LST")), QByteArray());
    EXPECT_FALSE(LoadProfileFile(QStringLiteral("MISSING.LST"), read));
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
    const bool saved1 = SaveProfileFile(QStringLiteral("RKPLAYER.LST"),
                                        EncodeProfileList({"Adam (level 07)", "Eva (level 01)"}));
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
