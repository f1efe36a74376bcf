// The level loader: what it accepts, what it refuses, and that a refused file
// never touches the level already loaded.
#include "LevelFiles.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A level file of w x h cells, all Dirt except the player in the first cell
// and the exit in the last.
Bytes LevelBytes(int w, int h) {
    Bytes b{static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(h)};
    b.insert(b.end(), static_cast<std::size_t>(w * h), Dirt);
    b[2] = Player;
    b.back() = Exit;
    return b;
}

Bytes With(Bytes b, std::size_t offset, std::uint8_t value) {
    b.at(offset) = value;
    return b;
}

Bytes Appended(Bytes b, std::uint8_t value) {
    b.push_back(value);
    return b;
}

Bytes Shortened(Bytes b) {
    b.pop_back();
    return b;
}

// A level map whose every byte is set, so any write by a refused load shows.
LevelMap Marked() {
    LevelMap m;
    for (std::size_t i = 0; i < m.Cells.size(); ++i)
        m.Cells[i] = static_cast<CellCode>(200 + i % 50);
    m.Width = 77;
    m.Height = 66;
    return m;
}

bool SameMap(const LevelMap& a, const LevelMap& b) {
    return a.Cells == b.Cells && a.Width == b.Width && a.Height == b.Height;
}

class LoadLevelMapTest : public ::testing::Test {
protected:
    void SetUp() override { ResetBufferedFiles(); }
    ScratchDir Dir;
};

struct LoadCase {
    const char* Name;
    Bytes File;
    int Result;
};

std::vector<LoadCase> LoadCases() {
    const Bytes small = LevelBytes(4, 4);
    const Bytes large = LevelBytes(40, 30);
    auto sized = [](int w, int h) { // the size bytes say (w, h) but the body is for 4 x 4
        Bytes b = LevelBytes(4, 4);
        b[0] = static_cast<std::uint8_t>(w);
        b[1] = static_cast<std::uint8_t>(h);
        return b;
    };
    auto fullBody = [](int w, int h) { // size bytes and a body that match, in range or not
        Bytes b{static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(h)};
        b.insert(b.end(), static_cast<std::size_t>(w * h), Empty);
        b[2] = Player;
        b[3] = Exit;
        return b;
    };
    return {
        {"Smallest", small, 0},
        {"Largest", large, 0},
        {"WideAndFlat", LevelBytes(40, 4), 0},
        {"NarrowAndTall", LevelBytes(4, 30), 0},
        {"Empty", {}, 2},
        {"OneByte", {4}, 2},
        {"SizeOnly", {4, 4}, 2},
        {"OneCellShort", Shortened(small), 2},
        {"LargestOneCellShort", Shortened(large), 2},
        {"OneByteTooManyZero", Appended(small, 0), 2},
        {"OneByteTooManyValid", Appended(small, Dirt), 2},
        {"OneByteTooManyPlayer", Appended(small, Player), 2},
        {"LargestOneByteTooMany", Appended(large, Empty), 2},
        {"Width41", sized(41, 4), 2},
        {"Width3", sized(3, 4), 2},
        {"Height31", sized(4, 31), 2},
        {"Height3", sized(4, 3), 2},
        {"Width0", sized(0, 4), 2},
        {"Width255", sized(255, 4), 2},
        {"Width41FullBody", fullBody(41, 4), 2},
        {"Height31FullBody", fullBody(4, 31), 2},
        {"Width3FullBody", fullBody(3, 8), 2},
        {"LastCellZero", With(small, 17, 0), 2},
        {"FirstCellZero", With(With(small, 2, 0), 5, Player), 2},
        {"CodeEleven", With(small, 9, 11), 2},
        {"Code255", With(small, 9, 255), 2},
        {"EveryCodeOneToTen", Bytes{4, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 6, 7}, 0},
        {"NoPlayer", With(small, 2, Empty), 2},
        {"TwoPlayers", With(small, 10, Player), 2},
        {"NoExit", With(small, 17, Empty), 2},
        {"TwoExits", With(small, 10, Exit), 2},
        {"PlayerAndExitOnTheBorderOfAnOpenCave",
         Bytes{4, 4, 9, 1, 1, 2, 1, 6, 7, 1, 4, 8, 10, 1, 2, 1, 1, 5}, 0},
    };
}

