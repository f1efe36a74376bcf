// Every tool given an odd file where it reads one: a FIFO, a folder, a device,
// a loop of links, a sparse gigabyte or a file cut short. Each is refused at
// once with a message naming the file, never waited on or read whole; and a
// tool's output on a full disk leaves the old file as it was.
#include "TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder of this process, removed when the test ends.
struct Folder {
    Folder() {
        char name[] = "/tmp/rokkadu-odd-XXXXXX";
        Path = ::mkdtemp(name);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
    fs::path Path;
};

std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += "'";
    return quoted;
}

struct ToolRun {
    int Status = -1;    // the exit status; 124 when the time ran out
    std::string Errors; // what it wrote to standard error
};

// Runs `command` with at most 20 seconds to finish: a tool that waits on a
// FIFO is stopped and shows up as a status of 124.
ToolRun RunTool(const std::string& command, const fs::path& scratch) {
    const fs::path errors = scratch / "stderr.txt";
    const std::string line = "timeout 20 " + command + " >/dev/null 2>" + Quoted(errors);
    const int status = std::system(line.c_str());
    ToolRun run;
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Errors = rk::ReadWholeFile(errors.string());
    return run;
}

constexpr const char* Source = "title: Malá zkouška\n"
                               "; idea: one gem on the way\n"
                               "cave:\n"
                               "#######\n"
                               "#P.*.E#\n"
                               "#.....#\n"
                               "#######\n"
                               "solution:\n"
                               "RRRR.\n";

const fs::path Sheet = fs::path(ROKKADU_SOURCE_DIR) / "data/RKICONS.BMP";

class OddFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path& d = Dir.Path;
        std::string error;
        ASSERT_TRUE(rk::WriteWholeFile((d / "LEVEL01.txt").string(), Source, error)) << error;
        ASSERT_EQ(std::system(("'" + std::string(ROKKADU_LEVELS) + "' " +
                               Quoted(d / "LEVEL01.txt") + " " + Quoted(d / "LEVEL01.MAP"))
                                  .c_str()),
                  0);
        ASSERT_TRUE(
            rk::WriteWholeFile((d / "page.html").string(), "<p>{{image:gem}}</p>\n", error));
        ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0);
        fs::create_directory(d / "folder");
        fs::create_symlink("/dev/zero", d / "zero");
        fs::create_symlink(d / "loop-b", d / "loop-a");
        fs::create_symlink(d / "loop-a", d / "loop-b");
        ASSERT_TRUE(rk::WriteWholeFile((d / "sparse").string(), "", error));
        fs::resize_file(d / "sparse", std::uintmax_t{1} << 30);
        // Truncated: a sheet without its last rows, a source without its solution.
        fs::copy_file(Sheet, d / "truncated.bmp");
        fs::resize_file(d / "truncated.bmp", fs::file_size(Sheet) / 2);
        ASSERT_TRUE(
            rk::WriteWholeFile((d / "truncated.txt").string(), std::string(Source, 70), error));
        fs::copy_file(d / "LEVEL01.MAP", d / "truncated.map");
        fs::resize_file(d / "truncated.map", fs::file_size(d / "LEVEL01.MAP") - 3);
    }

    Folder Dir;
};

// Each tool's command with "@" where the odd file goes.
std::vector<std::string> Commands(const fs::path& d) {
    const std::string levels = std::string("'") + ROKKADU_LEVELS + "' ";
    const std::string art = std::string("'") + ROKKADU_ART + "' --page ";
    const std::string draw = std::string("'") + ROKKADU_DRAW + "' ";
    const std::string source = Quoted(d / "LEVEL01.txt");
    return {
        levels + "@ " + Quoted(d / "out.MAP"),
        levels + "--check @",
        levels + "--table @ " + source,
        levels + "--signature @",
        std::string("'") + ROKKADU_SOLVE + "' @",
        draw + "@ " + Quoted(d / "out.bmp") + " --sheet " + Quoted(Sheet),
        draw + source + " " + Quoted(d / "out.bmp") + " --sheet @",
        art + "@ " + Quoted(Sheet) + " " + Quoted(d / "out.html"),
        art + Quoted(d / "page.html") + " @ " + Quoted(d / "out.html"),
        art + Quoted(d / "page.html") + " " + Quoted(Sheet) + " " + Quoted(d / "out.html") + " @",
        std::string("'") + ROKKADU_SIM + "' @ RR",
    };
}

