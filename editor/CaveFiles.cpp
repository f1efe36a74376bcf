// Reading and writing the cave's files by the rules of every file, and the
// outcomes in the user's language.
#include "CaveFiles.h"

#include "CaveChecks.h"
#include "CaveText.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace rk {

namespace {

// Uses the same context the QT_TRANSLATE_NOOP markers below name, so the marked strings are found
// in the translation at run time.
QString Tr(const char* text) {
    return QCoreApplication::translate("rk::CaveFiles", text);
}

// Only the fault is set; Status, Writing and Source keep their defaults.
FileResult Failed(CaveFault fault) {
    FileResult r;
    r.Fault = fault;
    return r;
}

FileResult FileFailed(FileStatus status, bool writing) {
    FileResult r;
    r.Fault = CaveFault::File;
    r.Status = status;
    r.Writing = writing;
    return r;
}

} // namespace

FileForm FormOfPath(const QString& path) {
    if (path.isEmpty()) return FileForm::None;
    // The test ignores case, so "CAVE.TXT" is read and written as a source; any other ending, or
    // none, means a level file.
    return path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? FileForm::Source
                                                                      : FileForm::Level;
}

// --- Reading ---

CaveFault ParseLevelBytes(const std::vector<std::uint8_t>& bytes, LevelMap& map, int& trailing) {
    // Cleared first so every early return leaves it 0; `map` itself is assigned only at the end.
    trailing = 0;
    if (bytes.size() < 2) return CaveFault::NoSize;
    const int w = bytes[0], h = bytes[1];
    // The first two bytes are the width and the height.
    if (w < 1 || w > MaxWidth || h < 1 || h > MaxHeight) return CaveFault::BadSize;
    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Example: a 3 x 2 cave needs 2 + 6 = 8 bytes; a 10-byte file reads with trailing 2, a 7-byte
    // one fails as Short.
    if (bytes.size() < 2 + cells) return CaveFault::Short;
    LevelMap read;
    read.Width = static_cast<std::uint8_t>(w);
    read.Height = static_cast<std::uint8_t>(h);
    // The file holds rows, the map columns.
    for (int row = 1; row <= h; ++row)
        for (int col = 1; col <= w; ++col)
            CellAt(read, col, row) = static_cast<CellCode>(
                bytes[2 + static_cast<std::size_t>((row - 1) * w + (col - 1))]);
    map = read;
    trailing = static_cast<int>(bytes.size() - 2 - cells);
    return CaveFault::None;
}

bool ParseSourceText(std::string_view text, CaveDocument& doc, SourceProblem& error) {
    LevelSource source;
    SourceError sections;
    if (!ReadLevelSource(text, source, sections)) {
        error = SourceProblem{SourceFaultKind::Sections, sections, 0, 0, 0};
        return false;
    }
    // Returns false so each check can end the parse with `return fail(...)`; `row` is the cave row
    // counted from 1.
    auto fail = [&](SourceFaultKind kind, int row, char c = 0, int value = 0) {
        error = SourceProblem{kind, {}, row, c, value};
        return false;
    };
    CaveDocument out;
    std::string_view cave = source.Cave;
    int width = 0, height = 0;
    while (!cave.empty()) {
        const auto end = cave.find('\n');
        const std::string_view line = TrimLine(cave.substr(0, end));
        cave = end == std::string_view::npos ? std::string_view{} : cave.substr(end + 1);
        // Blank lines are skipped, so they neither count as rows nor end the cave.
        if (line.empty()) continue;
        // The first non-blank line fixes the width every later line must match.
        if (width == 0) width = static_cast<int>(line.size());
        if (static_cast<int>(line.size()) != width)
            return fail(SourceFaultKind::RaggedRow, height + 1, 0, static_cast<int>(line.size()));
        // Checked before the row is counted: height == MaxHeight here means this line would be one
        // row too many. A first line longer than MaxWidth stops here too.
        if (width > MaxWidth || height == MaxHeight)
            return fail(SourceFaultKind::CaveTooLarge, height + 1);
        ++height;
        for (int x = 0; x < width; ++x) {
            const char c = line[static_cast<std::size_t>(x)];
            const CellCode code = CellFromChar(c);
            // CellFromChar gives 0 for a character outside the cave alphabet; `height` is already
            // this row's number.
            if (code == 0) return fail(SourceFaultKind::BadCaveChar, height, c);
            CellAt(out.Map, x + 1, height) = code;
        }
    }
    // A cave section of only blank lines is reported as a missing cave, with no line number.
    if (height == 0) {
        error = SourceProblem{SourceFaultKind::Sections, {SourceFault::NoCave, 0, {}}, 0, 0, 0};
        return false;
    }
    // Each solution character must be step spacing or a step letter; the solution is not checked
    // any further here.
    for (char c : source.Solution)
        if (!IsStepSpace(c) && !StepFromChar(c)) return fail(SourceFaultKind::BadStepChar, 0, c);
    out.Map.Width = static_cast<std::uint8_t>(width);
    out.Map.Height = static_cast<std::uint8_t>(height);
    out.Title = source.Title;
    out.Notes = source.Notes;
    out.Solution = source.Solution;
    // `doc` is replaced only here, after every check passed, so a failed parse leaves it as it
    // was.
    doc = out;
    return true;
}

