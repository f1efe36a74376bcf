// File access for the game, the editor and every tool: the one reading rule
// (regular files only, no waiting, a size bound per kind) and the one writing
// rule (whole or not at all). Standard C++ over POSIX; no toolkit.
//
// Reading: the file is opened without blocking (a FIFO never holds the
// program), checked with fstat to be a regular file (links are followed; a
// link loop fails), refused when larger than its kind's bound, and read whole.
//
// Writing: the bytes go to a temporary file beside the target, named
// "NAME.XXXXXX" (six letters or digits), which is written, synced, given the
// old file's mode and only then renamed over the target; the directory is
// synced last. Any failure removes the temporary file and leaves the old file
// as it was. A killed save can leave the temporary file behind:
// RemoveStaleTemporaries clears those of one target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rk {

// What a file holds, which sets how large it may be.
enum class FileKind : std::uint8_t {
    LevelFile,   // a level map file (at most 1202 bytes when sound)
    LevelSource, // a level source text
    Bitmap,      // a Windows bitmap file
    ProfileList, // the player profile list
    Document,    // a text the tools fill in or rewrite: the help page, a table's document
    ByteStream,  // read piece by piece by a reader that stops on its own: no bound
};

// The largest file of `kind` that is read, in bytes.
std::size_t FileSizeLimit(FileKind kind);

// Why a file could not be read or written. Callers turn these into their
// own words (Czech in the windows, English in the command-line tools).
enum class FileFault : std::uint8_t {
    None,        // done
    Missing,     // no such file, or a folder on its path is missing
    NotRegular,  // a folder, FIFO, device or socket
    LinkLoop,    // the name is a loop of links
    Denied,      // no permission, or the file is read-only
    TooLarge,    // larger than the kind's bound
    ReadFailed,  // the system failed to open or read the file
    NoSpace,     // the file system (or the quota) is full
    WriteFailed, // the system failed to create, write, sync or rename
};

// The outcome of a file operation: the fault and the errno behind it (0
// where no system call failed, as for NotRegular or TooLarge).
struct FileStatus {
    FileFault Fault = FileFault::None;
    int Errno = 0;

    explicit operator bool() const { return Fault == FileFault::None; }
};

// A short English text for the fault, for command-line tools and logs:
// "no such file", "not a regular file", ...
const char* FileFaultText(FileFault fault);

// "PATH: TEXT" with the fault's text and, where one is known, the system's
// text for the errno: for the tools' error lines.
std::string DescribeFileStatus(const std::string& path, FileStatus status);

// Opens `path` for reading by the reading rule and hands the descriptor to
// `fd` (close-on-exec, non-blocking, which changes nothing for a regular
// file). `kind` bounds the size; on any fault nothing stays open and `fd` is -1.
FileStatus OpenRegularFile(const char* path, FileKind kind, int& fd);

// Reads the whole of `path` by the reading rule into `out`. On any fault
// `out` is left empty. A file that grows past the bound while it is read is
// refused as TooLarge.
FileStatus ReadRegularFile(const std::string& path, FileKind kind, std::string& out);

// Replaces `path` by `bytes`, whole or not at all. The temporary file lies
// beside the name given, and the rename replaces that name itself: a link
// there becomes the new file and what it pointed to stays as it was. The new
// file keeps the mode of the file the name leads to, or gets 0644 (less the
// umask) when there is none. A read-only target (no write permission bit, or
// not writable by this process) is refused as Denied and left alone. On any
// fault the old file is untouched and no temporary file is left.
FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes the temporary files that an interrupted WriteFileAtomically of
// `path` left beside it: regular files named "NAME." plus six letters or
// digits, owned by this user. Returns how many were removed. Call it before
// the first save of a run, never while another save of the same file may run.
int RemoveStaleTemporaries(const std::string& path);

} // namespace rk
