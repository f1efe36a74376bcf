// The profile list's file on the desktop, and the order of its entries.
#include "ProfileFile.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace rk {

bool CzechProfileLess(const std::string& a, const std::string& b) {
    static const QCollator czech{QLocale(QLocale::Czech, QLocale::Czechia)};
    const QString left = QString::fromStdString(a);
    const QString right = QString::fromStdString(b);
    const int byRules = czech.compare(left, right);
    if (byRules != 0) return byRules < 0;
    return QString::compare(left, right, Qt::CaseSensitive) < 0;
}

bool LoadProfileFile(const QString& path, std::vector<std::uint8_t>& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    bytes.assign(all.begin(), all.end());
    return true;
}

bool SaveProfileFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
    // Replacing the file by renaming would get past its read-only flag; a
    // read-only list is the player's way of keeping it as it is. The flag is
    // read from the file's mode, which holds also for the administrator.
    const QFileInfo existing(path);
    constexpr auto AnyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (existing.exists() && (!existing.isWritable() || !(existing.permissions() & AnyWrite)))
        return false;
    QSaveFile file(path);
    // Unbuffered, so that every failed write reaches the save file's own
    // check: a write that fails only when a buffer is flushed at commit would
    // otherwise let a cut-off list replace the whole one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace rk
