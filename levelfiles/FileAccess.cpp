// File access: the reading rule and the whole-or-nothing writer over POSIX calls.
#include "FileAccess.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace rk {

namespace {

// The fault of a failed open or stat of a file to be read.
FileStatus OpenFault(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return {FileFault::Missing, error};
    case ELOOP:
        return {FileFault::LinkLoop, error};
    case EACCES:
    case EPERM:
        return {FileFault::Denied, error};
    case EISDIR:
    case ENXIO: // a FIFO or socket that nothing serves
        return {FileFault::NotRegular, error};
    default:
        return {FileFault::ReadFailed, error};
    }
}

// The fault of a failed write, sync or close of the temporary file.
FileStatus WriteFault(int error) {
    if (error == ENOSPC || error == EDQUOT) return {FileFault::NoSpace, error};
    if (error == EACCES || error == EPERM || error == EROFS) return {FileFault::Denied, error};
    return {FileFault::WriteFailed, error};
}

// The folder that holds `path`: "." for a bare name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string(1, '.');
    return slash == 0 ? std::string(1, '/') : path.substr(0, slash);
}

// The last part of `path`, the file's own name.
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The letters of a temporary file's six-character tail.
constexpr char TailLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int TailLength = 6;

bool IsTailLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Creates a new temporary file "path.XXXXXX" for writing. Unlike mkstemp it
// asks for mode 0644, so that the umask applies to a new file as it would to
// any file the user creates.
int CreateTemporary(const std::string& path, std::string& tempPath, int& error) {
    std::random_device seed;
    std::minstd_rand pick(seed());
    std::uniform_int_distribution<int> letter(0, sizeof TailLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = path + '.';
        for (int i = 0; i < TailLength; ++i)
            tempPath += TailLetters[letter(pick)];
        const int fd =
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

// Writes all of `bytes`, resuming after short writes and signals.
bool WriteAll(int fd, std::string_view bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Syncs the folder so that the rename itself survives a power cut. Some file
// systems cannot sync a folder; the file is in place by then either way.
void SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::size_t FileSizeLimit(FileKind kind) {
    switch (kind) {
    case FileKind::LevelFile:
        return std::size_t{64} << 10;
    case FileKind::LevelSource:
        return std::size_t{1} << 20;
    case FileKind::Bitmap:
        return std::size_t{8} << 20;
    case FileKind::ProfileList:
        return std::size_t{1} << 20;
    case FileKind::Document:
        return std::size_t{4} << 20;
    case FileKind::ByteStream:
        return SIZE_MAX;
    }
    return 0;
}

const char* FileFaultText(FileFault fault) {
    switch (fault) {
    case FileFault::None:
        return "done";
    case FileFault::Missing:
        return "no such file";
    case FileFault::NotRegular:
        return "not a regular file";
    case FileFault::LinkLoop:
        return "a loop of links";
    case FileFault::Denied:
        return "permission denied";
    case FileFault::TooLarge:
        return "the file is too large";
    case FileFault::ReadFailed:
        return "cannot read the file";
    case FileFault::NoSpace:
        return "no space left on the device";
    case FileFault::WriteFailed:
        return "cannot write the file";
    }
    return "unknown fault";
}

std::string DescribeFileStatus(const std::string& path, FileStatus status) {
    std::string text = path + ": " + FileFaultText(status.Fault);
    // The system's words add something only where the fault's own do not say it all.
    if (status.Errno != 0 &&
        (status.Fault == FileFault::ReadFailed || status.Fault == FileFault::WriteFailed))
        text += std::string(" (") + std::strerror(status.Errno) + ")";
    return text;
}

FileStatus OpenRegularFile(const char* path, FileKind kind, int& fd) {
    fd = -1;
    // O_NONBLOCK: opening a FIFO must not wait for a writer. On a regular
    // file the flag changes nothing.
    const int file = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return OpenFault(errno);
    struct stat info {};
    if (::fstat(file, &info) != 0) {
        const int error = errno;
        ::close(file);
        return {FileFault::ReadFailed, error};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(file);
        return {FileFault::NotRegular, 0};
    }
    if (static_cast<std::uint64_t>(info.st_size) > FileSizeLimit(kind)) {
        ::close(file);
        return {FileFault::TooLarge, 0};
    }
    fd = file;
    return {};
}

FileStatus ReadRegularFile(const std::string& path, FileKind kind, std::string& out) {
    out.clear();
    int fd = -1;
    FileStatus status = OpenRegularFile(path.c_str(), kind, fd);
    if (!status) return status;
    const std::size_t limit = FileSizeLimit(kind);
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            status = {FileFault::ReadFailed, errno};
            break;
        }
        // The size from fstat is only what it was: the file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            status = {FileFault::TooLarge, 0};
            break;
        }
        bytes.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (status) out = std::move(bytes);
    return status;
}

FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
    // The mode of what the name leads to now; a read-only file is the user's
    // way of keeping it as it is, and a rename would get past that.
    mode_t mode = 0;
    bool keepMode = false;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return {FileFault::NotRegular, 0};
        if (!(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) || ::access(path.c_str(), W_OK) != 0)
            return {FileFault::Denied, EACCES};
        mode = info.st_mode & 07777;
        keepMode = true;
    } else if (errno == ELOOP) {
        return {FileFault::LinkLoop, ELOOP};
    }

    std::string tempPath;
    int error = 0;
    const int fd = CreateTemporary(path, tempPath, error);
    if (fd < 0) return WriteFault(error);
    bool ok = WriteAll(fd, bytes, error);
    if (ok && keepMode && ::fchmod(fd, mode) != 0) {
        error = errno;
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    // A close can report a write that failed late (on network file systems).
    if (::close(fd) != 0 && ok && errno != EINTR) {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return WriteFault(error);
    }
    SyncFolder(FolderOf(path));
    return {};
}

int RemoveStaleTemporaries(const std::string& path) {
    DIR* folder = ::opendir(FolderOf(path).c_str());
    if (folder == nullptr) return 0;
    const std::string prefix = NameOf(path) + '.';
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view found(entry->d_name);
        if (found.size() != prefix.size() + TailLength || found.substr(0, prefix.size()) != prefix)
            continue;
        bool tail = true;
        for (const char c : found.substr(prefix.size()))
            tail = tail && IsTailLetter(c);
        if (!tail) continue;
        // Only a plain file of this user: never a link, a folder or someone else's file.
        struct stat info {};
        if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (::unlinkat(::dirfd(folder), entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(folder);
    return removed;
}

} // namespace rk
