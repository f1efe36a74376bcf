// The player's game directory and writing a level into it.
#include "GameDirectory.h"

#include "CaveChecks.h"
#include "CaveText.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace rk {

QString PlayerGameDirectory() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG rules ignore an empty or relative setting.
    if (!QDir::isAbsolutePath(dataHome)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home)) return {};
        dataHome = home + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(dataHome + QStringLiteral("/rokkadu/GAME"));
}

QString LevelFileName(int level) {
    return QStringLiteral("LEVEL%1.MAP").arg(level, 2, 10, QLatin1Char('0'));
}

LevelSlot LevelSlotIn(const QString& gameDir, int level) {
    const QFileInfo info(gameDir + QLatin1Char('/') + LevelFileName(level));
    if (info.isSymLink()) return LevelSlot::Installed;
    if (!info.exists()) return LevelSlot::Free;
    return info.isFile() ? LevelSlot::PlayersOwn : LevelSlot::NotAFile;
}

namespace {

// Makes `path` a directory private to the player unless it is one already.
bool MakePrivateDirectory(const QString& path, QString& error) {
    const QByteArray local = QFile::encodeName(path);
    struct stat st {};
    if (lstat(local.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = QStringLiteral("%1 is not a directory").arg(path);
        return false;
    }
    if (mkdir(local.constData(), 0700) == 0 || errno == EEXIST) return true;
    error = QStringLiteral("cannot create %1: %2")
                .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

} // namespace

bool WriteGameLevel(const QString& gameDir, int level, const LevelMap& map, QString& error) {
    if (level < 1 || level > 99) {
        error = QStringLiteral("level %1 is not between 1 and 99").arg(level);
        return false;
    }
    if (!LoaderWouldAccept(map)) {
        error = QStringLiteral("the game would refuse this cave");
        return false;
    }
    if (gameDir.isEmpty()) {
        error =
            QStringLiteral("no data directory: neither XDG_DATA_HOME nor HOME is an absolute path");
        return false;
    }
    // The launcher refuses a game directory that is a link; so does this.
    const QFileInfo dirInfo(gameDir);
    if (dirInfo.isSymLink()) {
        error = QStringLiteral("%1 is a link, not a directory of its own").arg(gameDir);
        return false;
    }
    if (!MakePrivateDirectory(QFileInfo(gameDir).absolutePath(), error) ||
        !MakePrivateDirectory(gameDir, error))
        return false;
    const QString target = gameDir + QLatin1Char('/') + LevelFileName(level);
    if (LevelSlotIn(gameDir, level) == LevelSlot::NotAFile) {
        error = QStringLiteral("%1 is not a file").arg(target);
        return false;
    }

    QTemporaryFile temp(gameDir + QStringLiteral("/.LEVEL-XXXXXX"));
    if (!temp.open()) {
        error = QStringLiteral("cannot write in %1: %2").arg(gameDir, temp.errorString());
        return false;
    }
    const std::vector<std::uint8_t> bytes = LevelFileBytes(map);
    const qint64 size = static_cast<qint64>(bytes.size());
    if (temp.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !temp.flush() ||
        fsync(temp.handle()) != 0) {
        error = QStringLiteral("cannot write %1: %2").arg(temp.fileName(), temp.errorString());
        return false;
    }
    temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename() replaces the directory entry itself: a link there is gone
    // afterwards and the installed level it led to is never touched.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        error = QStringLiteral("cannot write %1: %2")
                    .arg(target, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}

} // namespace rk
