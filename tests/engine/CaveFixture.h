// Caves for engine tests: written in the cave alphabet, played step by step,
// and read back as cave text, move text and row-list orders.
#pragma once

#include "CaveText.h"
#include "EngineInternal.h"
#include "RKbase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rk::test {

// Indented lines of cells or moves, as FormatCells and FormatMoves print them:
// blank lines dropped, each line trimmed and ended by a line feed.
inline std::string Grid(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = TrimLine(text.substr(pos, end - pos));
        if (!line.empty()) {
            out += line;
            out += '\n';
        }
        pos = end + 1;
    }
    return out;
}

inline LevelMap MapOf(std::string_view text) {
    LevelMap map;
    std::string error;
    if (!ParseCave(text, map, error)) ADD_FAILURE() << "bad cave text: " << error;
    return map;
}

// A w x h cave of `fill` inside a border of `border`, for caves too big to write out.
inline LevelMap Blank(int w, int h, char border, char fill) {
    LevelMap map;
    map.Width = static_cast<std::uint8_t>(w);
    map.Height = static_cast<std::uint8_t>(h);
    for (int c = 1; c <= w; ++c)
        for (int r = 1; r <= h; ++r)
            CellAt(map, c, r) = CellFromChar(c == 1 || c == w || r == 1 || r == h ? border : fill);
    return map;
}

inline void Put(LevelMap& map, int col, int row, char cell) {
    CellAt(map, col, row) = CellFromChar(cell);
}

// The columns of one row list, in list order.
inline std::vector<int> ListOf(const WorldState& w, ListSet set, int row) {
    std::vector<int> cols;
    const RowLists& lists = w.Lists[set];
    for (int e = HeadAt(lists, row); e != 0 && cols.size() <= PoolSize; e = EntryAt(w, e).Next)
        cols.push_back(EntryAt(w, e).Col);
    return cols;
}

// Every step character to one command and snap flag.
inline std::vector<StepInput> Steps(std::string_view text) {
    std::vector<StepInput> steps;
    std::string error;
    if (!ParseSteps(text, steps, error)) ADD_FAILURE() << "bad steps: " << error;
    return steps;
}

// A running cave: the level map and the world, as the game holds them.
struct Cave {
    LevelMap Map;
    WorldState World;

    explicit Cave(std::string_view text, std::uint16_t gemsNeeded = 0)
        : Cave(MapOf(text), gemsNeeded) {}
    explicit Cave(const LevelMap& map, std::uint16_t gemsNeeded = 0) : Map(map) {
        EXPECT_EQ(StartLevel(World, Map, gemsNeeded), StepResult::Done);
        CheckWorld(World, Map);
    }

    // One game step per step character, checking the whole state after each.
    void Play(std::string_view steps) {
        for (const StepInput& s : Steps(steps)) {
            ASSERT_EQ(Step(World, Map, s), StepResult::Done);
            CheckWorld(World, Map);
        }
    }

    std::string Cells() const { return FormatCells(Map); }
    std::string Moves() const { return FormatMoves(World, Map); }
    char Move(int col, int row) const { return MoveChar(MoveAt(World, col, row)); }
    std::vector<int> List(ListSet set, int row) const { return ListOf(World, set, row); }
};

} // namespace rk::test
