// Finding the editor's data: the game's tile sheet and the translations.
#pragma once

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

} // namespace rk