TEST_F(LoadLevelMapTest, ResultsForSoundAndBrokenFiles) {
    for (const auto& c : LoadCases()) {
        SCOPED_TRACE(c.Name);
        const std::string path = Dir.Write(std::string(c.Name) + ".map", c.File);
        LevelMap map = Marked();
        const int before = OpenDescriptors();
        EXPECT_EQ(LoadLevelMap(path.c_str(), map), c.Result);
        EXPECT_EQ(OpenDescriptors(), before) << "the file was left open";
        if (c.Result == 0) {
            EXPECT_EQ(map.Width, c.File[0]);
            EXPECT_EQ(map.Height, c.File[1]);
        } else {
            EXPECT_TRUE(SameMap(map, Marked())) << "a refused file changed the map";
        }
    }
}

TEST_F(LoadLevelMapTest, FileRowsBecomeGridColumns) {
    // 5 x 4 cells whose codes name their position: rows of the file become
    // columns of the grid.
    const int w = 5, h = 4;
    const std::uint8_t codes[] = {Empty, Dirt, SteelWall, Wall, Boulder, Gem, Bomb, Monster};
    Bytes file{w, h};
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x)
            file.push_back(codes[(x + 3 * y) % 8]);
    // Exactly one player and one exit, where the pattern has none.
    file[2 + (3 - 1) * w + (2 - 1)] = Player; // cell (2, 3)
    file[2 + (4 - 1) * w + (5 - 1)] = Exit;   // cell (5, 4)
    LevelMap map = Marked();
    ASSERT_EQ(LoadLevelMap(Dir.Write("grid.map", file).c_str(), map), 0);
    EXPECT_EQ(map.Width, w);
    EXPECT_EQ(map.Height, h);
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) {
            const std::size_t offset = 2 + static_cast<std::size_t>((y - 1) * w + (x - 1));
            EXPECT_EQ(map.Cells[static_cast<std::size_t>((x - 1) * 30 + (y - 1))], file[offset])
                << "cell (" << x << ", " << y << ")";
        }
    EXPECT_EQ(CellAt(map, 1, 1), file[2]);
    EXPECT_EQ(CellAt(map, 2, 1), file[3]);
    EXPECT_EQ(CellAt(map, 1, 2), file[2 + w]);
    EXPECT_EQ(CellAt(map, 2, 3), Player);
    EXPECT_EQ(CellAt(map, 5, 4), Exit);
}

TEST_F(LoadLevelMapTest, AFailedLoadKeepsThePreviousLevel) {
    const auto good = Dir.Write("good.map", LevelBytes(6, 5));
    LevelMap map;
    ASSERT_EQ(LoadLevelMap(good.c_str(), map), 0);
    const LevelMap loaded = map;

    // Refused after most of its cells were read: a larger cave with a second player near the end.
    Bytes late = LevelBytes(40, 30);
    late[late.size() - 2] = Player;
    EXPECT_EQ(LoadLevelMap(Dir.Write("late.map", late).c_str(), map), 2);
    EXPECT_TRUE(SameMap(map, loaded));
    EXPECT_EQ(LoadLevelMap(Dir.Write("long.map", Appended(LevelBytes(40, 30), 1)).c_str(), map), 2);
    EXPECT_TRUE(SameMap(map, loaded));
    EXPECT_EQ(LoadLevelMap((Dir.Path / "missing.map").c_str(), map), 1);
    EXPECT_TRUE(SameMap(map, loaded));

    // A later sound load replaces it whole.
    ASSERT_EQ(LoadLevelMap(Dir.Write("next.map", LevelBytes(4, 4)).c_str(), map), 0);
    EXPECT_EQ(map.Width, 4);
    EXPECT_EQ(map.Height, 4);
    EXPECT_EQ(CellAt(map, 1, 1), Player);
    EXPECT_EQ(CellAt(map, 4, 4), Exit);
}

TEST_F(LoadLevelMapTest, AMissingFileGivesOne) {
    LevelMap map = Marked();
    EXPECT_EQ(LoadLevelMap((Dir.Path / "LEVEL99.MAP").c_str(), map), 1);
    EXPECT_TRUE(SameMap(map, Marked()));
}