FileResult ReadCaveFile(const QString& path, OpenedCave& out) {
    const bool source = FormOfPath(path) == FileForm::Source;
    std::string text;
    if (const FileStatus status =
            ReadRegularFile(QFile::encodeName(path).toStdString(),
                            source ? FileKind::LevelSource : FileKind::LevelFile, text);
        !status)
        return FileFailed(status, false);
    FileResult result;
    OpenedCave read;
    if (source) {
        if (!ParseSourceText(text, read.Doc, result.Source)) result.Fault = CaveFault::BadSource;
    } else {
        result.Fault = ParseLevelBytes(std::vector<std::uint8_t>(text.begin(), text.end()),
                                       read.Doc.Map, read.Trailing);
    }
    // `out` changes only when the parse succeeded, so a refused file leaves the caller's cave as
    // it was.
    if (result.Ok()) out = read;
    return result;
}

std::string FormatSourceText(const CaveDocument& doc) {
    LevelSource source;
    source.Title = doc.Title;
    source.Notes = doc.Notes;
    source.Cave = FormatCells(doc.Map);
    source.Solution = doc.Solution;
    return FormatLevelSource(source);
}

FileResult WriteCaveFile(const QString& path, const CaveDocument& doc) {
    std::string bytes;
    if (FormOfPath(path) == FileForm::Source) {
        // The cave alphabet has no letter for them, so they could not be read back.
        if (CountCells(doc.Map).BadCodes > 0) return Failed(CaveFault::BadCodes);
        bytes = FormatSourceText(doc);
    } else {
        // Level files are held to the loader's rules, unlike sources; a refused cave can only be
        // saved as a source.
        if (!LoaderWouldAccept(doc.Map)) return Failed(CaveFault::Refused);
        const std::vector<std::uint8_t> level = LevelFileBytes(doc.Map);
        bytes.assign(level.begin(), level.end());
    }
    if (const FileStatus status = WriteFileAtomically(QFile::encodeName(path).toStdString(), bytes);
        !status)
        return FileFailed(status, true);
    // A default result has Fault None, which Ok() reports as success.
    return {};
}

// --- In words ---

namespace {

// The system's reasons a save or an open meets, in the user's language
// whatever the C library's own messages are; any other in the C library's words.
QString ReasonText(int error) {
    // Errno 0 gives an empty reason.
    switch (error) {
    case 0:
        return {};
    case ENOSPC:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "na disku není místo"));
    case EDQUOT:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "vyčerpaná kvóta disku"));
    case EACCES:
    case EPERM:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "chybí oprávnění"));
    case EROFS:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "systém souborů je jen pro čtení"));
    case ENOENT:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "soubor nebo adresář neexistuje"));
    case ELOOP:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "příliš mnoho odkazů (smyčka odkazů)"));
    case EISDIR:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "je to adresář"));
    case ENOTDIR:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "část cesty není adresář"));
    case ENAMETOOLONG:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "příliš dlouhé jméno"));
    case EIO:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "chyba vstupu/výstupu"));
    case EFBIG:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "soubor je příliš velký"));
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace

