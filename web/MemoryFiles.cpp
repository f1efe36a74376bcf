// The web edition's game directory: the files the page fetched, held in the
// program's memory and read through the C library as ordinary files, so
// that no file-system emulation has to travel with the page's script.
#include "MemoryFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>
#include <wasi/api.h>

namespace {

// The files by name, as the page put them.
std::map<std::string, std::vector<std::uint8_t>, std::less<>>& Files() {
    static std::map<std::string, std::vector<std::uint8_t>, std::less<>> files;
    return files;
}

// An open file: which one and how far it has been read.
struct OpenFile {
    const std::vector<std::uint8_t>* Bytes = nullptr; // null: the slot is free
    std::size_t Position = 0;
};

// Descriptors 0 to 2 stay the standard streams; files get 3 and up.
constexpr int FirstFile = 3;
OpenFile Open[16];

// The stored name a path leads to: the game directory is the working
// directory, so "NAME", "./NAME" and "/GAME/NAME" are one file.
std::string_view NameOf(const char* path) {
    std::string_view name(path);
    for (std::string_view prefix : {"/GAME/", "./"})
        if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    return name;
}

bool IsDirectory(std::string_view path) {
    return path.empty() || path == "." || path == "/" || path == "/GAME" || path == "/GAME/";
}

long StatOf(const char* path, struct stat* into) {
    std::memset(into, 0, sizeof *into);
    if (IsDirectory(path)) {
        into->st_mode = S_IFDIR | 0555;
        return 0;
    }
    const auto& files = Files();
    const auto found = files.find(NameOf(path));
    if (found == files.end()) return -ENOENT;
    into->st_mode = S_IFREG | 0444;
    into->st_size = static_cast<off_t>(found->second.size());
    into->st_nlink = 1;
    return 0;
}

} // namespace

std::vector<std::uint8_t>& PutGameFile(const std::string& name, std::size_t size) {
    std::vector<std::uint8_t>& bytes = Files()[name];
    bytes.assign(size, 0);
    return bytes;
}

// The C library's calls that reach files, answered from memory. Only
// reading is offered: the web edition keeps its profiles in the page.
extern "C" {

long __syscall_open(long path, long flags, ...) {
    if ((flags & O_ACCMODE) != O_RDONLY) return -EROFS;
    const char* name = reinterpret_cast<const char*>(path);
    if (IsDirectory(name)) return -EISDIR;
    const auto& files = Files();
    const auto found = files.find(NameOf(name));
    if (found == files.end()) return -ENOENT;
    for (int fd = 0; fd < static_cast<int>(std::size(Open)); ++fd) {
        if (Open[fd].Bytes == nullptr) {
            Open[fd] = {&found->second, 0};
            return fd + FirstFile;
        }
    }
    return -EMFILE;
}

long __syscall_stat64(long path, long buf) {
    return StatOf(reinterpret_cast<const char*>(path), reinterpret_cast<struct stat*>(buf));
}

long __syscall_lstat64(long path, long buf) {
    return __syscall_stat64(path, buf);
}

long __syscall_fstatat64(long dirfd, long path, long buf, long flags) {
    (void)dirfd;
    (void)flags;
    return __syscall_stat64(path, buf);
}

long __syscall_fstat64(long fd, long buf) {
    auto* into = reinterpret_cast<struct stat*>(buf);
    std::memset(into, 0, sizeof *into);
    if (fd >= 0 && fd < FirstFile) {
        into->st_mode = S_IFCHR | 0666;
        return 0;
    }
    const long slot = fd - FirstFile;
    if (slot < 0 || slot >= static_cast<long>(std::size(Open)) || Open[slot].Bytes == nullptr)
        return -EBADF;
    into->st_mode = S_IFREG | 0444;
    into->st_size = static_cast<off_t>(Open[slot].Bytes->size());
    into->st_nlink = 1;
    return 0;
}

__wasi_errno_t __wasi_fd_read(__wasi_fd_t fd, const __wasi_iovec_t* iovs, size_t count,
                              __wasi_size_t* read) {
    *read = 0;
    if (fd < FirstFile) return 0; // no standard input: at its end at once
    const std::size_t slot = fd - FirstFile;
    if (slot >= std::size(Open) || Open[slot].Bytes == nullptr) return __WASI_ERRNO_BADF;
    OpenFile& file = Open[slot];
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t left = file.Bytes->size() - file.Position;
        const std::size_t part = iovs[i].buf_len < left ? iovs[i].buf_len : left;
        std::memcpy(iovs[i].buf, file.Bytes->data() + file.Position, part);
        file.Position += part;
        *read += static_cast<__wasi_size_t>(part);
        if (part < iovs[i].buf_len) break;
    }
    return 0;
}

__wasi_errno_t __wasi_fd_close(__wasi_fd_t fd) {
    if (fd < FirstFile) return 0;
    const std::size_t slot = fd - FirstFile;
    if (slot >= std::size(Open) || Open[slot].Bytes == nullptr) return __WASI_ERRNO_BADF;
    Open[slot] = {};
    return 0;
}

} // extern "C"