TEST_F(OddFiles, EveryToolRefusesThemAtOnce) {
    const fs::path& d = Dir.Path;
    // The sound commands first: each one works with the real files.
    const std::vector<std::string> sound = {
        Quoted(d / "LEVEL01.txt"),
        Quoted(d / "LEVEL01.txt"),
        "",
        Quoted(d / "LEVEL01.txt"),
        Quoted(d / "LEVEL01.txt"),
        Quoted(d / "LEVEL01.txt"),
        Quoted(Sheet),
        Quoted(d / "page.html"),
        Quoted(Sheet),
        Quoted(d / "LEVEL01.txt"),
        Quoted(d / "LEVEL01.MAP"),
    };
    const std::vector<std::string> commands = Commands(d);
    ASSERT_EQ(commands.size(), sound.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (sound[i].empty()) continue; // the table's document needs its markers
        std::string command = commands[i];
        command.replace(command.find('@'), 1, sound[i]);
        SCOPED_TRACE(command);
        EXPECT_EQ(RunTool(command, d).Status, 0);
    }

    const char* odd[] = {"fifo", "folder", "zero", "loop-a", "sparse", "missing"};
    for (const std::string& command : Commands(d))
        for (const char* name : odd) {
            std::string line = command;
            line.replace(line.find('@'), 1, Quoted(d / name));
            SCOPED_TRACE(line);
            const ToolRun run = RunTool(line, d);
            EXPECT_NE(run.Status, 0);
            EXPECT_NE(run.Status, 124) << "the tool waited";
            EXPECT_NE(run.Errors.find((d / name).string()), std::string::npos) << run.Errors;
        }
}

// A file cut short is read and refused for what it holds.
TEST_F(OddFiles, TruncatedFilesAreRefusedForTheirContent) {
    const fs::path& d = Dir.Path;
    const std::string levels = std::string("'") + ROKKADU_LEVELS + "' ";
    struct Case {
        std::string Command;
        std::string Says;
    };
    const Case cases[] = {
        {levels + "--check " + Quoted(d / "truncated.txt"), "truncated.txt"},
        {std::string("'") + ROKKADU_SOLVE + "' " + Quoted(d / "truncated.txt"), "truncated.txt"},
        {std::string("'") + ROKKADU_DRAW + "' " + Quoted(d / "LEVEL01.txt") + " " +
             Quoted(d / "out.bmp") + " --sheet " + Quoted(d / "truncated.bmp"),
         "truncated.bmp"},
        {std::string("'") + ROKKADU_SIM + "' " + Quoted(d / "truncated.map") + " R", "result 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        const ToolRun run = RunTool(c.Command, d);
        EXPECT_NE(run.Status, 0);
        EXPECT_NE(run.Status, 124);
        EXPECT_NE(run.Errors.find(c.Says), std::string::npos) << run.Errors;
    }
}

// The tools write their outputs whole or not at all: on a full disk the old
// level file and table stay as they were, with no temporary file beside them.
TEST_F(OddFiles, AFullDiskLeavesTheOldOutputs) {
    const fs::path disk = Dir.Path / "disk";
    fs::create_directory(disk);
    if (::geteuid() != 0 || ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    std::string error;
    const std::string oldTable = "<!-- level table: made by rokkadu-levels --table -->\n"
                                 "<!-- end of level table -->\n";
    ASSERT_TRUE(rk::WriteWholeFile((disk / "README.md").string(), oldTable, error));
    ASSERT_TRUE(rk::WriteWholeFile((disk / "LEVEL01.MAP").string(), "old", error));
    // Fill the disk to its last byte.
    const int filler = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(filler, 0);
    const char block[512] = {};
    while (::write(filler, block, sizeof block) > 0) {
    }
    ::close(filler);

    const std::string levels = std::string("'") + ROKKADU_LEVELS + "' ";
    const ToolRun table = RunTool(levels + "--table " + Quoted(disk / "README.md") + " " +
                                      Quoted(Dir.Path / "LEVEL01.txt"),
                                  Dir.Path);
    EXPECT_EQ(table.Status, 1);
    EXPECT_NE(table.Errors.find("no space left"), std::string::npos) << table.Errors;
    const ToolRun level = RunTool(
        levels + Quoted(Dir.Path / "LEVEL01.txt") + " " + Quoted(disk / "LEVEL01.MAP"), Dir.Path);
    EXPECT_EQ(level.Status, 1);
    EXPECT_EQ(rk::ReadWholeFile((disk / "README.md").string()), oldTable);
    EXPECT_EQ(rk::ReadWholeFile((disk / "LEVEL01.MAP").string()), "old");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(disk))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"LEVEL01.MAP", "README.md", "filler"}));
    EXPECT_EQ(::umount(disk.c_str()), 0);
}

} // namespace
