// Frame dumps as rokkadu-sim writes them: intro and play frame files of a real level start.
#include "Scene.h"

#include "Bmp.h"
#include "CaveText.h"
#include "FrameDump.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace rk::test {
namespace {

namespace fs = std::filesystem;

struct FrameDumpTest : testing::Test {
    fs::path Dir;
    std::unique_ptr<Scene> S = std::make_unique<Scene>();
    std::unique_ptr<FrameDump> Dump = std::make_unique<FrameDump>();

    void SetUp() override {
        Dir = fs::temp_directory_path() /
              ("rk-framedump-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        ASSERT_TRUE(WriteScreenBitmap((Dir / "sheet.bmp").string(), S->Sheet));
    }
    void TearDown() override { fs::remove_all(Dir); }

    // Reads back a written frame as a screen bitmap.
    std::unique_ptr<Bitmap> Frame(const std::string& name) {
        auto b = std::make_unique<Bitmap>();
        std::string error;
        EXPECT_TRUE(LoadScreenBitmap((Dir / "frames" / name).string(), *b, error)) << error;
        return b;
    }
};

TEST_F(FrameDumpTest, WritesTheIntroAndFourFramesPerStep) {
    std::string error;
    ASSERT_TRUE(ParseCave("#######\n"
                          "#P_O_.#\n"
                          "#.._..#\n"
                          "#######\n",
                          S->Map, error))
        << error;
    ASSERT_EQ(StartLevel(S->World, S->Map, 0), StepResult::Done);
    ASSERT_TRUE(
        BeginFrameDump(*Dump, (Dir / "frames").string(), (Dir / "sheet.bmp").string(), "", error))
        << error;
    ASSERT_TRUE(DumpIntro(*Dump, S->Map, S->World, error)) << error;
    ASSERT_TRUE(DumpPlayFrames(*Dump, 0, S->Map, S->World, error)) << error;
    ASSERT_EQ(Step(S->World, S->Map, {CommandRight, false}), StepResult::Done);
    ASSERT_TRUE(DumpPlayFrames(*Dump, 1, S->Map, S->World, error)) << error;

    int files = 0;
    for (const auto& entry : fs::directory_iterator(Dir / "frames")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 15 + 2 * 4);
    for (const char* name : {"intro-00.bmp", "intro-14.bmp", "play-0000-1.bmp", "play-0000-4.bmp",
                             "play-0001-1.bmp", "play-0001-4.bmp"})
        EXPECT_TRUE(fs::exists(Dir / "frames" / name)) << name;

    // The first intro frame brings in one cell per row over the black screen
    // of a dump without a title picture; the last shows the cave at rest.
    auto first = Frame("intro-00.bmp");
    EXPECT_TRUE(Shows(*first, 0, 0, S->Sheet, 72, 24));    // row 1 from the left
    EXPECT_TRUE(Shows(*first, 336, 24, S->Sheet, 72, 24)); // row 2 from the right: past the cave
    EXPECT_TRUE(Filled(*first, 24, 0, 312, 24, Black));
    auto last = Frame("intro-14.bmp");
    EXPECT_TRUE(Shows(*last, 24, 24, S->Sheet, 72, 120)); // the player, standing
    EXPECT_TRUE(Shows(*last, 72, 24, S->Sheet, 0, 72));   // the boulder, at rest

    // The level start sets the boulder falling; after one step it rests a
    // row lower and the player walks right.
    auto falling = Frame("play-0000-2.bmp");
    EXPECT_TRUE(Shows(*falling, 72, 24 + 12, S->Sheet, 0, 72));
    auto walking = Frame("play-0001-2.bmp");
    EXPECT_TRUE(Shows(*walking, 24 + 12, 24, S->Sheet, 24, 144));
    EXPECT_TRUE(Shows(*walking, 72, 48, S->Sheet, 0, 72));
}

TEST_F(FrameDumpTest, IntroStartsFromTheTitlePicture) {
    auto title = std::make_unique<Bitmap>();
    FillTitle(*title);
    ASSERT_TRUE(WriteScreenBitmap((Dir / "title.bmp").string(), *title));
    std::string error;
    S->Fill(40, 30, Dirt);
    S->Set(20, 15, Player);
    ASSERT_TRUE(BeginFrameDump(*Dump, (Dir / "frames").string(), (Dir / "sheet.bmp").string(),
                               (Dir / "title.bmp").string(), error))
        << error;
    ASSERT_TRUE(DumpIntro(*Dump, S->Map, S->World, error)) << error;
    auto first = Frame("intro-00.bmp");
    // Cave row 11 is odd: the title slides right by one cell.
    EXPECT_TRUE(Shows(*first, 24, 0, *title, 0, 0, 336, 24));
}

TEST_F(FrameDumpTest, ReportsFilesItCannotReadOrWrite) {
    std::string error;
    EXPECT_FALSE(BeginFrameDump(*Dump, (Dir / "frames").string(), (Dir / "missing.bmp").string(),
                                "", error));
    EXPECT_FALSE(error.empty());

    error.clear();
    EXPECT_FALSE(BeginFrameDump(*Dump, (Dir / "frames").string(), (Dir / "sheet.bmp").string(),
                                (Dir / "missing.bmp").string(), error));
    EXPECT_FALSE(error.empty());

    // A plain file where the folder should be.
    std::ofstream((Dir / "taken").string()) << "x";
    error.clear();
    EXPECT_FALSE(
        BeginFrameDump(*Dump, (Dir / "taken").string(), (Dir / "sheet.bmp").string(), "", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace rk::test
