// Level sources: splitting them into sections and checking their caves.
#include "LevelSource.h"

#include "CaveText.h"

namespace rk {

namespace {

// A section header is a lower-case word followed by a colon: cave lines never
// hold lower-case letters or colons.
bool IsHeader(std::string_view line, std::string& name, std::string& rest) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    for (char c : line.substr(0, colon))
        if (c < 'a' || c > 'z') return false;
    name = std::string(line.substr(0, colon));
    rest = std::string(TrimLine(line.substr(colon + 1)));
    return true;
}

} // namespace

bool ParseLevelSource(std::string_view text, LevelSource& out, std::string& error) {
    out = LevelSource{};
    std::string section;
    int lineNo = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        const std::string_view line = TrimLine(raw);
        if (line.empty() || line.front() == ';') continue;
        std::string name, rest;
        if (IsHeader(line, name, rest)) {
            if (name != "title" && name != "cave" && name != "solution") {
                error = "line " + std::to_string(lineNo) + ": unknown section " + name;
                return false;
            }
            section = name;
            if (name == "title")
                out.Title = rest;
            else if (!rest.empty()) {
                error = "line " + std::to_string(lineNo) + ": text after " + name + ":";
                return false;
            }
            continue;
        }
        if (section == "cave") {
            out.Cave += std::string(line) + "\n";
        } else if (section == "solution") {
            out.Solution += std::string(line) + "\n";
        } else {
            error = "line " + std::to_string(lineNo) + ": text outside cave: and solution:";
            return false;
        }
    }
    if (out.Cave.empty() || out.Solution.empty()) {
        error = out.Cave.empty() ? "no cave" : "no solution";
        return false;
    }
    return true;
}

bool CheckShippedCave(const LevelMap& map, std::string& error) {
    const int w = map.Width, h = map.Height;
    if (w < 4 || h < 4 || w > MaxWidth || h > MaxHeight) {
        error = "the cave is " + std::to_string(w) + " x " + std::to_string(h) +
                ", not between 4 x 4 and 40 x 30";
        return false;
    }
    int players = 0, exits = 0, gems = 0;
    for (int row = 1; row <= h; ++row)
        for (int col = 1; col <= w; ++col) {
            const CellCode c = CellAt(map, col, row);
            const bool border = col == 1 || row == 1 || col == w || row == h;
            if (border && c != SteelWall) {
                error = "the border is open at column " + std::to_string(col) + ", row " +
                        std::to_string(row);
                return false;
            }
            players += c == Player;
            exits += c == Exit;
            gems += c == Gem;
        }
    if (players != 1 || exits != 1) {
        error = "the cave holds " + std::to_string(players) + " players and " +
                std::to_string(exits) + " exits, not one of each";
        return false;
    }
    if (gems == 0) {
        error = "the cave holds no gem";
        return false;
    }
    return true;
}

} // namespace rk
