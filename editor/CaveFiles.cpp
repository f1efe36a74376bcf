// Reading and writing the cave's files: bounded, non-blocking reads of
// regular files, and saves that replace a file only once the new one is whole.
#include "CaveFiles.h"

#include "CaveChecks.h"
#include "CaveText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rk {

long (*WriteCall)(int file, const void* data, std::size_t size) =
    [](int file, const void* data, std::size_t size) -> long { return ::write(file, data, size); };

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("rk::CaveFiles", text);
}

FileResult Failed(FileFault fault, int error = 0) {
    FileResult r;
    r.Fault = fault;
    r.Errno = error;
    return r;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace

FileForm FormOfPath(const QString& path) {
    if (path.isEmpty()) return FileForm::None;
    return path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? FileForm::Source
                                                                      : FileForm::Level;
}

// --- Reading ---

FileResult ReadBoundedFile(const QString& path, std::size_t limit,
                           std::vector<std::uint8_t>& bytes) {
    // Without O_NONBLOCK opening a FIFO waits until something writes to it.
    const int file =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return Failed(errno == ENXIO ? FileFault::NotAFile : FileFault::CannotOpen, errno);
    struct stat info {};
    FileResult result;
    if (::fstat(file, &info) != 0)
        result = Failed(FileFault::ReadFailed, errno);
    else if (!S_ISREG(info.st_mode))
        result = Failed(FileFault::NotAFile);
    else if (static_cast<std::uint64_t>(info.st_size) > limit)
        result = Failed(FileFault::TooLarge);
    std::vector<std::uint8_t> read;
    // The size is a hint only: the file may grow while it is read, so the
    // bound holds for what is read, too.
    while (result.Ok()) {
        const std::size_t at = read.size();
        read.resize(at + 4096);
        const long n = ::read(file, read.data() + at, 4096);
        read.resize(at + static_cast<std::size_t>(std::max(n, 0L)));
        if (n == 0) break;
        if (n < 0 && errno != EINTR) result = Failed(FileFault::ReadFailed, errno);
        if (read.size() > limit) result = Failed(FileFault::TooLarge);
    }
    ::close(file);
    if (result.Ok()) bytes = std::move(read);
    return result;
}

FileFault ParseLevelBytes(const std::vector<std::uint8_t>& bytes, LevelMap& map, int& trailing) {
    trailing = 0;
    if (bytes.size() < 2) return FileFault::NoSize;
    const int w = bytes[0], h = bytes[1];
    if (w < 1 || w > MaxWidth || h < 1 || h > MaxHeight) return FileFault::BadSize;
    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (bytes.size() < 2 + cells) return FileFault::Short;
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
    return FileFault::None;
}

bool ParseSourceText(std::string_view text, CaveDocument& doc, SourceError& error) {
    CaveDocument out;
    std::string section;
    int lineNo = 0, width = 0, height = 0;
    bool sawCave = false, sawNote = false;
    auto fail = [&](SourceFault fault, char c = 0, int value = 0) {
        error = SourceError{fault, lineNo, c, value};
        return false;
    };
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        const std::string_view line = TrimLine(raw);
        if (line.empty()) continue;
        if (line.front() == ';') {
            std::string_view note = line.substr(1);
            if (!note.empty() && note.front() == ' ') note.remove_prefix(1);
            if (sawNote) out.Notes += '\n';
            out.Notes += std::string(note);
            sawNote = true;
            continue;
        }
        const auto colon = line.find(':');
        bool header = colon != std::string_view::npos && colon > 0;
        for (std::size_t i = 0; header && i < colon; ++i)
            header = line[i] >= 'a' && line[i] <= 'z';
        if (header) {
            section = std::string(line.substr(0, colon));
            const std::string_view rest = TrimLine(line.substr(colon + 1));
            if (section == "title") {
                out.Title = std::string(rest);
            } else if (section == "cave" || section == "solution") {
                if (!rest.empty()) return fail(SourceFault::TextAfterHeader);
                sawCave = sawCave || section == "cave";
            } else {
                return fail(SourceFault::UnknownSection);
            }
            continue;
        }
        if (section == "cave") {
            if (width == 0) width = static_cast<int>(line.size());
            if (static_cast<int>(line.size()) != width)
                return fail(SourceFault::RaggedRow, 0, static_cast<int>(line.size()));
            if (width > MaxWidth || height == MaxHeight) return fail(SourceFault::CaveTooLarge);
            ++height;
            for (int x = 0; x < width; ++x) {
                const CellCode code = CellFromChar(line[static_cast<std::size_t>(x)]);
                if (code == 0)
                    return fail(SourceFault::BadCaveChar, line[static_cast<std::size_t>(x)]);
                CellAt(out.Map, x + 1, height) = code;
            }
        } else if (section == "solution") {
            for (char c : line)
                if (!IsBlank(c) && !StepFromChar(c)) return fail(SourceFault::BadStepChar, c);
            out.Solution += std::string(line) + "\n";
        } else {
            return fail(SourceFault::TextOutside);
        }
    }
    if (!sawCave || height == 0) {
        lineNo = 0;
        return fail(SourceFault::NoCave);
    }
    out.Map.Width = static_cast<std::uint8_t>(width);
    out.Map.Height = static_cast<std::uint8_t>(height);
    doc = out;
    return true;
}

