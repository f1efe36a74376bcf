// Finding the tile sheet and the translations relative to the editor program.
#include "TileSheet.h"

#include "Presentation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace rk {

// Tries the installed layout first, then the build tree, both relative to the program's directory;
// the first one holding a regular file wins, returned with links resolved.
QString FindTileSheet() {
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString& place : {QStringLiteral("/../share/rokkadu/GAME/RKICONS.BMP"),
                                 QStringLiteral("/../GAME/RKICONS.BMP")}) {
        const QString path = bin + place;
        if (QFileInfo(path).isFile()) return QFileInfo(path).canonicalFilePath();
    }
    return {};
}

QString InstalledGameDirectory() {
    const QString sheet = FindTileSheet();
    // The game's directory is the sheet's own directory, or empty when no sheet was found.
    return sheet.isEmpty() ? QString() : QFileInfo(sheet).absolutePath();
}

bool LoadEditorTranslation(QTranslator& translator, const QLocale& locale) {
    // The source texts are Czech, so a Czech locale loads nothing; every other locale loads the
    // English file, whatever its language.
    if (locale.language() == QLocale::Czech) return false;
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString& dir : {bin + QStringLiteral("/../share/rokkadu/translations"),
                               bin + QStringLiteral("/../translations")})
        if (translator.load(QStringLiteral("rokkadu-editor_en"), dir)) return true;
    return false;
}

bool LoadToolkitTranslation(QTranslator& translator, const QLocale& locale) {
    // Loads the qtbase catalogue for the locale from the toolkit's own translations directory.
    return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool ReadGameBitmap(const QString& path, QImage& image) {
    Picture picture;
    std::string error;
    // The error text is discarded; on any failure `image` keeps its old contents.
    if (!ReadBitmapPicture(QFile::encodeName(path).constData(), picture, error)) return false;
    QImage read(picture.Width, picture.Height, QImage::Format_RGB32);
    // Copied row by row because each QImage scan line is addressed on its own, while Pixels holds
    // rows back to back, Width pixels apart.
    for (int y = 0; y < picture.Height; ++y)
        std::copy_n(picture.Pixels.data() + static_cast<std::size_t>(y * picture.Width),
                    picture.Width, reinterpret_cast<std::uint32_t*>(read.scanLine(y)));
    image = read;
    return true;
}

} // namespace rk
