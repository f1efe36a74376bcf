// The help page's list of levels, written from the level sources at build time.
#pragma once

#include <string>
#include <vector>

namespace rk::art {

// A level as the help page lists it.
struct ListedLevel {
    int Number = 0;    // nn of its source LEVELnn.txt, the level the game loads as LEVELnn.MAP
    std::string Title; // the title from its source
};

// Reads the title of each level source in `paths`, each named LEVELnn.txt,
// and gives them ordered by number. Returns false with `error` naming the
// source for one that is named otherwise, cannot be read or does not parse.
bool ReadLevelTitles(const std::vector<std::string>& paths, std::vector<ListedLevel>& out,
                     std::string& error);

// Replaces every {{levels}} in the page with one table row per level,
// <tr class="level"><td>NUMBER</td><td>TITLE</td></tr>, and every
// {{level-count}} with the number of levels. Titles are escaped for HTML.
void FillLevelList(std::string& page, const std::vector<ListedLevel>& levels);

} // namespace rk::art
