// The help page's list of levels, written from the level sources.
#include "HelpPage.h"

#include "LevelSource.h"
#include "TextFile.h"

#include <algorithm>
#include <filesystem>

namespace rk::art {

namespace {

// The nn of a file named LEVELnn.txt, or -1 for any other name.
int LevelNumber(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // Only names of exactly 11 characters pass: "LEVEL", two digits, ".txt"; "LEVEL07.txt" gives
    // 7, while "LEVEL7.txt" or "level07.txt" give -1.
    if (name.size() != 11 || name.compare(0, 5, "LEVEL") != 0 || name.compare(7, 4, ".txt") != 0)
        return -1;
    if (name[5] < '0' || name[5] > '9' || name[6] < '0' || name[6] > '9') return -1;
    return (name[5] - '0') * 10 + (name[6] - '0');
}

// Replaces &, <, > and " with their entities so a title cannot break the table cell or an
// attribute; other characters are copied unchanged.
std::string EscapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so text inside `with` is never matched again:
    // replacing "a" with "aa" in "a" ends as "aa".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

bool ReadLevelTitles(const std::vector<std::string>& paths, std::vector<ListedLevel>& out,
                     std::string& error) {
    // On failure `out` keeps the levels read before the bad file, and `error` names that file.
    out.clear();
    for (const std::string& path : paths) {
        const int number = LevelNumber(path);
        if (number < 0) {
            error = path + ": a level source is named LEVELnn.txt";
            return false;
        }
        std::string text;
        if (!ReadWholeFile(path, FileKind::LevelSource, text, error)) return false;
        LevelSource level;
        if (!ParseLevelSource(text, level, error)) {
            // The parser's message is prefixed with the path so the failing source can be found.
            error = path + ": " + error;
            return false;
        }
        out.push_back({number, level.Title});
    }
    // The list is ordered by number whatever the order of `paths`; std::sort is not stable, so two
    // files with the same number keep no set order.
    std::sort(out.begin(), out.end(),
              [](const ListedLevel& a, const ListedLevel& b) { return a.Number < b.Number; });
    return true;
}

void FillLevelList(std::string& page, const std::vector<ListedLevel>& levels) {
    std::string rows;
    for (const ListedLevel& level : levels)
        rows += "<tr class=\"level\"><td>" + std::to_string(level.Number) + "</td><td>" +
                EscapeHtml(level.Title) + "</td></tr>\n";
    if (!rows.empty()) rows.pop_back(); // the placeholder's own line ends the last row
    ReplaceAll(page, "{{levels}}", rows);
    // The count is the number of entries listed.
    ReplaceAll(page, "{{level-count}}", std::to_string(levels.size()));
}

} // namespace rk::art
