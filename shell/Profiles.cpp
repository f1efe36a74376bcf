// Player profiles: entry text, level file names, the list file and its order.
#include "Profiles.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <climits>

namespace rk {

namespace {

// Windows-1250 bytes 0x80 to 0xFF. The five bytes the code page leaves
// unassigned keep their own value, as the system's converter does, so that
// no byte of an old list is lost.
constexpr std::array<char16_t, 128> Windows1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

QString DecodeWindows1250(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(b < 0x80 ? char16_t(b) : Windows1250High[b - 0x80]);
    }
    return text;
}

QString DecodeLine(QByteArrayView line) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(line);
    if (!utf8.hasError()) return text;
    return DecodeWindows1250(line);
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

} // namespace

QString LevelDigits(int level) {
    return QString::number(static_cast<long long>(level) + 100).mid(1, 2);
}

QString FormatProfileEntry(const QString& name, int level) {
    return name + QStringLiteral(" (level ") + LevelDigits(level) + QLatin1Char(')');
}

bool ReadRunTimeInteger(QStringView text, int& value) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    }
    if (i == n) return false; // no digit at all
    long long magnitude = 0;
    for (; i < n; ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0 || d >= base) return false;
        magnitude = magnitude * base + d;
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
    }
    const long long result = negative ? -magnitude : magnitude;
    if (result > INT_MAX || result < INT_MIN) return false;
    value = static_cast<int>(result);
    return true;
}

void ParseProfileEntry(const QString& text, QString& name, int& level) {
    // The two characters before the last; a text of one or two characters
    // gives what it has.
    const qsizetype first = std::max<qsizetype>(text.size() - 3, 0);
    const QStringView digits =
        QStringView(text).mid(first, std::min<qsizetype>(2, text.size() - first));
    int number = 0;
    if (ReadRunTimeInteger(digits, number)) {
        level = number;
        name = text.size() > 11 ? text.left(text.size() - 11) : QString();
    } else {
        level = -1;
        name = text;
    }
}

QString LevelFileName(int level) {
    return QStringLiteral("LEVEL") + LevelDigits(level) + QStringLiteral(".MAP");
}

bool ProfileLess(const QString& a, const QString& b) {
    static const QCollator czech{QLocale(QLocale::Czech, QLocale::Czechia)};
    const int byRules = czech.compare(a, b);
    if (byRules != 0) return byRules < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

int SortedInsertIndex(const QStringList& items, const QString& entry) {
    const auto at = std::upper_bound(items.begin(), items.end(), entry, ProfileLess);
    return static_cast<int>(at - items.begin());
}

QStringList DecodeProfileList(const QByteArray& bytes) {
    QByteArrayView text(bytes);
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0) text = text.first(zero);
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.append(DecodeLine(text.sliced(start, end - start)));
        // CR LF is one line end; CR alone and LF alone are one each.
        if (end < text.size()) {
            const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            end += crLf ? 2 : 1;
        }
        start = end;
    }
    return lines;
}

QByteArray EncodeProfileList(const QStringList& items) {
    QByteArray bytes;
    for (const QString& item : items) {
        bytes += item.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

QStringList LoadProfileFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {};
    return DecodeProfileList(bytes);
}

bool SaveProfileFile(const QString& path, const QStringList& items) {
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
    const QByteArray bytes = EncodeProfileList(items);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace rk
