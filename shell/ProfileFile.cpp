// The profile list's file on the desktop, and the order of its entries.
#include "ProfileFile.h"

#include "FileAccess.h"

#include <QCollator>
#include <QFile>

#include <string>
#include <string_view>

namespace rk {

bool CzechProfileLess(const std::string& a, const std::string& b) {
    // Built once on first call and reused by every later comparison.
    static const QCollator czech{QLocale(QLocale::Czech, QLocale::Czechia)};
    const QString left = QString::fromStdString(a);
    const QString right = QString::fromStdString(b);
    const int byRules = czech.compare(left, right);
    if (byRules != 0) return byRules < 0;
    // Reached only when the Czech rules call the two texts equal; comparing the character codes
    // then separates them, so two different entries are never treated as equal.
    return QString::compare(left, right, Qt::CaseSensitive) < 0;
}

ListFileState LoadProfileFile(const QString& path, std::vector<std::uint8_t>& bytes) {
    std::string text;
    const FileStatus status =
        ReadRegularFile(QFile::encodeName(path).toStdString(), FileKind::ProfileList, text);
    // Checked before the general failure test, because a missing file also fails and must be told
    // apart from one that cannot be read.
    if (status.Fault == FileFault::Missing) return ListFileState::Missing;
    // Any other fault leaves `bytes` as the caller passed it.
    if (!status) return ListFileState::Untouched;
    bytes.assign(text.begin(), text.end());
    return ListFileState::Read;
}

bool SaveProfileFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
    return static_cast<bool>(WriteFileAtomically(
        QFile::encodeName(path).toStdString(),
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

bool KeepUnreadProfileBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    // Added after what an earlier damage left there; written whole like the list.
    std::vector<std::uint8_t> kept;
    // A missing file leaves `kept` empty, so the save below creates the file with just the new
    // bytes.
    const ListFileState state = LoadProfileFile(path, kept);
    // Something by that name that cannot be read is never written over.
    if (state == ListFileState::Untouched) return false;
    kept.insert(kept.end(), bytes.begin(), bytes.end());
    return SaveProfileFile(path, kept);
}

} // namespace rk
