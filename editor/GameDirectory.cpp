// The player's game directory and writing a level into it.
#include "GameDirectory.h"

#include "CaveChecks.h"
#include "CaveText.h"
#include "Profiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace rk {

// Without an absolute HOME there is no fallback, and the empty result makes WriteGameLevel refuse
// with its missing data directory message.
QString PlayerGameDirectory() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG rules ignore an empty or relative setting.
    if (!QDir::isAbsolutePath(dataHome)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home)) return {};
        dataHome = home + QStringLiteral("/.local/share");
    }
    // cleanPath drops doubled and trailing slashes, so an XDG_DATA_HOME of /data/ still gives
    // /data/rokkadu/GAME.
    return QDir::cleanPath(dataHome + QStringLiteral("/rokkadu/GAME"));
}

QString GameLevelFile(int level) {
    return QString::fromStdString(LevelFileName(level));
}

LevelSlot LevelSlotIn(const QString& gameDir, int level, const QString& installedDir) {
    const QFileInfo info(gameDir + QLatin1Char('/') + GameLevelFile(level));
    // The link test comes before exists(), which follows links, because a link whose target is
    // gone would otherwise read as Free.
    if (info.isSymLink()) {
        const QString installed = QFileInfo(installedDir).canonicalFilePath();
        // This takes the directory holding the link's target, made canonical, and compares it with
        // the canonical installed directory. With no installed directory the canonical path is
        // empty, so every link counts as the player's own.
        const QString target = QFileInfo(info.symLinkTarget()).absolutePath();
        const QString targetDir = QFileInfo(target).canonicalFilePath();
        return !installed.isEmpty() && targetDir == installed ? LevelSlot::Installed
                                                              : LevelSlot::LinkedOwn;
    }
    if (!info.exists()) return LevelSlot::Free;
    return info.isFile() ? LevelSlot::PlayersOwn : LevelSlot::NotAFile;
}

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("rk::GameDirectory", text);
}

// Makes `path` a directory private to the player unless it is one already.
bool MakePrivateDirectory(const QString& path, QString& error) {
    const QByteArray local = QFile::encodeName(path);
    struct stat st {};
    // lstat does not follow links, so a link here, even one to a directory, is refused rather than
    // used.
    if (lstat(local.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = Tr(QT_TRANSLATE_NOOP("rk::GameDirectory", "%1 není adresář")).arg(path);
        return false;
    }
    // EEXIST, where the path appeared between the lstat and mkdir, is taken as success. Mode 0700
    // keeps a new directory to the player.
    if (mkdir(local.constData(), 0700) == 0 || errno == EEXIST) return true;
    error = Tr(QT_TRANSLATE_NOOP("rk::GameDirectory", "adresář %1 nelze vytvořit: %2"))
                .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

} // namespace

bool WriteGameLevel(const QString& gameDir, int level, const LevelMap& map, QString& error) {
    // The range is that of the two-digit LEVELnn.MAP names the game reads.
    if (level < 1 || level > 99) {
        error = Tr(QT_TRANSLATE_NOOP("rk::GameDirectory", "level %1 není mezi 1 a 99")).arg(level);
        return false;
    }
    if (!LoaderWouldAccept(map)) {
        error = Tr(QT_TRANSLATE_NOOP("rk::GameDirectory", "hra by tuto jeskyni odmítla"));
        return false;
    }
    if (gameDir.isEmpty()) {
        error = Tr(
            QT_TRANSLATE_NOOP("rk::GameDirectory",
                              "chybí datový adresář: XDG_DATA_HOME ani HOME není absolutní cesta"));
        return false;
    }
    // The launcher refuses a game directory that is a link; so does this.
    const QFileInfo dirInfo(gameDir);
    if (dirInfo.isSymLink()) {
        error = Tr(QT_TRANSLATE_NOOP("rk::GameDirectory", "%1 je odkaz, ne vlastní adresář"))
                    .arg(gameDir);
        return false;
    }
    // As the launcher makes them: the data home with its parents, then the
    // game's own directories, private to the player.
    const QString rokkaduDir = QFileInfo(gameDir).absolutePath();
    // For $HOME/.local/share/rokkadu/GAME, rokkaduDir is $HOME/.local/share/rokkadu and dataHome
    // is $HOME/.local/share. Only dataHome is made with mkpath and its parents.
    const QString dataHome = QFileInfo(rokkaduDir).absolutePath();
    if (!QFileInfo(dataHome).isDir() && !QDir().mkpath(dataHome)) {
        error =
            Tr(QT_TRANSLATE_NOOP("rk::GameDirectory", "adresář %1 nelze vytvořit")).arg(dataHome);
        return false;
    }
    // rokkadu goes before GAME because mkdir makes one level at a time. The first failure leaves
    // its message in error.
    if (!MakePrivateDirectory(rokkaduDir, error) || !MakePrivateDirectory(gameDir, error))
        return false;
    const QString target = gameDir + QLatin1Char('/') + GameLevelFile(level);
    // Only the NotAFile answer matters here, so no installed directory is passed. A link or
    // regular file there is replaced by the rename.
    if (LevelSlotIn(gameDir, level, {}) == LevelSlot::NotAFile) {
        error = Tr(QT_TRANSLATE_NOOP("rk::GameDirectory", "%1 není soubor")).arg(target);
        return false;
    }

    // The temporary file sits in the target's own directory so the rename below stays within one
    // file system. The X's become a unique suffix.
    QTemporaryFile temp(gameDir + QStringLiteral("/.LEVEL-XXXXXX"));
    if (!temp.open()) {
        error = Tr(QT_TRANSLATE_NOOP("rk::GameDirectory", "do %1 nelze zapisovat: %2"))
                    .arg(gameDir, temp.errorString());
        return false;
    }
    const std::vector<std::uint8_t> bytes = LevelFileBytes(map);
    const qint64 size = static_cast<qint64>(bytes.size());
    // flush moves Qt's buffer to the descriptor and fsync pushes it to disk, so the level's bytes
    // are stored before the rename publishes them.
    if (temp.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !temp.flush() ||
        fsync(temp.handle()) != 0) {
        error = Tr(QT_TRANSLATE_NOOP("rk::GameDirectory", "%1 nelze zapsat: %2"))
                    .arg(temp.fileName(), temp.errorString());
        return false;
    }
    // Mode 0644: writable by the player, readable by everyone.
    temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename() replaces the directory entry itself: a link there is gone
    // afterwards and the installed level it led to is never touched.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        error = Tr(QT_TRANSLATE_NOOP("rk::GameDirectory", "%1 nelze zapsat: %2"))
                    .arg(target, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // On every early return the temporary file is removed when temp goes out of scope. After the
    // rename its name is the level's, so removal is switched off.
    temp.setAutoRemove(false);
    return true;
}

} // namespace rk
