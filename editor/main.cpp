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
    QApplication::setDesktopFileName(QStringLiteral("cz.rokkadu.RokkaduEditor"));

    // Czech is the editor's own language; other locales get the English text.
    // The toolkit's own dialogs speak the same language as the rest.
    QTranslator translator;
    if (rk::LoadEditorTranslation(translator, QLocale()))
        QApplication::installTranslator(&translator);
    QTranslator toolkit;
    if (rk::LoadToolkitTranslation(toolkit, QLocale())) QApplication::installTranslator(&toolkit);

    // The tile sheet is read and checked as the game reads it.
    QImage sheet;
    const QString sheetPath = rk::FindTileSheet();
    if (sheetPath.isEmpty() || !rk::ReadGameBitmap(sheetPath, sheet)) {
        QMessageBox::critical(
            nullptr, QCoreApplication::translate("rk::EditorWindow", "Editor jeskyní"),
            QCoreApplication::translate(
                "rk::EditorWindow",
                "Obrázky dlaždic hry (RKICONS.BMP) nelze načíst: chybí, nejsou obyčejný "
                "soubor, nebo jsou poškozené. Hra by je odmítla také; přeinstalujte ji.") +
                (sheetPath.isEmpty() ? QString() : QStringLiteral("\n") + sheetPath));
        return 1;
    }
    // The title picture lies beside the tile sheet; without it (or with a
    // file the game would refuse) the outro uncovers black.
    QImage title;
    rk::ReadGameBitmap(QFileInfo(sheetPath).absolutePath() + QStringLiteral("/RKPICT.BMP"), title);
    rk::EditorWindow window(sheet, title);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(rk::RestingCellImages(sheet)[rk::Gem])));
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) window.OpenFile(args.at(1));
    window.show();
    return QApplication::exec();
}
