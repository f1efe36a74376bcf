// Tests of the help page as the build assembles it next to the game.
#include "HelpPage.h"
#include "Artwork.h"
#include "LevelSource.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the whole file through the project's reader; the page tests take an empty result to mean
// the build did not assemble the page.
std::string ReadText(const fs::path& path) {
    return rk::ReadWholeFile(path.string());
}

// Each search resumes one byte past the previous hit, so overlapping matches count too: "aaa"
// holds "aa" twice.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// True when every lead byte is followed by its continuation bytes: what a page
// saved in another encoding breaks.
bool IsUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // Sorts the lead byte by its top bits. Below 0x80 is a single byte; 110xxxxx is followed
        // by one continuation byte, 1110xxxx by two and 11110xxx by three. Any other byte, a stray
        // continuation byte 10xxxxxx among them, gets -1 and is refused. Example: 0xC3 >> 5 is 6,
        // so one continuation byte must follow.
        const int more = c < 0x80         ? 0
                         : (c >> 5) == 6  ? 1
                         : (c >> 4) == 14 ? 2
                         : (c >> 3) == 30 ? 3
                                          : -1;
        // Also refuses a sequence whose continuation bytes would run past the end. For a single
        // byte, more is 0 and the loop bound already keeps i in range.
        if (more < 0 || i + more >= s.size()) return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += more + 1;
    }
    return true;
}

TEST(HelpPage, IsSelfContainedCzechUtf8WithEveryPictureFilledIn) {
    const std::string source = ReadText(fs::path(ROKKADU_SOURCE_DIR) / "data/doc/ROKA.HTML");
    // The assembled page in the build tree is checked against its template in the source tree.
    const std::string page = ReadText(fs::path(ROKKADU_BINARY_DIR) / "DOC/ROKA.HTML");
    ASSERT_FALSE(page.empty()) << "the build did not assemble DOC/ROKA.HTML";
    EXPECT_TRUE(IsUtf8(page));
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("lang=\"cs\""), std::string::npos);
    // Czech with its diacritics, not stripped to plain letters.
    for (const char* word :
         {"Cíl hry", "Ovládání", "Hrát", "drahokamy", "příšera", "<kbd>F11</kbd>"})
        EXPECT_NE(page.find(word), std::string::npos) << word;
    // The keys of the game, the sound's switch among them.
    for (const char* key : {"<kbd>Esc</kbd>", "<kbd>P</kbd>", "<kbd>M</kbd>"})
        EXPECT_NE(page.find(key), std::string::npos) << key;
    // No image placeholder is left on the page. The next check requires one inline base64 BMP for
    // each placeholder in the template, one for one.
    EXPECT_EQ(Count(page, "{{image:"), 0);
    EXPECT_EQ(Count(page, "src=\"data:image/bmp;base64,"), Count(source, "{{image:"));
    // Nothing is fetched from elsewhere: the page works as a single file.
    EXPECT_EQ(Count(page, "src=\"http"), 0);
    // No stylesheet or other linked resource may be on the page.
    EXPECT_EQ(Count(page, "<link"), 0);
    // Every picture the page may name is on the page, so each kind of cell is shown.
    for (const auto& image : rk::art::HelpImages())
        EXPECT_NE(source.find("{{image:" + image.Name + "}}"), std::string::npos) << image.Name;
}

