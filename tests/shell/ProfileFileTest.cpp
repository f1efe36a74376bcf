// The profile list's file and order on the desktop, and the screen scale.
#include "ProfileFile.h"
#include "Profiles.h"
#include "Scale.h"
#include "ShellFixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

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
    ASSERT_TRUE(SaveProfileFile(dir.Path(QStringLiteral("RKPLAYER.LST")), bytes));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("RKPLAYER.LST")),
              QByteArray("Eva (level 01)\r\n\r\nJan (level 03)\r\n"));
    std::vector<std::uint8_t> read;
    ASSERT_EQ(LoadProfileFile(dir.Path(QStringLiteral("RKPLAYER.LST")), read), ListFileState::Read);
    EXPECT_EQ(read, bytes);
    ASSERT_TRUE(SaveProfileFile(dir.Path(QStringLiteral("RKPLAYER.LST")), {}));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("RKPLAYER.LST")), QByteArray());
    EXPECT_EQ(LoadProfileFile(QStringLiteral("MISSING.LST"), read), ListFileState::Missing);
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
    const bool saved1 = SaveProfileFile(dir.Path(QStringLiteral("RKPLAYER.LST")),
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
    EXPECT_FALSE(SaveProfileFile(dir.Path(QStringLiteral("RKPLAYER.LST")), {}));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("RKPLAYER.LST")), old);
}

TEST(ProfileList, OddFilesAreNeitherWaitedForNorWrittenThrough) {
    const QByteArray old = "Eva (level 01)\r\n";
    const std::vector<std::uint8_t> next = EncodeProfileList({"Jan (level 02)"});
    struct Case {
        const char* Name;
        ListFileState Read;
        bool Saved;
        // Makes RKPLAYER.LST in `dir`, with `aside` a directory beside the game directory.
        void (*Make)(const test::GameDir& dir, const QString& aside);
    };
    const Case cases[] = {
        {"a FIFO", ListFileState::Untouched, false,
         [](const test::GameDir& dir, const QString&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(dir.Path(QStringLiteral("RKPLAYER.LST"))), 0644),
                       0);
         }},
        {"a directory", ListFileState::Untouched, false,
         [](const test::GameDir& dir, const QString&) {
             QDir(dir.Path(QString())).mkdir(QStringLiteral("RKPLAYER.LST"));
         }},
        // The window never saves over a list it could not read; a save by
        // itself replaces a link to a list, never what it points to, and
        // leaves a link to anything else alone.
        {"a link to a device", ListFileState::Untouched, false,
         [](const test::GameDir& dir, const QString&) {
             QFile::link(QStringLiteral("/dev/zero"), dir.Path(QStringLiteral("RKPLAYER.LST")));
         }},
        {"a link to a list elsewhere", ListFileState::Read, true,
         [](const test::GameDir& dir, const QString& aside) {
             QFile target(aside + QStringLiteral("/elsewhere.lst"));
             ASSERT_TRUE(target.open(QIODevice::WriteOnly));
             target.write("Eva (level 01)\r\n");
             target.close();
             QFile::link(target.fileName(), dir.Path(QStringLiteral("RKPLAYER.LST")));
         }},
        {"a dangling link", ListFileState::Missing, true,
         [](const test::GameDir& dir, const QString& aside) {
             QFile::link(aside + QStringLiteral("/nothing.lst"),
                         dir.Path(QStringLiteral("RKPLAYER.LST")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::GameDir dir;
        const QString aside = dir.Root.path() + QStringLiteral("/aside");
        QDir().mkpath(aside);
        c.Make(dir, aside);
        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(LoadProfileFile(dir.Path(QStringLiteral("RKPLAYER.LST")), bytes), c.Read);
        if (c.Read == ListFileState::Read) {
            EXPECT_EQ(bytes, std::vector<std::uint8_t>(old.begin(), old.end()));
        }
        EXPECT_EQ(SaveProfileFile(dir.Path(QStringLiteral("RKPLAYER.LST")), next), c.Saved);
        const QFileInfo list(dir.Path(QStringLiteral("RKPLAYER.LST")));
        if (c.Saved) {
            // A regular file in the game directory now; the link's target is as it was.
            EXPECT_TRUE(list.isFile() && !list.isSymLink());
            EXPECT_EQ(dir.ReadBytes(QStringLiteral("RKPLAYER.LST")),
                      QByteArray("Jan (level 02)\r\n"));
        }
        QFile elsewhere(aside + QStringLiteral("/elsewhere.lst"));
        if (elsewhere.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(elsewhere.readAll(), old);
        }
        EXPECT_FALSE(QFileInfo::exists(aside + QStringLiteral("/nothing.lst")));
        // Nothing was made beside the link's target, and no scratch file was left.
        EXPECT_LE(QDir(aside).entryList(QDir::Files).size(), 1);
        EXPECT_EQ(QDir(dir.Path(QString())).entryList({QStringLiteral("RKPLAYER.LST.*")}).size(),
                  0);
    }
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
