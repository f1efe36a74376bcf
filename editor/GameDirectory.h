// The player's game directory, where the rokkadu command runs the game, and
// putting a cave there as one of the game's levels.
#pragma once

#include "LevelFiles.h"

#include <QString>

namespace rk {

// $XDG_DATA_HOME/rokkadu/GAME when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/rokkadu/GAME; empty when neither gives an absolute path.
QString PlayerGameDirectory();

// "LEVELnn.MAP" for level 1 to 99, the name the game reads.
QString GameLevelFile(int level);

// What lies in the game directory under a level's name.
enum class LevelSlot {
    Free,       // nothing: the game has no such level yet for this player
    Installed,  // a link to an installed level, which the launcher made
    LinkedOwn,  // a link to a level file elsewhere: the player's own, kept there
    PlayersOwn, // a regular file: the player's own level
    NotAFile,   // something else (a directory, a device): never touched
};
// `installedDir` is where the installed levels lie (see InstalledGameDirectory):
// a link into it is the launcher's, any other link the player's own.
LevelSlot LevelSlotIn(const QString& gameDir, int level, const QString& installedDir);

// Writes `map` (which the loader must accept) as level `level` into `gameDir`,
// creating the directory (private to the player) when it is missing. The file
// is written beside its place and renamed over it, so a reader sees the old
// or the new level and never half of one, and a link in its place is
// replaced, never written through. Returns false and sets `error` on failure.
bool WriteGameLevel(const QString& gameDir, int level, const LevelMap& map, QString& error);

} // namespace rk
