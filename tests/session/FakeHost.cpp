// A front end for the session tests, with the game directory in memory.
#include "FakeHost.h"

#include "CaveText.h"

namespace rk::test {

LevelMap Cave(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows)
        text += std::string(row) + "\n";
    LevelMap map;
    std::string error;
    EXPECT_TRUE(ParseCave(text, map, error)) << error;
    return map;
}

std::uint8_t FakeHost::LoadLevel(const std::string& file, LevelMap& into) {
    if (UnreadableLevels.count(file) != 0) throw IoError("Read error");
    if (RefusedLevels.count(file) != 0) return 2;
    const auto found = Levels.find(file);
    if (found == Levels.end()) return 1;
    into = found->second;
    return 0;
}

} // namespace rk::test
