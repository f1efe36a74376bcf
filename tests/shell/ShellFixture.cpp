// Shared pieces of the shell tests: a game directory of small files and a box recorder.
#include "ShellFixture.h"

#include "CaveText.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace rk::test {

// A function-local static, so every test and the box handler share one list, built on first use
// and kept across tests.
std::vector<RecordedBox>& Boxes() {
    static std::vector<RecordedBox> boxes;
    return boxes;
}

// The owner widget is dropped; only the kind and text are kept, in the order the boxes came.
void RecordBox(QWidget*, BoxKind kind, const QString& text) {
    Boxes().push_back({kind, text});
}

GameDir::GameDir() {
    EXPECT_TRUE(Root.isValid());
    QDir(Root.path()).mkpath(QStringLiteral("GAME"));
    QDir(Root.path()).mkpath(QStringLiteral("DOC"));
}

// The body runs before the Root member is destroyed, so write permission is back on each plain
// file of GAME/ before the temporary tree is removed.
GameDir::~GameDir() {
    // Read-only files of a test must not stop the clean-up.
    for (const QString& name : QDir(Root.path() + QStringLiteral("/GAME")).entryList(QDir::Files))
        QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::WriteOwner);
}

QString GameDir::Game() const {
    return Root.path() + QStringLiteral("/GAME");
}

// cleanPath folds "../", so "../DOC/x" lands in DOC/, and an empty name gives the GAME directory
// itself without a trailing slash.
QString GameDir::Path(const QString& name) const {
    return QDir::cleanPath(Root.path() + QStringLiteral("/GAME/") + name);
}

void GameDir::WriteBytes(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    // Truncate keeps old bytes past the new end from surviving a shorter write.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray GameDir::ReadBytes(const QString& name) const {
    QFile file(Path(name));
    // A text marker rather than empty bytes keeps an unopenable file apart from an empty one in
    // comparisons.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

void GameDir::WriteLevel(const QString& name, std::initializer_list<const char*> rows) const {
    std::string text;
    for (const char* row : rows)
        text += std::string(row) + "\n";
    LevelMap map;
    std::string error;
    ASSERT_TRUE(ParseCave(text, map, error)) << error;
    const std::vector<std::uint8_t> bytes = LevelFileBytes(map);
    WriteBytes(name, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<qsizetype>(bytes.size())));
}

void GameDir::WritePicture(const QString& name, int width, int height, std::uint32_t colour) const {
    QImage image(width, height, QImage::Format_RGB32);
    // 0xff000000 makes the colour fully opaque.
    image.fill(QColor::fromRgb(0xff000000u | colour));
    ASSERT_TRUE(image.save(Path(name), "BMP"));
}

void GameDir::WriteBitmaps() const {
    WritePicture(QStringLiteral("RKPICT.BMP"), 360, 240, TitleColour);
    WritePicture(QStringLiteral("RKICONS.BMP"), 360, 240, SheetColour);
}

} // namespace rk::test
