// The profile list's file on the desktop, and the order of its entries.
#include "ProfileFile.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rk {

namespace {

// Writes all of `bytes` to `fd`; false on any failure.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool CzechProfileLess(const std::string& a, const std::string& b) {
    static const QCollator czech{QLocale(QLocale::Czech, QLocale::Czechia)};
    const QString left = QString::fromStdString(a);
    const QString right = QString::fromStdString(b);
    const int byRules = czech.compare(left, right);
    if (byRules != 0) return byRules < 0;
    return QString::compare(left, right, Qt::CaseSensitive) < 0;
}

ListFileState LoadProfileFile(const QString& path, std::vector<std::uint8_t>& bytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT ? ListFileState::Missing : ListFileState::Untouched;
    // Without blocking: a FIFO by that name would wait for a writer forever.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return ListFileState::Untouched;
    ListFileState state = ListFileState::Read;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        state = ListFileState::Untouched;
    } else {
        bytes.clear();
        std::uint8_t block[8192];
        for (;;) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                state = ListFileState::Untouched;
                break;
            }
            if (n == 0) break;
            bytes.insert(bytes.end(), block, block + n);
        }
    }
    ::close(fd);
    return state;
}

bool SaveProfileFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
    const QByteArray name = QFile::encodeName(path);
    // A read-only list is the player's way of keeping it as it is; replacing
    // the file by renaming would get past that. The mode is read from the
    // file (through a link, from what it names), which holds also for the
    // administrator.
    struct stat info {};
    if (::stat(name.constData(), &info) == 0 &&
        (!(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) || ::access(name.constData(), W_OK) != 0))
        return false;
    if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        return false;
    // The new file is made beside the list, in the game directory, never
    // beside what a link points to.
    // The new file keeps the mode of the list it replaces, so a list kept
    // private stays private; a first list gets the usual mode of new files.
    mode_t mode = 0;
    if (::stat(name.constData(), &info) == 0) {
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0644 & ~mask;
    }
    QByteArray scratch = name + ".XXXXXX";
    const int fd = ::mkostemp(scratch.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::fchmod(fd, mode) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // Renaming replaces the name itself: a link goes, its target stays as it was.
    if (ok) ok = std::rename(scratch.constData(), name.constData()) == 0;
    if (!ok) {
        ::unlink(scratch.constData());
        return false;
    }
    // The new name is lasting only once its directory is on the disk.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool KeepUnreadProfileBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    // Added after what an earlier damage left there; written whole like the list.
    std::vector<std::uint8_t> kept;
    const ListFileState state = LoadProfileFile(path, kept);
    if (state == ListFileState::Untouched) return false;
    kept.insert(kept.end(), bytes.begin(), bytes.end());
    return SaveProfileFile(path, kept);
}

int RemoveLeftoverSaves(const QString& path) {
    // Only the game that holds the directory calls this, so no save of the
    // list can be under way: a scratch file is what a killed save left.
    const QFileInfo list(path);
    const QDir folder = list.absoluteDir();
    const QString prefix = list.fileName() + QLatin1Char('.');
    int removed = 0;
    for (const QFileInfo& file : folder.entryInfoList({prefix + QStringLiteral("??????")},
                                                      QDir::Files | QDir::Hidden | QDir::System)) {
        const QString tail = file.fileName().mid(prefix.size());
        const bool scratchName = std::all_of(tail.begin(), tail.end(), [](QChar c) {
            return c.unicode() < 128 && (c.isLetterOrNumber());
        });
        if (!scratchName || file.isSymLink() || !file.isFile() || file.ownerId() != ::getuid())
            continue;
        if (QFile::remove(file.absoluteFilePath())) ++removed;
    }
    return removed;
}

} // namespace rk
