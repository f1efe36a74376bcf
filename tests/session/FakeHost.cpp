// A front end for the session tests and a scratch working directory.
#include "FakeHost.h"

#include <cstring>
#include <fstream>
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

void WorkDir::WriteLevel(const std::string& name, std::initializer_list<const char*> rows) const {
    std::string bytes;
    bytes += static_cast<char>(std::strlen(*rows.begin()));
    bytes += static_cast<char>(rows.size());
    const std::string alphabet = "_.#=EO*BPM"; // codes 1 to 10
    for (const char* row : rows)
        for (const char* c = row; *c; ++c)
            bytes += static_cast<char>(alphabet.find(*c) + 1);
    std::ofstream out(Path / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << name;
}

} // namespace rk::test
