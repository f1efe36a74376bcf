// Level sources: splitting them into sections and checking their caves.
#include "LevelSource.h"

#include "CaveText.h"
#include "Solver.h"

namespace rk {

namespace {

// A section header is a lower-case word followed by a colon: cave lines never
// hold lower-case letters or colons.
bool IsHeader(std::string_view line, std::string& name, std::string& rest) {
    // The name runs from the line's start to its first colon and must be at least one letter a to
    // z: "cave:" passes, while "moving-start:" fails for its hyphen and "Title:" fails for its
    // capital.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    for (char c : line.substr(0, colon))
        if (c < 'a' || c > 'z') return false;
    name = std::string(line.substr(0, colon));
    // What follows the colon is trimmed. Only title: may keep it, because ParseLevelSource rejects
    // text after cave: and solution:.
    rest = std::string(TrimLine(line.substr(colon + 1)));
    return true;
}

// Reads a marker comment into its field; other comments are passed over.
bool ReadMarker(std::string_view comment, LevelSource& out, int lineNo, std::string& error) {
    // Each marker maps its name to the LevelSource field that takes its text, through a pointer to
    // member.
    struct Marker {
        const char* Name;
        std::string LevelSource::*Field;
    };
    static const Marker markers[] = {
        {"idea", &LevelSource::Idea},          {"moving-start", &LevelSource::MovingStart},
        {"hand-made", &LevelSource::HandMade}, {"needs", &LevelSource::Needs},
        {"unmoved", &LevelSource::Unmoved},    {"gems-left", &LevelSource::GemsLeft}};
    for (const Marker& m : markers) {
        const std::string_view name = m.Name;
        // A marker must be its name followed directly by a colon: "idea: x" matches, while "idea
        // x" and "ideas: x" are passed over as plain comments.
        if (comment.substr(0, name.size()) != name || comment.size() <= name.size() ||
            comment[name.size()] != ':')
            continue;
        const std::string_view text = TrimLine(comment.substr(name.size() + 1));
        // A field that is already filled means the marker was given twice; an empty text is
        // refused as well.
        if (text.empty() || !(out.*m.Field).empty()) {
            error = "line " + std::to_string(lineNo) + ": " + m.Name +
                    (text.empty() ? ": without text" : ": given twice");
            return false;
        }
        out.*m.Field = std::string(text);
        MechanicSet needs = 0;
        // Only the needs marker is checked beyond having text: its list must parse as mechanics,
        // and the parsed set serves only that check.
        if (m.Field == &LevelSource::Needs && !ParseMechanics(text, needs, error)) {
            error = "line " + std::to_string(lineNo) + ": needs: " + error;
            return false;
        }
    }
    return true;
}

// Decodes one UTF-8 character at `pos` and moves past it; 0 for a malformed
// or overlong one.
char32_t NextCodePoint(const std::string& s, std::size_t& pos) {
    const auto b = static_cast<unsigned char>(s[pos]);
    // The lead byte gives the count of continuation bytes: 0 for ASCII, 1 for 110xxxxx, 2 for
    // 1110xxxx. Any other lead, four-byte ones included, yields 0.
    const int extra = b < 0x80 ? 0 : (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : -1;
    // A sequence that would run past the end of the string yields 0; for a one-byte character this
    // bound is never reached.
    if (extra < 0 || pos + extra >= s.size() + (extra == 0 ? 1 : 0)) return 0;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1f) : (b & 0x0f);
    for (int k = 1; k <= extra; ++k) {
        const auto t = static_cast<unsigned char>(s[pos + k]);
        if ((t & 0xc0) != 0x80) return 0;
        c = (c << 6) | (t & 0x3f);
    }
    // Overlong forms are refused: two bytes must encode at least 0x80 and three bytes at least
    // 0x800.
    if ((extra == 1 && c < 0x80) || (extra == 2 && c < 0x800)) return 0;
    pos += extra + 1;
    return c;
}

// The lower-case Czech letters with diacritics, and their capitals in the
// same order.
constexpr std::u32string_view CzechLower = U"áčďéěíňóřšťúůýž";
constexpr std::u32string_view CzechUpper = U"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";

// ASCII letters plus the listed Czech ones; any other accented letter is neither lower nor upper
// case here.
bool IsLower(char32_t c) {
    return (c >= 'a' && c <= 'z') || CzechLower.find(c) != std::u32string_view::npos;
}
bool IsUpper(char32_t c) {
    return (c >= 'A' && c <= 'Z') || CzechUpper.find(c) != std::u32string_view::npos;
}

} // namespace

bool CheckTitle(const std::string& title, std::string& error) {
    std::u32string text;
    // The whole title is decoded before any other check, so a bad byte anywhere is reported first,
    // and the lengths below count characters, not bytes.
    for (std::size_t pos = 0; pos < title.size();) {
        const char32_t c = NextCodePoint(title, pos);
        if (c == 0) {
            error = "the title is not UTF-8";
            return false;
        }
        text += c;
    }
    // "Ďas" counts as 3 characters although it takes 4 bytes.
    if (text.size() < 2 || text.size() > 30) {
        error = "the title is not 2 to 30 characters long";
        return false;
    }
    if (!IsUpper(text.front())) {
        error = "the title does not begin with a capital letter";
        return false;
    }
    // Words written plainly without their diacritics, as a keyboard without
    // Czech letters leaves them.
    static const char* const stripped[] = {
        "prvni",   "druhy",   "treti",  "posledni", "jeskyne",  "jeskyni",  "jeskyn",  "prisera",
        "priseru", "prisery", "priser", "vybuch",   "vybuchy",  "bludiste", "hluboky", "hluboka",
        "velka",   "mala",    "maly",   "tezky",    "tezka",    "zaver",    "dul",     "kamenu",
        "sachta",  "sachty",  "skryta", "skryty",   "tajna",    "tajny",    "stena",   "steny",
        "uzky",    "uzka",    "rychly", "rychla",   "padajici", "kulate",   "kulaty",  "retezova"};
    std::u32string word;
    // The loop runs one past the end with a space, so the last word is checked like the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char32_t c = i < text.size() ? text[i] : U' ';
        const bool letter = IsLower(c) || IsUpper(c);
        if (!letter && c != U' ' &&
            std::u32string_view(U"-,.!?'").find(c) == std::u32string_view::npos) {
            error = "the title holds a character outside the Czech alphabet and light punctuation";
            return false;
        }
        // A real space that is last, or followed by another space, is refused; a leading space has
        // already failed the capital check.
        if (c == U' ' && i < text.size() && (i + 1 == text.size() || text[i + 1] == U' ')) {
            error = "the title holds doubled or stray spaces";
            return false;
        }
        if (letter) {
            word += c;
            continue;
        }
        // Spaces and punctuation end a word, and several in a row leave it empty and skip the
        // checks, so "Malá-velká" is checked as two words.
        if (word.empty()) continue;
        int capitals = 0;
        std::string ascii;
        bool plain = true;
        // Counts the word's capitals and lower-cases it into ASCII. Any character above 127 marks
        // the word as written with diacritics, and such a word skips the stripped list.
        for (char32_t w : word) {
            capitals += IsUpper(w);
            if (w < 128)
                ascii += char(w >= 'A' && w <= 'Z' ? w - 'A' + 'a' : w);
            else
                plain = false;
        }
        // One capital is allowed, so "Prvni" goes on to the list while "DUL" fails here first.
        if (capitals > 1) {
            error = "the title has a word in capitals";
            return false;
        }
        if (plain)
            for (const char* s : stripped)
                if (ascii == s) {
                    error = "the title writes \"" + ascii + "\" without its diacritics";
                    return false;
                }
        word.clear();
    }
    return true;
}

