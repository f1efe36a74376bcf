// The cave alphabet: caves, move grids and step strings as text, and the sim's state block.
#include "CaveText.h"

#include <cstdio>
#include <fstream>

namespace rk {

namespace {

// Index 0 is '?', so CellChar can index the table directly by code once the code is checked.
constexpr char CellChars[] = "?_.#=EO*BPM"; // index = cell code 0..10

// The move alphabet, read both ways.
struct MoveLetter {
    MoveCode Move;
    char Char;
};

// Each letter is distinct and is looked up linearly in either direction, so every listed move
// reads back as itself.
constexpr MoveLetter MoveLetters[] = {
    {Idle, '.'},     {Active, 'A'},     {Blast, 'x'},    {GemBlast, 'g'},  {RollLeft, '/'},
    {Fall, 'f'},     {RollRight, '\\'}, {MoveLeft, '<'}, {MoveRight, '>'}, {MoveUp, '^'},
    {MoveDown, 'v'}, {Reserved, 'r'},   {Clearing, 'c'},
};

void AppendLine(std::string& out, const char* text) {
    out += text;
    out += '\n';
}

// One list set as "row: cols" lines, top to bottom.
void AppendLists(std::string& out, const WorldState& w, const RowLists& set) {
    // Only rows whose list is not empty are printed. The guard stops the walk after PoolSize plus
    // one entries, so a chain whose Next links loop cannot run forever.
    for (int row = FirstListRow; row <= LastListRow; ++row) {
        std::uint16_t e = HeadAt(set, row);
        if (e == 0) continue;
        char head[16];
        std::snprintf(head, sizeof head, "%3d:", row);
        out += head;
        int guard = 0;
        for (; e != 0 && guard <= PoolSize; e = EntryAt(w, e).Next, ++guard) {
            out += ' ';
            out += std::to_string(EntryAt(w, e).Col);
        }
        out += '\n';
    }
}

} // namespace

char CellChar(CellCode code) {
    // The range check comes before indexing, so no code outside Empty to Monster can read past the
    // table.
    return code <= Monster && code >= Empty ? CellChars[code] : '?';
}

CellCode CellFromChar(char c) {
    // The scan runs only from Empty to Monster; a character found nowhere in that range gives
    // CellCode{}, which ParseCave treats as unknown.
    for (int code = Empty; code <= Monster; ++code)
        if (CellChars[code] == c) return static_cast<CellCode>(code);
    return CellCode{};
}

char MoveChar(MoveCode move) {
    for (const MoveLetter& m : MoveLetters)
        if (m.Move == move) return m.Char;
    return '?';
}

std::optional<MoveCode> MoveFromChar(char c) {
    for (const MoveLetter& m : MoveLetters)
        if (m.Char == c) return m.Move;
    return std::nullopt;
}

// A line of only white space comes back empty; otherwise the result runs from the first to the
// last character that is not white space, so "  ab \r" gives "ab".
std::string_view TrimLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

bool ParseCave(std::string_view text, LevelMap& map, std::string& error) {
    // The cave is built in a local map, so on any error the caller's map is left untouched.
    LevelMap out;
    int width = 0;
    int height = 0;
    std::size_t pos = 0;
    // Using <= processes a last line that has no line feed; when the text ends in a line feed, the
    // empty piece at the end is skipped as blank.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = TrimLine(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty()) continue;
        if (width == 0) width = static_cast<int>(line.size());
        if (static_cast<int>(line.size()) != width) {
            error = "cave row " + std::to_string(height + 1) + " is not " + std::to_string(width) +
                    " cells long";
            return false;
        }
        // Height is counted before the cells are placed, so rows, like columns (x + 1), are
        // numbered from 1.
        if (width > MaxWidth || ++height > MaxHeight) {
            error = "cave larger than 40 x 30";
            return false;
        }
        for (int x = 0; x < width; ++x) {
            const CellCode code = CellFromChar(line[x]);
            if (code == 0) {
                error = std::string("unknown cave character '") + line[x] + "'";
                return false;
            }
            CellAt(out, x + 1, height) = code;
        }
    }
    if (height == 0) {
        error = "empty cave";
        return false;
    }
    // The size checks above keep both values within std::uint8_t.
    out.Width = static_cast<std::uint8_t>(width);
    out.Height = static_cast<std::uint8_t>(height);
    map = out;
    return true;
}