FileResult ReadCaveFile(const QString& path, OpenedCave& out) {
    const bool source = FormOfPath(path) == FileForm::Source;
    std::vector<std::uint8_t> bytes;
    FileResult result =
        ReadBoundedFile(path, source ? MaxSourceFileBytes : MaxLevelFileBytes, bytes);
    if (!result.Ok()) return result;
    OpenedCave read;
    if (source) {
        if (!ParseSourceText(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                read.Doc, result.Source))
            result.Fault = FileFault::BadSource;
    } else {
        result.Fault = ParseLevelBytes(bytes, read.Doc.Map, read.Trailing);
    }
    if (result.Ok()) out = read;
    return result;
}

// --- Writing ---

FileResult WriteWholeFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
    QByteArray target = QFile::encodeName(path);
    // A link is saved through, as an editor does: its file gets the new text.
    if (const QString resolved = QFileInfo(path).canonicalFilePath();
        !resolved.isEmpty() && QFileInfo(path).isSymLink())
        target = QFile::encodeName(resolved);
    const QByteArray name = QFile::encodeName(QFileInfo(QFile::decodeName(target)).fileName());
    const QByteArray dir = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    // Hidden, beside the target: a rename within one directory is atomic.
    QByteArray temp = dir + "/." + name + ".XXXXXX";
    const int file = ::mkostemp(temp.data(), O_CLOEXEC);
    if (file < 0) return Failed(FileFault::CreateFailed, errno);

    // A replaced file keeps its mode; a new one gets 0666 less the umask, as any file.
    struct stat old {};
    mode_t mode;
    if (::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    FileResult result;
    std::size_t done = 0;
    while (result.Ok() && done < bytes.size()) {
        const long n = WriteCall(file, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            result = Failed(FileFault::WriteFailed, n < 0 ? errno : ENOSPC);
        else
            done += static_cast<std::size_t>(n);
    }
    if (result.Ok() && ::fchmod(file, mode) != 0) result = Failed(FileFault::WriteFailed, errno);
    if (result.Ok() && ::fsync(file) != 0) result = Failed(FileFault::SyncFailed, errno);
    // close reports write-back errors some file systems keep until then.
    if (::close(file) != 0 && result.Ok()) result = Failed(FileFault::WriteFailed, errno);
    if (result.Ok() && ::rename(temp.constData(), target.constData()) != 0)
        result = Failed(FileFault::RenameFailed, errno);
    if (!result.Ok()) {
        ::unlink(temp.constData());
        return result;
    }
    // The rename itself is on the disk once the directory is.
    if (const int d = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return result;
}

std::string FormatSourceText(const CaveDocument& doc) {
    std::string out = doc.Title.empty() ? "title:\n" : "title: " + doc.Title + "\n";
    std::string_view notes = doc.Notes;
    while (!notes.empty()) {
        const auto end = notes.find('\n');
        const std::string_view line = notes.substr(0, end);
        notes = end == std::string_view::npos ? std::string_view{} : notes.substr(end + 1);
        out += line.empty() ? std::string(";\n") : "; " + std::string(line) + "\n";
    }
    out += "cave:\n";
    out += FormatCells(doc.Map);
    if (!TrimLine(doc.Solution).empty()) {
        out += "solution:\n";
        out += doc.Solution;
        if (doc.Solution.back() != '\n') out += '\n';
    }
    return out;
}

FileResult WriteCaveFile(const QString& path, const CaveDocument& doc) {
    if (FormOfPath(path) == FileForm::Source) {
        // The cave alphabet has no letter for them, so they could not be read back.
        if (CountCells(doc.Map).BadCodes > 0) return Failed(FileFault::BadCodes);
        return WriteWholeFile(path, Bytes(FormatSourceText(doc)));
    }
    if (!LoaderWouldAccept(doc.Map)) return Failed(FileFault::Refused);
    return WriteWholeFile(path, LevelFileBytes(doc.Map));
}

// --- In words ---

namespace {

// The system's reasons a save or an open meets, in the user's language
// whatever the C library's own messages are; any other in the C library's words.
QString ReasonText(int error) {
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

QString DescribeSourceError(const SourceError& error) {
    const QString c = QString::fromLatin1(&error.Char, 1);
    QString what;
    switch (error.Fault) {
    case SourceFault::None:
        return {};
    case SourceFault::TextAfterHeader:
        what = Tr(QT_TRANSLATE_NOOP(
            "rk::CaveFiles", "za záhlavím „cave:“ nebo „solution:“ smí být jen konec řádku"));
        break;
    case SourceFault::UnknownSection:
        what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "neznámý oddíl"));
        break;
    case SourceFault::TextOutside:
        what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "text mimo oddíly „cave:“ a „solution:“"));
        break;
    case SourceFault::NoCave:
        what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "chybí jeskyně (oddíl „cave:“)"));
        break;
    case SourceFault::RaggedRow:
        what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "řádek jeskyně má %1 znaků, jiný počet než první řádek"))
                   .arg(error.Value);
        break;
    case SourceFault::CaveTooLarge:
        what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "jeskyně je větší než 40 × 30"));
        break;
    case SourceFault::BadCaveChar:
        what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "neznámý znak jeskyně „%1“")).arg(c);
        break;
    case SourceFault::BadStepChar:
        what = Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "neznámý znak kroku „%1“")).arg(c);
        break;
    }
    if (error.Line <= 0) return what;
    return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "řádek %1: %2")).arg(error.Line).arg(what);
}

