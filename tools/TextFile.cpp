// Whole files for the window-free tools and the tests, over the shared file access.
#include "TextFile.h"

namespace rk {

bool ReadWholeFile(const std::string& path, FileKind kind, std::string& out, std::string& error) {
    const FileStatus status = ReadRegularFile(path, kind, out);
    // FileStatus tests true on success, so `error` is written only when the read fails.
    if (status) return true;
    error = DescribeFileStatus(path, status);
    return false;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    // Same read with the level-source bound, but the status text is dropped; callers learn only
    // success or failure.
    return static_cast<bool>(ReadRegularFile(path, FileKind::LevelSource, out));
}

std::string ReadWholeFile(const std::string& path) {
    std::string out;
    // The status is ignored, so callers get the text alone and no reason for a failure.
    ReadRegularFile(path, FileKind::ByteStream, out);
    return out;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    const FileStatus status = WriteFileAtomically(path, bytes);
    // As in the reader, `error` is set only when the write reports failure.
    if (status) return true;
    error = DescribeFileStatus(path, status);
    return false;
}

} // namespace rk