QString DescribeSourceError(const SourceProblem& error) {
    // A one-character string of the faulty character, used only by the two alphabet faults.
    const QString c = QString::fromLatin1(&error.Char, 1);
    const QString name = QString::fromStdString(error.Sections.Name);
    QString what;
    switch (error.Kind) {
    case SourceFaultKind::None:
        return {};
    case SourceFaultKind::Sections:
        switch (error.Sections.Fault) {
        case SourceFault::None:
            return {};
        case SourceFault::UnknownSection:
            what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "neznámý oddíl „%1“")).arg(name);
            break;
        case SourceFault::TextAfterHeader:
            what =
                Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "za záhlavím „%1:“ smí být jen konec řádku"))
                    .arg(name);
            break;
        case SourceFault::TextOutsideSections:
            what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "text mimo oddíly „cave:“ a „solution:“"));
            break;
        case SourceFault::MarkerWithoutText:
            what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "značka „%1:“ bez textu")).arg(name);
            break;
        case SourceFault::MarkerTwice:
            what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "značka „%1:“ podruhé")).arg(name);
            break;
        case SourceFault::NoCave:
            what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "chybí jeskyně (oddíl „cave:“)"));
            break;
        case SourceFault::NoSolution:
            what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "chybí řešení (oddíl „solution:“)"));
            break;
        case SourceFault::UnknownMechanic:
            what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "značka „needs:“: %1")).arg(name);
            break;
        }
        if (error.Sections.Line <= 0) return what;
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "řádek %1: %2"))
            .arg(error.Sections.Line)
            .arg(what);
    case SourceFaultKind::RaggedRow:
        what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "řádek jeskyně má %1 znaků, jiný počet než první řádek"))
                   .arg(error.Value);
        break;
    case SourceFaultKind::CaveTooLarge:
        what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "jeskyně je větší než 40 × 30"));
        break;
    case SourceFaultKind::BadCaveChar:
        what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "neznámý znak jeskyně „%1“")).arg(c);
        break;
    case SourceFaultKind::BadStepChar:
        // Returned without the row prefix below, since a step character is not on a cave row.
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "neznámý znak kroku „%1“")).arg(c);
    }
    // RaggedRow, CaveTooLarge and BadCaveChar reach here and get the cave row they concern,
    // counted from 1.
    return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "%1. řádek jeskyně: %2")).arg(error.Row).arg(what);
}

QString DescribeFileResult(const FileResult& result, const QString& path) {
    // Faults of the cave or its format return their own sentence; only File falls through to the
    // status switch below.
    switch (result.Fault) {
    case CaveFault::None:
        return {};
    case CaveFault::File:
        break;
    // Every fault the level-file parser reports gets one and the same message.
    case CaveFault::NoSize:
    case CaveFault::BadSize:
    case CaveFault::Short:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Soubor %1 není soubor levelu: chybí velikost nebo buňky."))
            .arg(path);
    case CaveFault::BadSource:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "Soubor %1 není zdroj levelu: %2."))
            .arg(path, DescribeSourceError(result.Source));
    case CaveFault::BadCodes:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Jeskyně má neplatná pole, která zdroj levelu nedokáže "
                                    "zapsat. Nahraďte je nejdřív jiným druhem."));
    case CaveFault::Refused:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Hra by tuto jeskyni odmítla, soubor levelu proto nelze "
                                    "uložit. Opravte chyby v kontrolách, nebo ji uložte jako "
                                    "zdroj (.txt)."));
    }
    QString reason;
    switch (result.Status.Fault) {
    case FileFault::None:
        return {};
    case FileFault::Missing:
        reason = ReasonText(ENOENT);
        break;
    case FileFault::NotRegular:
        reason = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                      "není to obyčejný soubor, ale adresář, roura nebo zařízení"));
        break;
    case FileFault::LinkLoop:
        reason = ReasonText(ELOOP);
        break;
    case FileFault::Denied:
        // On saving, Denied may also be a read-only target, so the message names both.
        reason =
            result.Writing
                ? Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "chybí oprávnění, nebo je jen pro čtení"))
                : ReasonText(EACCES);
        break;
    case FileFault::TooLarge:
        reason = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "je příliš velký na jeskyni"));
        break;
    case FileFault::NoSpace:
        // Both full disk and exhausted quota come as NoSpace; the errno tells them apart.
        reason = ReasonText(result.Status.Errno == EDQUOT ? EDQUOT : ENOSPC);
        break;
    case FileFault::ReadFailed:
    case FileFault::WriteFailed:
        // With no errno recorded, a generic system failure is named instead.
        reason = result.Status.Errno != 0 ? ReasonText(result.Status.Errno)
                                          : Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "chyba systému"));
        break;
    }
    // The save message adds that the old file is unchanged, which the whole-or-nothing write
    // gives.
    if (result.Writing)
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Soubor %1 nelze uložit: %2. Původní soubor zůstal beze "
                                    "změny."))
            .arg(path, reason);
    return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "Soubor %1 nelze otevřít: %2.")).arg(path, reason);
}

} // namespace rk
