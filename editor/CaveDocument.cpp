// The cave being edited: counts, level file and level source forms, resizing.
#include "CaveDocument.h"

#include "CaveText.h"
#include "TextFile.h"

namespace rk {

namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool BorderClosed(const LevelMap& map) {
    for (int col = 1; col <= map.Width; ++col)
        for (int row = 1; row <= map.Height; ++row) {
            const bool border = col == 1 || row == 1 || col == map.Width || row == map.Height;
            if (border && CellAt(map, col, row) != SteelWall) return false;
        }
    return true;
}

} // namespace

bool SameCave(const LevelMap& a, const LevelMap& b) {
    if (a.Width != b.Width || a.Height != b.Height) return false;
    for (int col = 1; col <= a.Width; ++col)
        for (int row = 1; row <= a.Height; ++row)
            if (CellAt(a, col, row) != CellAt(b, col, row)) return false;
    return true;
}

bool operator==(const CaveDocument& a, const CaveDocument& b) {
    return SameCave(a.Map, b.Map) && a.Title == b.Title && a.Notes == b.Notes &&
           a.Solution == b.Solution;
}

ReadFault ParseLevelBytes(const std::vector<std::uint8_t>& bytes, LevelMap& map, int& trailing) {
    trailing = 0;
    if (bytes.size() < 2) return ReadFault::NoSize;
    const int w = bytes[0], h = bytes[1];
    if (w < 1 || w > MaxWidth || h < 1 || h > MaxHeight) return ReadFault::BadSize;
    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (bytes.size() < 2 + cells) return ReadFault::Short;
    LevelMap read;
    read.Width = static_cast<std::uint8_t>(w);
    read.Height = static_cast<std::uint8_t>(h);
    // The file holds rows, the map columns.
    for (int row = 1; row <= h; ++row)
        for (int col = 1; col <= w; ++col)
            CellAt(read, col, row) = static_cast<CellCode>(
                bytes[2 + static_cast<std::size_t>((row - 1) * w + (col - 1))]);
    map = read;
    trailing = static_cast<int>(bytes.size() - 2 - cells);
    return ReadFault::None;
}

ReadFault ReadLevelFile(const std::string& path, LevelMap& map, int& trailing) {
    std::string text;
    if (!ReadWholeFile(path, text)) return ReadFault::CannotOpen;
    // No level file is longer than 1202 bytes; a huge file is not worth holding.
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return ParseLevelBytes(bytes, map, trailing);
}

bool ParseSourceText(std::string_view text, CaveDocument& doc, std::string& error) {
    CaveDocument out;
    std::string section, cave;
    int lineNo = 0;
    bool sawCave = false, sawNote = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line.empty()) continue;
        if (line.front() == ';') {
            std::string_view note = line.substr(1);
            if (!note.empty() && note.front() == ' ') note.remove_prefix(1);
            if (sawNote) out.Notes += '\n';
            out.Notes += std::string(note);
            sawNote = true;
            continue;
        }
        const auto colon = line.find(':');
        bool header = colon != std::string_view::npos && colon > 0;
        for (std::size_t i = 0; header && i < colon; ++i)
            header = line[i] >= 'a' && line[i] <= 'z';
        if (header) {
            section = std::string(line.substr(0, colon));
            const std::string_view rest = Trim(line.substr(colon + 1));
            if (section == "title") {
                out.Title = std::string(rest);
            } else if (section == "cave" || section == "solution") {
                if (!rest.empty()) {
                    error = "line " + std::to_string(lineNo) + ": text after " + section + ":";
                    return false;
                }
                sawCave = sawCave || section == "cave";
            } else {
                error = "line " + std::to_string(lineNo) + ": unknown section " + section;
                return false;
            }
            continue;
        }
        if (section == "cave") {
            cave += std::string(line) + "\n";
        } else if (section == "solution") {
            out.Solution += std::string(line) + "\n";
        } else {
            error = "line " + std::to_string(lineNo) + ": text outside cave: and solution:";
            return false;
        }
    }
    if (!sawCave || cave.empty()) {
        error = "no cave";
        return false;
    }
    if (!ParseCave(cave, out.Map, error)) return false;
    if (!out.Solution.empty()) {
        std::vector<StepInput> steps;
        if (!ParseSteps(out.Solution, steps, error)) return false;
    }
    doc = out;
    return true;
}

std::string FormatSourceText(const CaveDocument& doc) {
    std::string out = doc.Title.empty() ? "title:\n" : "title: " + doc.Title + "\n";
    std::string_view notes = doc.Notes;
    while (!notes.empty()) {
        const auto end = notes.find('\n');
        const std::string_view line = notes.substr(0, end);
        notes = end == std::string_view::npos ? std::string_view{} : notes.substr(end + 1);
        out += line.empty() ? std::string(";\n") : "; " + std::string(line) + "\n";
    }
    out += "cave:\n";
    out += FormatCells(doc.Map);
    if (!Trim(doc.Solution).empty()) {
        out += "solution:\n";
        out += doc.Solution;
        if (doc.Solution.back() != '\n') out += '\n';
    }
    return out;
}

LevelMap ResizedCave(const LevelMap& map, int width, int height, bool closeBorder) {
    CheckRange(width, 1, MaxWidth, "cave width out of range");
    CheckRange(height, 1, MaxHeight, "cave height out of range");
    const bool wasClosed = closeBorder && BorderClosed(map);
    LevelMap out;
    out.Width = static_cast<std::uint8_t>(width);
    out.Height = static_cast<std::uint8_t>(height);
    for (int col = 1; col <= width; ++col)
        for (int row = 1; row <= height; ++row) {
            CellCode c = Dirt;
            if (col <= map.Width && row <= map.Height) {
                c = CellAt(map, col, row);
                // The old right and bottom edges, now inside, open up.
                const bool oldEdge = col == map.Width || row == map.Height;
                if (wasClosed && oldEdge && c == SteelWall) c = Dirt;
            }
            if (closeBorder && (col == 1 || row == 1 || col == width || row == height))
                c = SteelWall;
            CellAt(out, col, row) = c;
        }
    return out;
}

LevelMap NewCave(int width, int height) {
    LevelMap map;
    map.Width = 1;
    map.Height = 1;
    CellAt(map, 1, 1) = SteelWall;
    map = ResizedCave(map, width, height, true);
    if (width >= 3 && height >= 3) CellAt(map, 2, 2) = Player;
    if (width >= 4 && height >= 4) CellAt(map, width - 1, height - 1) = Exit;
    return map;
}

} // namespace rk