bool ParseLevelSource(std::string_view text, LevelSource& out, std::string& error) {
    // The output is reset first, so markers and sections from an earlier parse never carry over.
    out = LevelSource{};
    std::string section;
    int lineNo = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without a line break is still read; a final break leaves the text empty and
        // ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        const std::string_view line = TrimLine(raw);
        // Comments are recognised before the empty-line check and may stand anywhere, even before
        // the first section.
        if (!line.empty() && line.front() == ';') {
            if (!ReadMarker(TrimLine(line.substr(1)), out, lineNo, error)) return false;
            continue;
        }
        if (line.empty()) continue;
        std::string name, rest;
        if (IsHeader(line, name, rest)) {
            if (name != "title" && name != "cave" && name != "solution") {
                error = "line " + std::to_string(lineNo) + ": unknown section " + name;
                return false;
            }
            section = name;
            // A repeated title: replaces the title; a repeated cave: or solution: keeps appending
            // to what is already there.
            if (name == "title")
                out.Title = rest;
            else if (!rest.empty()) {
                error = "line " + std::to_string(lineNo) + ": text after " + name + ":";
                return false;
            }
            continue;
        }
        if (section == "cave") {
            // Each kept line is stored trimmed with a line break after it, one cave row per line
            // for ParseCave.
            out.Cave += std::string(line) + "\n";
        } else if (section == "solution") {
            out.Solution += std::string(line) + "\n";
        } else {
            error = "line " + std::to_string(lineNo) + ": text outside cave: and solution:";
            return false;
        }
    }
    // Both a cave and a solution are required; when both are missing, the error names the cave.
    if (out.Cave.empty() || out.Solution.empty()) {
        error = out.Cave.empty() ? "no cave" : "no solution";
        return false;
    }
    return true;
}

bool CheckShippedCave(const LevelMap& map, std::string& error) {
    const int w = map.Width, h = map.Height;
    // The size is checked first, so a cave too small to have an inside is refused before the cell
    // scan.
    if (w < 4 || h < 4 || w > MaxWidth || h > MaxHeight) {
        error = "the cave is " + std::to_string(w) + " x " + std::to_string(h) +
                ", not between 4 x 4 and 40 x 30";
        return false;
    }
    int players = 0, exits = 0, gems = 0;
    // Cells are scanned row by row from 1, so the error names the first open border cell in that
    // order; on a 4 x 4 cave only the middle 2 x 2 may hold anything but steel wall.
    for (int row = 1; row <= h; ++row)
        for (int col = 1; col <= w; ++col) {
            const CellCode c = CellAt(map, col, row);
            const bool border = col == 1 || row == 1 || col == w || row == h;
            if (border && c != SteelWall) {
                error = "the border is open at column " + std::to_string(col) + ", row " +
                        std::to_string(row);
                return false;
            }
            players += c == Player;
            exits += c == Exit;
            gems += c == Gem;
        }
    // The counts cover the border as well, but every border cell is steel wall by this point, so
    // any player, exit or gem counted lies inside.
    if (players != 1 || exits != 1) {
        error = "the cave holds " + std::to_string(players) + " players and " +
                std::to_string(exits) + " exits, not one of each";
        return false;
    }
    if (gems == 0) {
        error = "the cave holds no gem";
        return false;
    }
    return true;
}

} // namespace rk