// The level sources in the data folder, LEVEL*.txt, in order of their names.
std::vector<fs::path> LevelSources() {
    // Directory iteration has no set order, so the paths are sorted. Name order matches level
    // order only because the numbers are zero-padded to two digits, which the test below requires.
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(fs::path(ROKKADU_SOURCE_DIR) / "data/levels")) {
        const std::string name = entry.path().filename().string();
        // rfind at position 0 is a prefix test: it finds "LEVEL" only at the start of the name.
        if (name.rfind("LEVEL", 0) == 0 && entry.path().extension() == ".txt")
            sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

TEST(HelpPage, ListsEveryLevelSourceByItsTitleInOrder) {
    const std::string source = ReadText(fs::path(ROKKADU_SOURCE_DIR) / "data/doc/ROKA.HTML");
    const std::string page = ReadText(fs::path(ROKKADU_BINARY_DIR) / "DOC/ROKA.HTML");
    ASSERT_FALSE(page.empty()) << "the build did not assemble DOC/ROKA.HTML";
    // The list is written by the build, never by hand.
    EXPECT_EQ(Count(source, "{{levels}}"), 1);
    // The template may hold no hand-written rows. The page may hold no "{{level" text, which
    // covers both {{levels}} and {{level-count}}.
    EXPECT_EQ(Count(source, "<tr class=\"level\">"), 0);
    EXPECT_EQ(Count(page, "{{level"), 0);

    const std::vector<fs::path> sources = LevelSources();
    ASSERT_FALSE(sources.empty());
    // Each row is searched for from the position of the previous row, so the rows must appear in
    // source order. After a miss, `last` stays where it was, so the later rows are still checked.
    std::size_t last = 0;
    int number = 0;
    for (const fs::path& path : sources) {
        ++number;
        SCOPED_TRACE(path.filename().string());
        // Sources are numbered from 01 without gaps, so the n-th is level n.
        const std::string name = path.filename().string();
        EXPECT_EQ(name,
                  "LEVEL" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".txt");
        rk::LevelSource level;
        std::string error;
        ASSERT_TRUE(rk::ParseLevelSource(ReadText(path), level, error)) << error;
        EXPECT_FALSE(level.Title.empty());
        const std::string row = "<tr class=\"level\"><td>" + std::to_string(number) + "</td><td>" +
                                level.Title + "</td></tr>";
        const std::size_t at = page.find(row, last);
        EXPECT_NE(at, std::string::npos) << row << " is not listed in order";
        if (at != std::string::npos) last = at;
    }
    EXPECT_EQ(Count(page, "<tr class=\"level\">"), int(sources.size()));
    // The page must also state the level count in its Czech sentence.
    EXPECT_NE(page.find("Hra má " + std::to_string(sources.size()) + " úrovní."),
              std::string::npos);
}

TEST(HelpPage, LevelListIsOrderedByNumberEscapedAndRefusesStrangeSources) {
    // The folder sits in the build tree. It is removed only when the test runs to its end.
    const fs::path dir = fs::path(ROKKADU_BINARY_DIR) / "help-page-test";
    fs::create_directories(dir);
    auto write = [&dir](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string cave = "cave:\n####\n#PE#\n#*.#\n####\nsolution:\nD\n";
    // Level 2 is written and passed before level 1, so output that lists První first shows the
    // order comes from the file number, not from the argument order. The & and <> in the title
    // check the HTML escaping.
    const std::string second = write("LEVEL02.txt", "title: Dvě & <tři>\n" + cave);
    const std::string first = write("LEVEL01.txt", "title: První\n" + cave);

    std::vector<rk::art::ListedLevel> levels;
    std::string error;
    ASSERT_TRUE(rk::art::ReadLevelTitles({second, first}, levels, error)) << error;
    // {{level-count}} becomes the number of levels. {{levels}} becomes one table row per level,
    // each row ending in a newline.
    std::string page = "<p>{{level-count}}</p>\n{{levels}}\n";
    rk::art::FillLevelList(page, levels);
    EXPECT_EQ(page, "<p>2</p>\n"
                    "<tr class=\"level\"><td>1</td><td>První</td></tr>\n"
                    "<tr class=\"level\"><td>2</td><td>Dvě &amp; &lt;tři&gt;</td></tr>\n");

    struct Bad {
        const char* Why;
        std::string Path;
    };
    // Each bad file is listed after a good one. The error must name the bad file's name. The
    // "missing" path is never written, and LEVEL3.txt has only one digit.
    const Bad bad[] = {
        {"not named LEVELnn.txt", write("LEVEL3.txt", "title: Tři\n" + cave)},
        {"missing", (dir / "LEVEL09.txt").string()},
        {"no cave", write("LEVEL04.txt", "title: Čtyři\nsolution:\nD\n")},
    };
    for (const Bad& b : bad) {
        error.clear();
        EXPECT_FALSE(rk::art::ReadLevelTitles({first, b.Path}, levels, error)) << b.Why;
        EXPECT_NE(error.find(fs::path(b.Path).filename().string()), std::string::npos)
            << b.Why << ": " << error;
    }
    fs::remove_all(dir);
}

} // namespace
