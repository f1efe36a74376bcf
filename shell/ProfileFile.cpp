// The profile list's file on the desktop, and the order of its entries.
#include "ProfileFile.h"

#include <QCollator>
#include <QFile>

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
    QByteArray scratch = name + ".XXXXXX";
    const int fd = ::mkostemp(scratch.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::fchmod(fd, 0644) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // Renaming replaces the name itself: a link goes, its target stays as it was.
    if (ok) ok = std::rename(scratch.constData(), name.constData()) == 0;
    if (!ok) ::unlink(scratch.constData());
    return ok;
}

} // namespace rk