QString DescribeFileResult(const FileResult& result, const QString& path) {
    const QString reason = ReasonText(result.Errno);
    switch (result.Fault) {
    case FileFault::None:
        return {};
    case FileFault::CannotOpen:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "Soubor %1 nelze otevřít: %2."))
            .arg(path, reason);
    case FileFault::NotAFile:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "%1 není obyčejný soubor (je to adresář, roura nebo "
                                    "zařízení); editor čte jen soubory."))
            .arg(path);
    case FileFault::TooLarge:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Soubor %1 je příliš velký na jeskyni; editor ho nečte."))
            .arg(path);
    case FileFault::ReadFailed:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "Soubor %1 nelze přečíst: %2."))
            .arg(path, reason);
    case FileFault::NoSize:
    case FileFault::BadSize:
    case FileFault::Short:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Soubor %1 není soubor levelu: chybí velikost nebo buňky."))
            .arg(path);
    case FileFault::BadSource:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles", "Soubor %1 není zdroj levelu: %2."))
            .arg(path, DescribeSourceError(result.Source));
    case FileFault::BadCodes:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Jeskyně má neplatná pole, která zdroj levelu nedokáže "
                                    "zapsat. Nahraďte je nejdřív jiným druhem."));
    case FileFault::Refused:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Hra by tuto jeskyni odmítla, soubor levelu proto nelze "
                                    "uložit. Opravte chyby v kontrolách, nebo ji uložte jako "
                                    "zdroj (.txt)."));
    case FileFault::CreateFailed:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Soubor %1 nelze uložit: dočasný soubor vedle něj nelze "
                                    "vytvořit (%2). Původní soubor zůstal beze změny."))
            .arg(path, reason);
    case FileFault::WriteFailed:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Soubor %1 nelze uložit: zápis selhal (%2). Původní "
                                    "soubor zůstal beze změny."))
            .arg(path, reason);
    case FileFault::SyncFailed:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Soubor %1 nelze uložit: data nelze zapsat na disk (%2). "
                                    "Původní soubor zůstal beze změny."))
            .arg(path, reason);
    case FileFault::RenameFailed:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveFiles",
                                    "Soubor %1 nelze uložit: nový soubor nemůže nahradit "
                                    "starý (%2). Původní soubor zůstal beze změny."))
            .arg(path, reason);
    }
    return {};
}

} // namespace rk
