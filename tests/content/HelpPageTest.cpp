// Tests of the help page as the build assembles it next to the game.
#include "Artwork.h"
#include "LevelSource.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    return rk::ReadWholeFile(path.string());
}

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
        const int more = c < 0x80         ? 0
                         : (c >> 5) == 6  ? 1
                         : (c >> 4) == 14 ? 2
                         : (c >> 3) == 30 ? 3
                                          : -1;
        if (more < 0 || i + more >= s.size()) return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += more + 1;
    }
    return true;
}

TEST(HelpPage, IsSelfContainedCzechUtf8WithEveryPictureFilledIn) {
    const std::string source = ReadText(fs::path(ROKKADU_SOURCE_DIR) / "data/doc/ROKA.HTML");
    const std::string page = ReadText(fs::path(ROKKADU_BINARY_DIR) / "DOC/ROKA.HTML");
    ASSERT_FALSE(page.empty()) << "the build did not assemble DOC/ROKA.HTML";
    EXPECT_TRUE(IsUtf8(page));
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("lang=\"cs\""), std::string::npos);
    // Czech with its diacritics, not stripped to plain letters.
    for (const char* word : {"Cíl hry", "Ovládání", "Hrát", "drahokamy", "příšera"})
        EXPECT_NE(page.find(word), std::string::npos) << word;
    EXPECT_EQ(Count(page, "{{image:"), 0);
    EXPECT_EQ(Count(page, "src=\"data:image/bmp;base64,"), Count(source, "{{image:"));
    // Nothing is fetched from elsewhere: the page works as a single file.
    EXPECT_EQ(Count(page, "src=\"http"), 0);
    EXPECT_EQ(Count(page, "<link"), 0);
    // Every picture the page may name is on the page, so each kind of cell is shown.
    for (const auto& image : rk::art::HelpImages())
        EXPECT_NE(source.find("{{image:" + image.Name + "}}"), std::string::npos) << image.Name;
}

TEST(HelpPage, ListsEveryLevelByItsNameInOrder) {
    const std::string page = ReadText(fs::path(ROKKADU_SOURCE_DIR) / "data/doc/ROKA.HTML");
    std::size_t last = 0;
    for (int n = 1; n <= 99; ++n) {
        const fs::path source =
            fs::path(ROKKADU_SOURCE_DIR) / "data/levels" /
            ("LEVEL" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".txt");
        if (!fs::exists(source)) break;
        rk::LevelSource level;
        std::string error;
        ASSERT_TRUE(rk::ParseLevelSource(ReadText(source), level, error)) << error;
        const std::string cell = "<td>" + level.Title + "</td>";
        const std::size_t at = page.find(cell, last);
        EXPECT_NE(at, std::string::npos)
            << "level " << n << " (" << level.Title << ") is not listed in order";
        if (at != std::string::npos) last = at;
    }
}

} // namespace