TEST_F(LoadLevelMapTest, AReadErrorIsRaisedAndTheFileClosed) {
    // A regular file that opens but whose first read fails (nothing is mapped at address 0).
    const auto mem = Dir.Path / "mem.map";
    std::filesystem::create_symlink("/proc/self/mem", mem);
    LevelMap map = Marked();
    const int before = OpenDescriptors();
    EXPECT_THROW(LoadLevelMap(mem.c_str(), map), IoError);
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_TRUE(SameMap(map, Marked()));
    EXPECT_EQ(LoadLevelMap(Dir.Write("after.map", LevelBytes(4, 4)).c_str(), map), 0);
}

// What a level file name may turn out to be on disk. Only a regular file, or
// a link to one, is a level file; everything else cannot be opened, and none
// of it may hold the loader up (a FIFO without a writer, an endless device).
TEST_F(LoadLevelMapTest, OnlyARegularFileOpens) {
    namespace fs = std::filesystem;
    const std::string level = Dir.Write("level.map", LevelBytes(5, 4));
    const fs::path fifo = Dir.Path / "fifo.map";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO that a writer holds open: the open succeeds at once, and only
    // the check of the file's kind refuses it.
    const fs::path busyFifo = Dir.Path / "busy-fifo.map";
    ASSERT_EQ(::mkfifo(busyFifo.c_str(), 0600), 0);
    const int reader = ::open(busyFifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(busyFifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "\x04\x04", 2), 2);
    fs::create_directory(Dir.Path / "dir.map");
    fs::create_symlink("/dev/zero", Dir.Path / "zero.map");
    fs::create_symlink("/dev/null", Dir.Path / "null.map");
    fs::create_symlink(Dir.Path / "fifo.map", Dir.Path / "fifo-link.map");
    fs::create_symlink(Dir.Path / "dir.map", Dir.Path / "dir-link.map");
    fs::create_symlink(Dir.Path / "nowhere.map", Dir.Path / "dangling.map");
    fs::create_symlink(level, Dir.Path / "level-link.map");
    fs::create_symlink(Dir.Path / "loop-b.map", Dir.Path / "loop-a.map");
    fs::create_symlink(Dir.Path / "loop-a.map", Dir.Path / "loop-b.map");
    // A sound level followed by a gigabyte of holes: only the first block is read.
    const std::string sparse = Dir.Write("sparse.map", LevelBytes(5, 4));
    fs::resize_file(sparse, std::uintmax_t{1} << 30);
    std::vector<std::uint8_t> cut = LevelBytes(5, 4);
    cut.resize(cut.size() / 2);
    Dir.Write("truncated.map", cut);
    const std::string unreadable = Dir.Write("unreadable.map", LevelBytes(5, 4));
    fs::permissions(unreadable, fs::perms::none);
    // Permissions do not stop the superuser, so there the file loads.
    const int unreadableResult = ::geteuid() == 0 ? 0 : 1;

    struct OddFile {
        const char* Name;
        int Result;
    };
    const OddFile cases[] = {
        {"fifo.map", 1},     {"busy-fifo.map", 1},  {"dir.map", 1},
        {"zero.map", 1},     {"null.map", 1},       {"fifo-link.map", 1},
        {"dir-link.map", 1}, {"dangling.map", 1},   {"unreadable.map", unreadableResult},
        {"loop-a.map", 1},   {"sparse.map", 2},     {"truncated.map", 2},
        {"level.map", 0},    {"level-link.map", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        LevelMap map = Marked();
        const int before = OpenDescriptors();
        EXPECT_EQ(LoadLevelMap((Dir.Path / c.Name).c_str(), map), c.Result);
        EXPECT_EQ(OpenDescriptors(), before) << "the file was left open";
        if (c.Result == 0) {
            EXPECT_EQ(map.Width, 5);
            EXPECT_EQ(map.Height, 4);
        } else {
            EXPECT_TRUE(SameMap(map, Marked())) << "a file that did not open changed the map";
        }
    }
    ::close(writer);
    ::close(reader);
}

} // namespace
} // namespace rk::test
