// A cave's two file forms on disk: reading them as the game reads its files,
// writing them whole or not at all, and every outcome as a typed result.
#pragma once

#include "CaveDocument.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rk {

// The two file forms a cave is kept in.
enum class FileForm {
    None,   // not saved yet
    Level,  // a level file the game reads
    Source, // a level source with title, notes and solution
};
// The form a file name stands for: sources end in ".txt", everything else is a level file.
FileForm FormOfPath(const QString& path);

// The largest files read. A level file holds at most 2 + 40 x 30 bytes; a few
// more are read so that trailing bytes can be shown. A source of forty full
// lines and a long solution stays far below its bound.
constexpr std::size_t MaxLevelFileBytes = 4096;
constexpr std::size_t MaxSourceFileBytes = 1 << 20;

// What is wrong with a level source, and where.
enum class SourceFault {
    None,
    TextAfterHeader, // "cave:" or "solution:" with text after it on its line
    UnknownSection,  // a "name:" line naming no section
    TextOutside,     // text before the first section, or in "title:"'s place
    NoCave,          // no cave rows at all
    RaggedRow,       // a cave row of another length than the first; Value = that length
    CaveTooLarge,    // more than 40 columns or 30 rows
    BadCaveChar,     // a character outside the cave alphabet; Char = it
    BadStepChar,     // a character outside the step alphabet in the solution; Char = it
};

struct SourceError {
    SourceFault Fault = SourceFault::None;
    int Line = 0;  // the line concerned, counted from 1; 0 for the whole text
    char Char = 0; // the character at fault
    int Value = 0; // a length or count the fault names
};

// Reads a level source: "title:" with the name, note lines starting with ';',
// "cave:" with the cave's rows and "solution:" with the steps. A missing
// solution is allowed (a cave still being made). Returns false with `error`
// saying what and where for anything else; `doc` is untouched then.
bool ParseSourceText(std::string_view text, CaveDocument& doc, SourceError& error);

// Why a file could not be read or written.
enum class FileFault {
    None,
    CannotOpen,   // missing, no permission, a link loop; Errno says why
    NotAFile,     // a directory, a FIFO, a device: refused without reading
    TooLarge,     // larger than any file of its form
    ReadFailed,   // a read error; Errno
    NoSize,       // a level file of fewer than two bytes
    BadSize,      // a level file whose width is outside 1..40 or height outside 1..30
    Short,        // a level file with fewer cells than width times height
    BadSource,    // a level source the parser refuses; Source says why
    BadCodes,     // cells the cave alphabet cannot write, so no source is written
    Refused,      // a cave the game would refuse, so no level file is written
    CreateFailed, // the temporary file beside the target could not be made; Errno
    WriteFailed,  // writing it failed (a full disk); Errno
    SyncFailed,   // it could not be flushed to the disk; Errno
    RenameFailed, // it could not take the target's place; Errno
};

struct FileResult {
    FileFault Fault = FileFault::None;
    int Errno = 0;      // the system's reason, where there is one
    SourceError Source; // for BadSource
    bool Ok() const { return Fault == FileFault::None; }
};

// Reads the whole of the regular file `path`, at most `limit` bytes. Opening
// never waits (a FIFO is refused, not waited on) and anything but a regular
// file, or a link to one, is refused.
FileResult ReadBoundedFile(const QString& path, std::size_t limit,
                           std::vector<std::uint8_t>& bytes);

// Writes `bytes` as the file `path`, whole or not at all: into a temporary
// file beside it, flushed and synced to the disk, then renamed over it. On
// any failure the old file stays as it was and the temporary file is gone.
// A new file gets the usual 0644 less the umask; a replaced one keeps its mode.
FileResult WriteWholeFile(const QString& path, const std::vector<std::uint8_t>& bytes);

// The call WriteWholeFile writes with, write(2) unless a test puts a failing
// one in its place where it cannot fill a real file system.
extern long (*WriteCall)(int file, const void* data, std::size_t size);

// Reads the bytes of a level file as far as they make a cave: any size from
// 1 x 1 to 40 x 30 and any cell bytes, so a file the loader refuses can still
// be shown with what is wrong. `trailing` counts the bytes after the last cell.
FileFault ParseLevelBytes(const std::vector<std::uint8_t>& bytes, LevelMap& map, int& trailing);

// A cave as read from a file.
struct OpenedCave {
    CaveDocument Doc;
    int Trailing = 0; // bytes after the last cell of a level file
};

// Reads the level file or level source `path` (by its name's form) into `out`.
FileResult ReadCaveFile(const QString& path, OpenedCave& out);

// Writes `doc` as `path` in the form its name stands for, whole or not at
// all. A level file is written only when the loader would accept the cave.
FileResult WriteCaveFile(const QString& path, const CaveDocument& doc);

// The level source of the cave, in the layout of the shipped sources: title,
// notes, cave, then the solution when there is one.
std::string FormatSourceText(const CaveDocument& doc);

// The outcome said in the user's language, naming the file; empty for success.
QString DescribeFileResult(const FileResult& result, const QString& path);

// What is wrong with a source, in the user's language ("line 3: ...").
QString DescribeSourceError(const SourceError& error);

} // namespace rk
