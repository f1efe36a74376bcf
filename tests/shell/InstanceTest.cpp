// The game program itself, started more than once in one game directory.
#include "ShellFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <signal.h>

namespace rk {
namespace {

// Starts the game in `dir` on the offscreen platform with its own runtime directory.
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

// Waits until the running game answers in its runtime directory.
bool Listening(const QString& runtime) {
    for (int i = 0; i < 200; ++i) {
        const QStringList sockets = QDir(runtime).entryList({QStringLiteral("rokkadu-*.socket")},
                                                            QDir::System | QDir::Files);
        if (!sockets.isEmpty()) return true;
        QTest::qWait(50);
    }
    return false;
}

TEST(OneGame, ASecondStartInTheSameDirectoryLeavesTheFirstAlone) {
    test::GameDir dir;
    dir.WriteBitmaps();
    QTemporaryDir runtime;
    const QString game = dir.Path(QString());

    auto first = StartGame(game, runtime.path());
    ASSERT_TRUE(Listening(runtime.path()));
    auto second = StartGame(game, runtime.path());
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    // Another game directory is another game.
    test::GameDir other;
    other.WriteBitmaps();
    auto elsewhere = StartGame(other.Path(QString()), runtime.path());
    EXPECT_FALSE(elsewhere->waitForFinished(1500));
    elsewhere->kill();
    elsewhere->waitForFinished();

    // A game that crashed leaves its lock behind; the next start takes it over.
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    first->waitForFinished();
    auto third = StartGame(game, runtime.path());
    EXPECT_FALSE(third->waitForFinished(1500)) << "the stale lock must not stop the game";
    auto fourth = StartGame(game, runtime.path());
    EXPECT_TRUE(fourth->waitForFinished(10000));
    EXPECT_EQ(fourth->exitCode(), 0);
    third->kill();
    third->waitForFinished();
}

} // namespace
} // namespace rk
