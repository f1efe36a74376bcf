// Shared pieces of the shell tests: a game directory of small files and a box recorder.
#include "ShellFixture.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace rk::test {

std::vector<RecordedBox>& Boxes() {
    static std::vector<RecordedBox> boxes;
    return boxes;
}

void RecordBox(QWidget*, BoxKind kind, const QString& text) {
    Boxes().push_back({kind, text});
}

GameDir::GameDir() : Previous(QDir::currentPath()) {
    EXPECT_TRUE(Root.isValid());
    QDir(Root.path()).mkpath(QStringLiteral("GAME"));
    QDir(Root.path()).mkpath(QStringLiteral("DOC"));
    EXPECT_TRUE(QDir::setCurrent(Root.path() + QStringLiteral("/GAME")));
}

GameDir::~GameDir() {
    QDir::setCurrent(Previous);
    // Read-only files of a test must not stop the clean-up.
    for (const QString& name : QDir(Root.path() + QStringLiteral("/GAME")).entryList(QDir::Files))
        QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::WriteOwner);
}

QString GameDir::Path(const QString& name) const {
    return QDir::cleanPath(Root.path() + QStringLiteral("/GAME/") + name);
}

void GameDir::WriteBytes(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray GameDir::ReadBytes(const QString& name) const {
    QFile file(Path(name));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

void GameDir::WriteLevel(const QString& name, std::initializer_list<const char*> rows) const {
    QByteArray bytes;
    bytes.append(static_cast<char>(std::strlen(*rows.begin())));
    bytes.append(static_cast<char>(rows.size()));
    const std::string alphabet = "_.#=EO*BPM"; // codes 1 to 10
    for (const char* row : rows)
        for (const char* c = row; *c; ++c)
            bytes.append(static_cast<char>(alphabet.find(*c) + 1));
    WriteBytes(name, bytes);
}

void GameDir::WritePicture(const QString& name, int width, int height, std::uint32_t colour) const {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(0xff000000u | colour));
    ASSERT_TRUE(image.save(Path(name), "BMP"));
}

void GameDir::WriteBitmaps() const {
    WritePicture(QStringLiteral("RKPICT.BMP"), 360, 240, TitleColour);
    WritePicture(QStringLiteral("RKICONS.BMP"), 360, 240, SheetColour);
}

} // namespace rk::test
