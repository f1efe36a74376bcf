// Player profiles: the text of an entry, the list file and its order.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace rk {

// The profile list file, in the working directory.
inline constexpr const char* ProfileFileName = "RKPLAYER.LST";

// The two level characters of an entry and of a level file name: characters 2
// and 3 of the decimal text of level + 100. Levels 0 to 99 give their two
// digits ("01", "12"); level 100 gives "00"; level -1 gives the single "9".
QString LevelDigits(int level);

// The entry text of a profile: name + " (level " + LevelDigits(level) + ")".
QString FormatProfileEntry(const QString& name, int level);

// Reads a whole number the way the old run time did: optional blanks, an
// optional sign, then decimal digits or "$" and hexadecimal digits, and
// nothing after them. False (value untouched) for anything else or overflow.
bool ReadRunTimeInteger(QStringView text, int& value);

// Splits an entry into name and level. Only the two characters before the
// last one are examined: when they read as a number, that is the level and
// the name is the text without its last 11 characters; otherwise the level is
// -1 and the name is the whole text.
void ParseProfileEntry(const QString& text, QString& name, int& level);

// The level file of a level: "LEVEL" + LevelDigits(level) + ".MAP".
QString LevelFileName(int level);

// The order of the list: alphabetical by the whole entry text (Czech rules),
// ties broken by the character codes so that the order is total.
bool ProfileLess(const QString& a, const QString& b);

// Where `entry` goes in the sorted `items`: after any equal entries.
int SortedInsertIndex(const QStringList& items, const QString& entry);

// The lines of a list file. A line ends at CR, LF, CR LF or the end; a byte 0
// ends the whole text; an empty line is an empty item. Each line is UTF-8, or
// Windows-1250 when it is not valid UTF-8 (the Czech 8-bit text of old lists).
QStringList DecodeProfileList(const QByteArray& bytes);

// The file form of a list: each item in UTF-8 followed by CR LF.
QByteArray EncodeProfileList(const QStringList& items);

// Reads the list file at `path`; an empty list when it is missing or unreadable.
QStringList LoadProfileFile(const QString& path);

// Writes the list to `path` through a new file that replaces the old one only
// once it is completely written, so a failed save leaves the old list whole.
// A read-only list file is left as it is. Returns false on any failure.
bool SaveProfileFile(const QString& path, const QStringList& items);

} // namespace rk
