// The buffered byte reader: one file read byte by byte through an 8192-byte block.
#include "FileAccess.h"
#include "LevelFiles.h"

#include <cerrno>
#include <unistd.h>

namespace rk {

namespace {

// The reader's module state, one instance.
struct ReaderState {
    int File = -1;                                // descriptor of the file being read
    bool Open = false;                            // a file is open
    std::uint8_t Buffer[ReadBufferSize + 1] = {}; // positions 1..8192; 0 unused
    std::int32_t Count = 0;     // valid bytes in the buffer from the last block, 0..8192
    std::uint16_t Position = 1; // next byte to hand out, 1..8192
    bool AtEnd = true;          // no byte is left to hand out
};

ReaderState Reader;

// Reads the next block of the file. A short block at the end of the file is
// no failure; a system read error is raised.
void FillReadBuffer() {
    std::size_t got = 0;
    while (got < static_cast<std::size_t>(ReadBufferSize)) {
        const ssize_t n = ::read(Reader.File, Reader.Buffer + 1 + got, ReadBufferSize - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError("read error in level file");
        }
        got += static_cast<std::size_t>(n);
    }
    Reader.Count = static_cast<std::int32_t>(got);
    Reader.Position = 1;
    Reader.AtEnd = Reader.Count == 0;
}

} // namespace

void ResetBufferedFiles() {
    Reader.Open = false;
    Reader.File = -1;
}

bool OpenBuffered(const char* name) {
    CloseBuffered();
    // The reading rule of every file: only a regular file opens, and the open
    // never waits. The caller reads only as far as it needs, so no size bound.
    int file = -1;
    if (!OpenRegularFile(name, FileKind::ByteStream, file)) return false;
    Reader.File = file;
    Reader.Open = true;
    FillReadBuffer();
    return true;
}

std::uint8_t ReadBufferedByte() {
    CheckRange(Reader.Position, 1, ReadBufferSize, "read position out of range");
    const std::uint8_t b = Reader.Buffer[Reader.Position];
    if (Reader.Position < ReadBufferSize) {
        ++Reader.Position;
    } else {
        // The block's last byte is gone: the next block is read at once, so a
        // file of exactly 8192 bytes ends with an empty second read.
        // Reading on once the file is closed is the caller's fault.
        if (!Reader.Open) throw CheckError("read from a closed level file");
        FillReadBuffer();
    }
    Reader.AtEnd = Reader.Position > Reader.Count;
    return b;
}

bool AtEndOfFile() {
    return Reader.AtEnd;
}

void CloseBuffered() {
    if (!Reader.Open) return;
    const int file = Reader.File;
    Reader.File = -1;
    Reader.Open = false;
    // A close interrupted by a signal has still released the descriptor on Linux.
    if (::close(file) != 0 && errno != EINTR) throw IoError("cannot close level file");
}

} // namespace rk
