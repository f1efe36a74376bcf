// Finding the editor's data: the game's tile sheet and the translations.
#pragma once

#include <QImage>
#include <QLocale>
#include <QString>

class QTranslator;

namespace rk {

// The tile sheet RKICONS.BMP: beside an installed editor under
// ../share/rokkadu/GAME, or in the build tree's GAME/ next to bin/. Empty when
// neither holds one.
QString FindTileSheet();

// The directory of the installed game's level files and bitmaps, where the
// tile sheet was found; empty when none was.
QString InstalledGameDirectory();

// Loads the editor's translation for `locale` into `translator`; false for a
// Czech locale (the editor's own texts) or when no translation is found.
bool LoadEditorTranslation(QTranslator& translator, const QLocale& locale);

// Loads the toolkit's own translation (its file dialogs and standard
// buttons) for `locale`; false when there is none installed.
bool LoadToolkitTranslation(QTranslator& translator, const QLocale& locale);

// Reads the bitmap file `path` as the game reads its bitmaps: a regular file
// only, opened without waiting, bounded in size, and refused when damaged or
// cut short. False, with `image` untouched, when the game would refuse it.
bool ReadGameBitmap(const QString& path, QImage& image);

} // namespace rk