std::string FormatCells(const LevelMap& map) {
    std::string out;
    for (int row = 1; row <= map.Height; ++row) {
        for (int col = 1; col <= map.Width; ++col)
            out += CellChar(CellAt(map, col, row));
        out += '\n';
    }
    return out;
}

std::string FormatMoves(const WorldState& world, const LevelMap& map) {
    std::string out;
    for (int row = 1; row <= map.Height; ++row) {
        for (int col = 1; col <= map.Width; ++col)
            out += MoveChar(MoveAt(world, col, row));
        out += '\n';
    }
    return out;
}

std::vector<std::uint8_t> LevelFileBytes(const LevelMap& map) {
    // The bytes are the width and height, then the cells row by row from the top.
    std::vector<std::uint8_t> bytes{map.Width, map.Height};
    for (int row = 1; row <= map.Height; ++row)
        for (int col = 1; col <= map.Width; ++col)
            bytes.push_back(CellAt(map, col, row));
    return bytes;
}

bool WriteLevelFile(const std::string& path, const LevelMap& map) {
    const std::vector<std::uint8_t> bytes = LevelFileBytes(map);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing a stream that failed to open or to write returns a stream in a failed state, which
    // converts to false.
    return static_cast<bool>(out.flush());
}

// Steps are appended to what is already in the vector; on an error, the steps read so far stay in
// it. The position given in the message counts from 1.
bool ParseSteps(std::string_view text, std::vector<StepInput>& steps, std::string& error) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsStepSpace(c)) continue;
        const std::optional<StepInput> step = StepFromChar(c);
        if (!step) {
            error = std::string("unknown step character '") + c + "' at position " +
                    std::to_string(i + 1);
            return false;
        }
        steps.push_back(*step);
    }
    return true;
}

std::string FormatState(int step, const WorldState& w, const LevelMap& map) {
    std::string out;
    char line[128];
    std::snprintf(line, sizeof line, "step %d", step);
    AppendLine(out, line);
    std::snprintf(line, sizeof line, "player %d %d present %d ending %d won %d snap %d",
                  w.PlayerCol, w.PlayerRow, w.PlayerPresent, w.PlayerEnding, w.LevelWon, w.Snap);
    AppendLine(out, line);
    std::snprintf(line, sizeof line, "gems %d of %d", w.GemsTaken, w.GemsNeeded);
    AppendLine(out, line);
    std::snprintf(line, sizeof line, "exit %d %d present %d", w.ExitCol, w.ExitRow, w.ExitPresent);
    AppendLine(out, line);
    AppendLine(out, "cells");
    out += FormatCells(map);
    AppendLine(out, "moves");
    out += FormatMoves(w, map);
    AppendLine(out, "falling");
    AppendLists(out, w, w.Lists[FallingList]);
    AppendLine(out, "monsters");
    AppendLists(out, w, w.Lists[MonsterList]);
    AppendLine(out, "blasts");
    AppendLists(out, w, w.Lists[BlastList]);
    // FreeHead is printed as the head of the pool's free chain.
    std::snprintf(line, sizeof line, "free %d", w.Pool.FreeHead);
    AppendLine(out, line);
    return out;
}

const char* ResultWord(const WorldState& world) {
    // PlayerPresent is checked first, so "playing" is returned even while LevelWon is set.
    if (world.PlayerPresent) return "playing";
    return world.LevelWon ? "won" : "lost";
}

} // namespace rk
