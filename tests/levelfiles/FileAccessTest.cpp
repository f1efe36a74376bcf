// Tests of the reading rule and the whole-or-nothing writer.
#include "FileAccess.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rk {
namespace {

namespace fs = std::filesystem;
using test::OpenDescriptors;
using test::ScratchDir;

std::string Slurp(const fs::path& p) {
    std::string out;
    EXPECT_TRUE(ReadRegularFile(p.string(), FileKind::ByteStream, out));
    return out;
}

// The names in a folder, to see that no temporary file stayed behind.
std::vector<std::string> Names(const fs::path& dir) {
    // Sorted because directory_iterator yields names in no set order, and the expected lists below
    // are written in sorted order.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The 70000-byte file is above the 65536-byte bound that the next test shows LevelFile refusing,
// yet LevelSource reads it whole through a symbolic link. The empty file must also replace the
// "stale" text with an empty string.
TEST(ReadRegularFile, ReadsWholeFilesOfEveryKind) {
    ScratchDir dir;
    std::vector<std::uint8_t> big(70000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);
    const std::string path = dir.Write("big", big);
    const std::string empty = dir.Write("empty", {});
    fs::create_symlink(path, dir.Path / "link");
    std::string out;
    ASSERT_TRUE(ReadRegularFile((dir.Path / "link").string(), FileKind::LevelSource, out));
    EXPECT_EQ(out, std::string(big.begin(), big.end()));
    out = "stale";
    ASSERT_TRUE(ReadRegularFile(empty, FileKind::LevelFile, out));
    EXPECT_EQ(out, "");
}

// Every odd file is refused at once, with nothing left open.
TEST(ReadRegularFile, RefusesOddFilesQuickly) {
    ScratchDir dir;
    const fs::path fifo = dir.Path / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Two links that point at each other, so resolving either never ends and must come back as
    // LinkLoop rather than hang.
    fs::create_symlink(dir.Path / "loop-b", dir.Path / "loop-a");
    fs::create_symlink(dir.Path / "loop-a", dir.Path / "loop-b");
    // A link to a device: following it reaches something endless that is not a regular file.
    fs::create_symlink("/dev/zero", dir.Path / "zero-link");
    const fs::path sparse = dir.Path / "sparse";
    dir.Write("sparse", {});
    // Growing the empty file to 1 GiB leaves it sparse, so it costs no disk space. Every kind is
    // expected to refuse it as TooLarge, which needs only its size and none of its bytes.
    fs::resize_file(sparse, std::uintmax_t{1} << 30);
    // 65537 and 65536 bytes sit one each side of the LevelFile bound: the first is TooLarge, the
    // second reads with no fault.
    const std::string justOver = dir.Write("just-over", std::vector<std::uint8_t>(65537, 1));
    const std::string atBound = dir.Write("at-bound", std::vector<std::uint8_t>(65536, 1));

    struct Case {
        std::string Path;
        FileKind Kind;
        FileFault Fault;
    };
    const Case cases[] = {
        {fifo.string(), FileKind::LevelFile, FileFault::NotRegular},
        {fifo.string(), FileKind::ByteStream, FileFault::NotRegular},
        {dir.Path.string(), FileKind::Bitmap, FileFault::NotRegular},
        {"/dev/zero", FileKind::LevelSource, FileFault::NotRegular},
        {(dir.Path / "zero-link").string(), FileKind::ProfileList, FileFault::NotRegular},
        {(dir.Path / "loop-a").string(), FileKind::LevelFile, FileFault::LinkLoop},
        {(dir.Path / "missing").string(), FileKind::Bitmap, FileFault::Missing},
        {(dir.Path / "missing" / "x").string(), FileKind::Bitmap, FileFault::Missing},
        {sparse.string(), FileKind::LevelFile, FileFault::TooLarge},
        {sparse.string(), FileKind::LevelSource, FileFault::TooLarge},
        {sparse.string(), FileKind::Bitmap, FileFault::TooLarge},
        {sparse.string(), FileKind::ProfileList, FileFault::TooLarge},
        {justOver, FileKind::LevelFile, FileFault::TooLarge},
        {atBound, FileKind::LevelFile, FileFault::None},
    };
    // Counted after every file is made, so any descriptor left open by a refused read or open
    // shows as a difference at the end.
    const int before = OpenDescriptors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        std::string out = "stale";
        // Each case goes through both entry points. A refused read must also empty the "stale"
        // output.
        const FileStatus status = ReadRegularFile(c.Path, c.Kind, out);
        EXPECT_EQ(status.Fault, c.Fault);
        if (c.Fault != FileFault::None) {
            EXPECT_EQ(out, "");
        }
        // Starts at 0 rather than -1, so a refusal that never writes fd is caught by the check
        // that it became -1.
        int fd = 0;
        EXPECT_EQ(OpenRegularFile(c.Path.c_str(), c.Kind, fd).Fault, c.Fault);
        if (fd >= 0) ::close(fd);
        if (c.Fault != FileFault::None) {
            EXPECT_EQ(fd, -1);
        }
    }
    EXPECT_EQ(OpenDescriptors(), before);
    // The description of a fault begins with the given path, followed by a readable reason.
    EXPECT_NE(DescribeFileStatus("x", {FileFault::NotRegular, 0}).find("x: not a regular file"),
              std::string::npos);
}

TEST(WriteFileAtomically, ReplacesWholeAndKeepsTheMode) {
    ScratchDir dir;
    const fs::path target = dir.Path / "LEVEL01.MAP";
    // The existing file is given mode 0640, and the rewrite must carry that mode over to the file
    // that replaces it.
    dir.Write("LEVEL01.MAP", {1, 2, 3});
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(target.string(), "new"));
    EXPECT_EQ(Slurp(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));

