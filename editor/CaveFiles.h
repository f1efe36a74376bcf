// A cave's two file forms on disk: reading them as the game reads its files,
// writing them whole or not at all, and every outcome as a typed result.
#pragma once

#include "CaveDocument.h"
#include "FileAccess.h"
#include "LevelSource.h"

#include <QString>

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

// What is wrong with a level source: its sections as the level-source reader
// finds them, or its cave rows and steps.
enum class SourceFaultKind {
    None,
    Sections,     // the reader's fault; Sections says which and where
    RaggedRow,    // cave row Row is Value characters long, unlike the first
    CaveTooLarge, // more than 40 columns or 30 rows
    BadCaveChar,  // cave row Row holds Char, outside the cave alphabet
    BadStepChar,  // the solution holds Char, outside the step alphabet
};

struct SourceProblem {
    SourceFaultKind Kind = SourceFaultKind::None;
    SourceError Sections; // for Sections
    int Row = 0;          // the cave row concerned, counted from 1
    char Char = 0;        // the character at fault
    int Value = 0;        // a length the fault names
};

// Reads a level source with the one level-source reader (LevelSource.h) and
// its cave and steps with the cave alphabet. A missing solution is allowed (a
// cave still being made). Returns false with `error` saying what and where
// for anything else; `doc` is untouched then.
bool ParseSourceText(std::string_view text, CaveDocument& doc, SourceProblem& error);

// Why a cave could not be read or written.
enum class CaveFault {
    None,
    File,      // the file itself: Status says what the reading or writing rule met
    NoSize,    // a level file of fewer than two bytes
    BadSize,   // a level file whose width is outside 1..40 or height outside 1..30
    Short,     // a level file with fewer cells than width times height
    BadSource, // a level source the parser refuses; Source says why
    BadCodes,  // cells the cave alphabet cannot write, so no source is written
    Refused,   // a cave the game would refuse, so no level file is written
};

struct FileResult {
    CaveFault Fault = CaveFault::None;
    FileStatus Status;    // for File: the fault and the system's errno
    bool Writing = false; // the fault came while saving
    SourceProblem Source; // for BadSource
    bool Ok() const { return Fault == CaveFault::None; }
};

// Reads the bytes of a level file as far as they make a cave: any size from
// 1 x 1 to 40 x 30 and any cell bytes, so a file the loader refuses can still
// be shown with what is wrong. `trailing` counts the bytes after the last cell.
CaveFault ParseLevelBytes(const std::vector<std::uint8_t>& bytes, LevelMap& map, int& trailing);

// A cave as read from a file.
struct OpenedCave {
    CaveDocument Doc;
    int Trailing = 0; // bytes after the last cell of a level file
};

// Reads the level file or level source `path` (by its name's form) into `out`,
// by the reading rule of every file (FileAccess.h): a regular file of a
// bounded size, opened without waiting.
FileResult ReadCaveFile(const QString& path, OpenedCave& out);

// Writes `doc` as `path` in the form its name stands for, whole or not at
// all (WriteFileAtomically): on any failure the old file stays as it was. A
// level file is written only when the loader would accept the cave.
FileResult WriteCaveFile(const QString& path, const CaveDocument& doc);

// The level source of the cave, in the layout of the shipped sources: title,
// notes, cave, then the solution when there is one.
std::string FormatSourceText(const CaveDocument& doc);

// The outcome said in the user's language, naming the file; empty for success.
QString DescribeFileResult(const FileResult& result, const QString& path);

// What is wrong with a source, in the user's language ("line 3: ...").
QString DescribeSourceError(const SourceProblem& error);

} // namespace rk
