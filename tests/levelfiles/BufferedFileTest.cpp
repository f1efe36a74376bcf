// The buffered byte reader: bytes in order, the end flag, and block boundaries.
#include "LevelFiles.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sys/stat.h>
#include <vector>

namespace rk::test {
namespace {

std::vector<std::uint8_t> Pattern(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    // A period that does not divide the buffer size, so a byte handed out
    // from the wrong block position shows.
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) % 251);
    return bytes;
}

class BufferedFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetBufferedFiles(); }
    void TearDown() override { CloseBuffered(); }
    ScratchDir Dir;
};

// Every size around one and two buffers: each byte comes back in order, and
// the end flag turns true right after the last one, never earlier.
class ReadAllBytes : public BufferedFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReadAllBytes, HandsOutEachByteAndSetsTheEndFlagAfterTheLast) {
    const int n = GetParam();
    const auto bytes = Pattern(static_cast<std::size_t>(n));
    ASSERT_TRUE(OpenBuffered(Dir.Write("f.bin", bytes).c_str()));
    EXPECT_EQ(AtEndOfFile(), n == 0);
    for (int i = 0; i < n; ++i) {
        ASSERT_FALSE(AtEndOfFile()) << "end flag set before byte " << i;
        const std::uint8_t b = ReadBufferedByte();
        ASSERT_EQ(b, bytes[static_cast<std::size_t>(i)]) << "byte " << i;
    }
    EXPECT_TRUE(AtEndOfFile());
    // A read past the end means nothing but leaves the flag set.
    ReadBufferedByte();
    EXPECT_TRUE(AtEndOfFile());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadAllBytes,
                         ::testing::Values(0, 1, 2, 1202, 8191, 8192, 8193, 16383, 16384, 16385));

TEST_F(BufferedFileTest, TheLastByteOfAnEightKilobyteAndOneFileComesFromASecondBlock) {
    auto bytes = Pattern(8193);
    bytes[8192] = 0xEE;
    bytes[0] = 0x11;
    ASSERT_TRUE(OpenBuffered(Dir.Write("f.bin", bytes).c_str()));
    EXPECT_EQ(ReadBufferedByte(), 0x11);
    for (int i = 1; i < 8192; ++i)
        ReadBufferedByte();
    ASSERT_FALSE(AtEndOfFile());
    EXPECT_EQ(ReadBufferedByte(), 0xEE);
    EXPECT_TRUE(AtEndOfFile());
}

TEST_F(BufferedFileTest, AMissingFileDoesNotOpenAndLeavesTheReaderClosed) {
    const int before = OpenDescriptors();
    EXPECT_FALSE(OpenBuffered((Dir.Path / "no-such-file").c_str()));
    EXPECT_EQ(OpenDescriptors(), before);
    CloseBuffered(); // nothing open: nothing to do
    CloseBuffered();
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(BufferedFileTest, OpeningAgainClosesTheFirstFileAndStartsTheSecondFromItsBeginning) {
    const auto a = Dir.Write("a.bin", {1, 2, 3});
    const auto b = Dir.Write("b.bin", {9, 8});
    const int before = OpenDescriptors();
    ASSERT_TRUE(OpenBuffered(a.c_str()));
    EXPECT_EQ(ReadBufferedByte(), 1);
    ASSERT_TRUE(OpenBuffered(b.c_str()));
    EXPECT_EQ(OpenDescriptors(), before + 1);
    EXPECT_EQ(ReadBufferedByte(), 9);
    EXPECT_EQ(ReadBufferedByte(), 8);
    EXPECT_TRUE(AtEndOfFile());
    CloseBuffered();
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(BufferedFileTest, AFailedOpenStillClosesWhatWasOpen) {
    const auto a = Dir.Write("a.bin", {1, 2, 3});
    const int before = OpenDescriptors();
    ASSERT_TRUE(OpenBuffered(a.c_str()));
    EXPECT_FALSE(OpenBuffered((Dir.Path / "missing").c_str()));
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(BufferedFileTest, ADirectoryOrFifoDoesNotOpenAndClosesWhatWasOpen) {
    const auto a = Dir.Write("a.bin", {4, 5});
    const auto fifo = Dir.Path / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int before = OpenDescriptors();
    for (const auto& odd : {Dir.Path, fifo}) {
        SCOPED_TRACE(odd);
        ASSERT_TRUE(OpenBuffered(a.c_str()));
        EXPECT_FALSE(OpenBuffered(odd.c_str()));
        EXPECT_EQ(OpenDescriptors(), before);
    }
    ASSERT_TRUE(OpenBuffered(a.c_str()));
    EXPECT_EQ(ReadBufferedByte(), 4);
    EXPECT_EQ(ReadBufferedByte(), 5);
    EXPECT_TRUE(AtEndOfFile());
}

} // namespace
} // namespace rk::test
