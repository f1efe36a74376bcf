// The buffered byte reader: one file read byte by byte through an 8192-byte block.
#include "LevelFiles.h"

#include <cstdio>

namespace rk {

namespace {

// The reader's module state, one instance.
struct ReaderState {
    std::FILE* File = nullptr;                    // the file being read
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
    const std::size_t got = std::fread(Reader.Buffer + 1, 1, ReadBufferSize, Reader.File);
    if (got < static_cast<std::size_t>(ReadBufferSize) && std::ferror(Reader.File))
        throw IoError("read error in level file");
    Reader.Count = static_cast<std::int32_t>(got);
    Reader.Position = 1;
    Reader.AtEnd = Reader.Count == 0;
}

} // namespace

void ResetBufferedFiles() {
    Reader.Open = false;
    Reader.File = nullptr;
}

bool OpenBuffered(const char* name) {
    CloseBuffered();
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return false;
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
    std::FILE* file = Reader.File;
    Reader.File = nullptr;
    Reader.Open = false;
    if (std::fclose(file) != 0) throw IoError("cannot close level file");
}

} // namespace rk
