// Finding the tile sheet and the translations relative to the editor program.
#include "TileSheet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

namespace rk {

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
    return sheet.isEmpty() ? QString() : QFileInfo(sheet).absolutePath();
}

bool LoadEditorTranslation(QTranslator& translator, const QLocale& locale) {
    if (locale.language() == QLocale::Czech) return false;
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString& dir : {bin + QStringLiteral("/../share/rokkadu/translations"),
                               bin + QStringLiteral("/../translations")})
        if (translator.load(QStringLiteral("rokkadu-editor_en"), dir)) return true;
    return false;
}

} // namespace rk