    // A new file gets 0644 less the umask.
    const mode_t old = ::umask(027);
    ASSERT_TRUE(WriteFileAtomically((dir.Path / "fresh").string(), ""));
    ::umask(old);
    EXPECT_EQ(fs::status(dir.Path / "fresh").permissions(), fs::perms(0640));
    EXPECT_EQ(Slurp(dir.Path / "fresh"), "");
    // Only the two real files remain, so no temporary file from either write stayed behind.
    EXPECT_EQ(Names(dir.Path), (std::vector<std::string>{"LEVEL01.MAP", "fresh"}));
}

TEST(WriteFileAtomically, ReplacesALinkAndLeavesItsTarget) {
    ScratchDir dir;
    dir.Write("theirs", {'a'});
    ASSERT_EQ(::chmod((dir.Path / "theirs").c_str(), 0600), 0);
    fs::create_symlink(dir.Path / "theirs", dir.Path / "mine");
    // Writing through the link replaces the link itself with a regular file. That file takes the
    // target's mode 0600, and the target keeps its old contents.
    ASSERT_TRUE(WriteFileAtomically((dir.Path / "mine").string(), "b"));
    EXPECT_FALSE(fs::is_symlink(dir.Path / "mine"));
    EXPECT_EQ(fs::status(dir.Path / "mine").permissions(), fs::perms(0600));
    EXPECT_EQ(Slurp(dir.Path / "theirs"), "a");
    EXPECT_EQ(Slurp(dir.Path / "mine"), "b");
}

