// rokkadu-editor: makes caves for Rokkadu, plays and proves them, and hands them to the game.
//
//   rokkadu-editor [FILE]
//
// FILE is a level file (LEVELnn.MAP) or a level source (.txt) to open.
#include "EditorWindow.h"
#include "TileSheet.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Rokkadu"));
    QApplication::setApplicationName(QStringLiteral("rokkadu-editor"));
    QApplication::setDesktopFileName(QStringLiteral("rokkadu-editor"));

    // Czech is the editor's own language; other locales get the English text.
    QTranslator translator;
    if (rk::LoadEditorTranslation(translator, QLocale()))
        QApplication::installTranslator(&translator);

    QImage sheet;
    const QString sheetPath = rk::FindTileSheet();
    if (sheetPath.isEmpty() || !sheet.load(sheetPath)) {
        QMessageBox::critical(nullptr, QStringLiteral("rokkadu-editor"),
                              QStringLiteral("Cannot open bitmap file RKICONS.BMP"));
        return 1;
    }
    // The title picture lies beside the tile sheet; without it the outro uncovers black.
    const QImage title(QFileInfo(sheetPath).absolutePath() + QStringLiteral("/RKPICT.BMP"));
    rk::EditorWindow window(sheet, title);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(rk::RestingCellImages(sheet)[rk::Gem])));
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) window.OpenFile(args.at(1));
    window.show();
    return QApplication::exec();
}
