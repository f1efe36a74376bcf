// Shared pieces of the shell tests: a game directory of small files and a box recorder.
#pragma once

#include "MessageBoxes.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace rk::test {

// One message box that a test saw instead of the player.
struct RecordedBox {
    BoxKind Kind;
    QString Text;
};

// The boxes shown since the last ClearBoxes(); RecordBox is the handler.
std::vector<RecordedBox>& Boxes();
void RecordBox(QWidget* owner, BoxKind kind, const QString& text);

// A temporary game tree: GAME/ (the game directory the test's windows are
// given; the working directory is never changed) and DOC/ beside it.
class GameDir {
public:
    GameDir();
    ~GameDir();
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    // The game directory the windows of a test are given.
    QString Game() const;
    // The absolute path of a file in GAME/ (or, with "../", beside it).
    QString Path(const QString& name) const;

    // Writes raw bytes to a file of GAME/.
    void WriteBytes(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadBytes(const QString& name) const;

    // Writes a level file from rows in the cave alphabet ("#P_E" ...).
    void WriteLevel(const QString& name, std::initializer_list<const char*> rows) const;

    // Writes a Windows bitmap of one colour (0xRRGGBB).
    void WritePicture(const QString& name, int width, int height, std::uint32_t colour) const;

    // RKPICT.BMP (red) and RKICONS.BMP (blue), both 360 x 240.
    void WriteBitmaps() const;

    QTemporaryDir Root;
};

constexpr std::uint32_t TitleColour = 0xd02020;
constexpr std::uint32_t SheetColour = 0x2020d0;

} // namespace rk::test