TEST(WriteFileAtomically, RefusesWhatItMustNotReplace) {
    ScratchDir dir;
    dir.Write("locked", {'o', 'l', 'd'});
    // A read-only file must be refused as Denied, and its old contents must survive.
    ASSERT_EQ(::chmod((dir.Path / "locked").c_str(), 0444), 0);
    fs::create_directory(dir.Path / "folder");
    fs::create_symlink(dir.Path / "loop-b", dir.Path / "loop-a");
    fs::create_symlink(dir.Path / "loop-a", dir.Path / "loop-b");
    struct Case {
        fs::path Path;
        FileFault Fault;
    };
    const Case cases[] = {
        {dir.Path / "locked", FileFault::Denied},
        {dir.Path / "folder", FileFault::NotRegular},
        {dir.Path / "loop-a", FileFault::LinkLoop},
        {dir.Path / "no-folder" / "x", FileFault::WriteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(WriteFileAtomically(c.Path.string(), "new").Fault, c.Fault);
    }
    EXPECT_EQ(Slurp(dir.Path / "locked"), "old");
    // After all four refusals the folder holds exactly what it held before, with no temporary
    // file.
    EXPECT_EQ(Names(dir.Path), (std::vector<std::string>{"folder", "locked", "loop-a", "loop-b"}));
}

// A write that fails half-way leaves the old file and no temporary file.
void ExpectFailedSaveLeavesOldFile(const fs::path& folder, FileFault fault) {
    const fs::path target = folder / "RKPLAYER.LST";
    // A small save first, so there is an old file for the failed save to preserve.
    ASSERT_TRUE(WriteFileAtomically(target.string(), "Anna (level 07)\n"));
    // 1 MiB, far above both the 64k tmpfs and the 64 KiB file size limit used by the two callers,
    // so the write fails part of the way through.
    const std::string huge(1 << 20, 'x');
    const FileStatus status = WriteFileAtomically(target.string(), huge);
    EXPECT_EQ(status.Fault, fault);
    EXPECT_EQ(Slurp(target), "Anna (level 07)\n");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"RKPLAYER.LST"});
}

TEST(WriteFileAtomically, FullFileSystemLeavesTheOldFile) {
    ScratchDir dir;
    const fs::path mountPoint = dir.Path / "small";
    fs::create_directory(mountPoint);
    // Mounting needs the superuser, and the mount itself may also fail, so both cases skip the
    // test.
    if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here; the injected failure stands in";
    ExpectFailedSaveLeavesOldFile(mountPoint, FileFault::NoSpace);
    // Unmounted before ScratchDir's destructor removes the folder that holds the mount point.
    EXPECT_EQ(::umount(mountPoint.c_str()), 0);
}

// Where no file system can be mounted, a file size limit makes the write fail
// the same way, half-way through.
TEST(WriteFileAtomically, FailingWriteLeavesTheOldFile) {
    ScratchDir dir;
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, a write past the size limit returns an error instead of ending the
    // process.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectFailedSaveLeavesOldFile(dir.Path, FileFault::WriteFailed);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
}

TEST(RemoveStaleTemporaries, RemovesOnlyTheTargetsOwnLeftovers) {
    ScratchDir dir;
    // Of these names, only "a1B2c3" and "zzzzzz" are a dot plus six letters or digits after
    // exactly this target's name. "backup1" and "ab" have the wrong length, "ab-c_d" has other
    // characters, and the last two belong to other targets.
    for (const char* name :
         {"LEVEL01.MAP", "LEVEL01.MAP.a1B2c3", "LEVEL01.MAP.zzzzzz", "LEVEL01.MAP.backup1",
          "LEVEL01.MAP.ab", "LEVEL01.MAP.ab-c_d", "LEVEL02.MAP.a1B2c3", "XLEVEL01.MAP.a1B2c3"})
        dir.Write(name, {'x'});
    // The folder and the link below also have six-letter suffixes, yet both are kept, so only
    // regular files count as leftovers.
    fs::create_directory(dir.Path / "LEVEL01.MAP.folder");
    fs::create_symlink(dir.Path / "LEVEL01.MAP", dir.Path / "LEVEL01.MAP.link00");
    // The result is the number of files removed: the two six-character suffixes.
    EXPECT_EQ(RemoveStaleTemporaries((dir.Path / "LEVEL01.MAP").string()), 2);
    EXPECT_EQ(
        Names(dir.Path),
        (std::vector<std::string>{"LEVEL01.MAP", "LEVEL01.MAP.ab", "LEVEL01.MAP.ab-c_d",
                                  "LEVEL01.MAP.backup1", "LEVEL01.MAP.folder", "LEVEL01.MAP.link00",
                                  "LEVEL02.MAP.a1B2c3", "XLEVEL01.MAP.a1B2c3"}));
    // A target whose folder does not exist removes nothing and returns 0.
    EXPECT_EQ(RemoveStaleTemporaries((dir.Path / "none" / "x").string()), 0);
}

} // namespace
} // namespace rk
