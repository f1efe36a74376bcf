// Tests of rokkadu-draw: a whole cave drawn cell by cell with the tile images,
// each pixel repeated by the scale, and bad command lines refused.
#include "Bmp.h"
#include "CaveText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int Cell = 24; // a cell image is this many pixels square

const std::string Sheet = (fs::path(ROKKADU_SOURCE_DIR) / "data/RKICONS.BMP").string();

// A fresh folder for one test's files.
fs::path TestFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("rokkadu-draw-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs rokkadu-draw with `arguments` (already quoted where needed); returns
// its exit status, or -1 when it did not end normally.
int Draw(const std::string& arguments) {
    const std::string command = std::string("'") + ROKKADU_DRAW + "' " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The path in single quotes, for the shell; built piece by piece, which keeps
// GCC 12 from a false -Wrestrict warning about the one-line sum.
std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += "'";
    return quoted;
}

// A 5 x 3 cave: the miner, a gem on the floor and the closed exit.
constexpr const char* Cave = "#####\n"
                             "#P*E#\n"
                             "#####\n";

TEST(Draw, EveryCellIsItsRestingImageRepeatedByTheScale) {
    const fs::path dir = TestFolder("cells");
    std::ofstream(dir / "cave.txt") << "title: Zkouška\ncave:\n" << Cave << "solution:\nRR.\n";
    ASSERT_EQ(Draw(Quoted(dir / "cave.txt") + " " + Quoted(dir / "out.bmp") +
                   " --scale 3 --sheet " + Quoted(Sheet)),
              0);

    rk::Picture out, sheet;
    std::string error;
    ASSERT_TRUE(rk::ReadBmp((dir / "out.bmp").string(), out, error)) << error;
    ASSERT_TRUE(rk::ReadBmp(Sheet, sheet, error)) << error;
    ASSERT_EQ(out.Width, 5 * Cell * 3);
    ASSERT_EQ(out.Height, 3 * Cell * 3);

    auto map = std::make_unique<rk::LevelMap>();
    auto world = std::make_unique<rk::WorldState>();
    ASSERT_TRUE(rk::ParseCave(Cave, *map, error)) << error;
    ASSERT_EQ(rk::StartLevel(*world, *map, 0), rk::StepResult::Done);
    // Corner cells, the miner, the gem and the exit: each a copy of its tile.
    for (const auto& [col, row] : {std::pair{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}}) {
        rk::Rect tile;
        int dx = 0, dy = 0;
        ASSERT_TRUE(rk::CellImage(rk::CellAt(*map, col, row), rk::Idle, 0, *world, tile, dx, dy));
        for (int y = 0; y < Cell * 3; ++y)
            for (int x = 0; x < Cell * 3; ++x) {
                const auto drawn = out.Pixels[std::size_t((row - 1) * Cell * 3 + y) * out.Width +
                                              (col - 1) * Cell * 3 + x];
                const auto expected =
                    sheet.Pixels[std::size_t(tile.Top + y / 3) * sheet.Width + tile.Left + x / 3];
                ASSERT_EQ(drawn, expected)
                    << "cell " << col << "," << row << " pixel " << x << "," << y;
            }
    }
}

TEST(Draw, StepsPlayTheCaveBeforeItIsDrawn) {
    const fs::path dir = TestFolder("steps");
    std::ofstream(dir / "cave.txt") << Cave;
    const std::string files = Quoted(dir / "cave.txt") + " " + Quoted(dir / "out.bmp");
    ASSERT_EQ(Draw(files + " --scale 1 --sheet " + Quoted(Sheet)), 0);
    rk::Picture before, after;
    std::string error;
    ASSERT_TRUE(rk::ReadBmp((dir / "out.bmp").string(), before, error)) << error;
    // Two steps: the miner takes the gem and stands where it was.
    ASSERT_EQ(Draw(files + " --scale 1 --steps RR --sheet " + Quoted(Sheet)), 0);
    ASSERT_TRUE(rk::ReadBmp((dir / "out.bmp").string(), after, error)) << error;
    // The cell (col, row) of a picture drawn at scale 1, pixel by pixel.
    const auto cell = [](const rk::Picture& p, int col, int row) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < Cell; ++y)
            for (int x = 0; x < Cell; ++x)
                pixels.push_back(
                    p.Pixels[std::size_t((row - 1) * Cell + y) * p.Width + (col - 1) * Cell + x]);
        return pixels;
    };
    EXPECT_NE(cell(before, 2, 2), cell(after, 2, 2));
    EXPECT_NE(cell(before, 3, 2), cell(after, 3, 2));
    EXPECT_EQ(cell(before, 4, 2), cell(after, 4, 2));
}

TEST(Draw, BadCommandLinesAndMissingFilesAreRefused) {
    const fs::path dir = TestFolder("bad");
    std::ofstream(dir / "cave.txt") << Cave;
    const std::string files = Quoted(dir / "cave.txt") + " " + Quoted(dir / "out.bmp");
    EXPECT_EQ(Draw(""), 2);
    EXPECT_EQ(Draw(files + " --scale 0"), 2);
    EXPECT_EQ(Draw(files + " --scale"), 2);
    EXPECT_EQ(Draw(files + " --colour red"), 2);
    EXPECT_EQ(Draw(Quoted(dir / "missing.txt") + " " + Quoted(dir / "out.bmp")), 1);
    EXPECT_EQ(Draw(files + " --sheet " + Quoted(dir / "missing.bmp")), 1);
    EXPECT_EQ(Draw(files + " --steps RQ --sheet " + Quoted(Sheet)), 1);
    EXPECT_FALSE(fs::exists(dir / "out.bmp"));
}

} // namespace
