// A front end for the session tests and a scratch working directory.
#include "FakeHost.h"

#include "CaveText.h"

#include <unistd.h>

namespace rk::test {

WorkDir::WorkDir() : Previous(std::filesystem::current_path()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Path = std::filesystem::path(::testing::TempDir()) /
           ("rk-session-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
    std::filesystem::current_path(Path);
}

WorkDir::~WorkDir() {
    std::filesystem::current_path(Previous);
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
}

LevelMap Cave(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows)
        text += std::string(row) + "\n";
    LevelMap map;
    std::string error;
    EXPECT_TRUE(ParseCave(text, map, error)) << error;
    return map;
}

void WorkDir::WriteLevel(const std::string& name, std::initializer_list<const char*> rows) const {
    ASSERT_TRUE(WriteLevelFile((Path / name).string(), Cave(rows))) << name;
}

} // namespace rk::test
