// The game program itself, started more than once in one game directory,
// and killed while it saves.
#include "ProfileFile.h"
#include "Profiles.h"
#include "ShellFixture.h"
#include "SingleInstance.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rk {
namespace {

// Starts the game in `dir` on the offscreen platform with the runtime directory `runtime`.
std::unique_ptr<QProcess> StartGame(const QString& dir, const QString& runtime) {
    auto game = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    game->setProcessEnvironment(env);
    game->setWorkingDirectory(dir);
    game->start(QStringLiteral(ROKKADU_GAME), {});
    EXPECT_TRUE(game->waitForStarted(10000));
    return game;
}

// Waits until a game answers to `name`, the running game's name for its directory.
bool Answering(const QString& name) {
    for (int i = 0; i < 200; ++i) {
        QLocalSocket probe;
        probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        probe.connectToServer(name);
        if (probe.waitForConnected(100)) return true;
        QTest::qWait(50);
    }
    return false;
}

void Stop(std::unique_ptr<QProcess>& game) {
    game->kill();
    game->waitForFinished();
}

TEST(OneGame, EveryWayIntoTheDirectoryMeetsTheRunningGame) {
    test::GameDir dir;
    dir.WriteBitmaps();
    const QString game = dir.Path(QString());
    const QString name = SingleInstance(game).ServerName();
    ASSERT_FALSE(name.isEmpty());
    QTemporaryDir runtime, otherRuntime;
    // What the lock once was: a lock file of a live process that is no game here.
    QFile old(runtime.path() + QStringLiteral("/rokkadu-0123456789abcdef.lock"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray::number(::getpid()) + "\nrokkadu\n\n");
    old.close();

    auto first = StartGame(game, runtime.path());
    ASSERT_TRUE(Answering(name));

    const QString link = dir.Root.path() + QStringLiteral("/linked");
    ASSERT_TRUE(QFile::link(game, link));
    struct Way {
        const char* What;
        QString Dir, Runtime;
    };
    std::vector<Way> ways = {
        {"the same path", game, runtime.path()},
        {"another runtime directory", game, otherRuntime.path()},
        {"a link to the directory", link, otherRuntime.path()},
    };
    // A bind mount, where this test may make one.
    const QString mounted = dir.Root.path() + QStringLiteral("/mounted");
    QDir().mkpath(mounted);
    const bool bound =
        ::geteuid() == 0 &&
        QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), game, mounted}) == 0;
    if (bound) ways.push_back({"a bind mount", mounted, otherRuntime.path()});
    for (const Way& way : ways) {
        SCOPED_TRACE(way.What);
        auto second = StartGame(way.Dir, way.Runtime);
        ASSERT_TRUE(second->waitForFinished(10000));
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 0);
        EXPECT_EQ(first->state(), QProcess::Running);
    }
    if (bound) QProcess::execute(QStringLiteral("umount"), {mounted});

    // Another game directory is another game.
    test::GameDir other;
    other.WriteBitmaps();
    auto elsewhere = StartGame(other.Path(QString()), runtime.path());
    EXPECT_FALSE(elsewhere->waitForFinished(1500));
    Stop(elsewhere);

    // A game that crashed leaves nothing that stops the next start.
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    first->waitForFinished();
    auto third = StartGame(game, otherRuntime.path());
    EXPECT_FALSE(third->waitForFinished(1500)) << "the crashed game's claim must not stop this one";
    auto fourth = StartGame(game, runtime.path());
    EXPECT_TRUE(fourth->waitForFinished(10000));
    EXPECT_EQ(fourth->exitCode(), 0);
    Stop(third);
}

// The list as the entries "P00000 (level 01)" ... of `count` profiles.
std::vector<std::uint8_t> ListOf(int count, int level) {
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(FormatProfileEntry("P" + std::to_string(100000 + i).substr(1), level));
    return EncodeProfileList(entries);
}

TEST(OneGame, SavesKilledHalfwayLeaveAWholeListAndNoScratchFilesAfterTheNextStart) {
    test::GameDir dir;
    dir.WriteBitmaps();
    const QString list = dir.Path(QStringLiteral("RKPLAYER.LST"));
    // Two lists of 1.3 MB, so that a save takes a while; the file must
    // always be one of them.
    const std::vector<std::uint8_t> lists[] = {ListOf(60000, 1), ListOf(60000, 2)};
    ASSERT_TRUE(SaveProfileFile(list, lists[0]));
    for (int kill = 0; kill < 20; ++kill) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (int i = 1;; ++i)
                SaveProfileFile(list, lists[i % 2]);
        }
        ::usleep(static_cast<useconds_t>(5000 + 7000 * (kill % 5)));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        const QByteArray now = dir.ReadBytes(QStringLiteral("RKPLAYER.LST"));
        EXPECT_TRUE(now == QByteArray(reinterpret_cast<const char*>(lists[0].data()),
                                      static_cast<qsizetype>(lists[0].size())) ||
                    now == QByteArray(reinterpret_cast<const char*>(lists[1].data()),
                                      static_cast<qsizetype>(lists[1].size())))
            << "kill " << kill << ": " << now.size() << " bytes";
    }
    // Besides what the kills left: one certain leftover, and files that are
    // not the list's scratch files.
    dir.WriteBytes(QStringLiteral("RKPLAYER.LST.a1B2c3"), "half a list");
    dir.WriteBytes(QStringLiteral("RKPLAYER.LST.bad"), "kept damage\n");
    dir.WriteBytes(QStringLiteral("RKPLAYER.LST.keep-me"), "mine");
    ASSERT_TRUE(SaveProfileFile(list, EncodeProfileList({"Anna (level 02)"})));

    QTemporaryDir runtime;
    const QString name = SingleInstance(dir.Game()).ServerName();
    auto game = StartGame(dir.Path(QString()), runtime.path());
    ASSERT_TRUE(Answering(name));
    EXPECT_EQ(QDir(dir.Path(QString())).entryList({QStringLiteral("RKPLAYER.LST*")}, QDir::Files),
              QStringList({QStringLiteral("RKPLAYER.LST"), QStringLiteral("RKPLAYER.LST.bad"),
                           QStringLiteral("RKPLAYER.LST.keep-me")}));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("RKPLAYER.LST")), QByteArray("Anna (level 02)\r\n"));
    Stop(game);
}

} // namespace
} // namespace rk
