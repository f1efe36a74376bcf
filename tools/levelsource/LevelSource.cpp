// Level sources: their sections, notes and markers read and written, and the checks of their caves.
#include "LevelSource.h"

#include "Solver.h"
#include "Utf8.h"

namespace rk {

namespace {

// A section header is a lower-case word followed by a colon: cave lines never
// hold lower-case letters or colons.
bool IsHeader(std::string_view line, std::string& name, std::string_view& rest) {
    // "cave:" gives name "cave" and an empty rest. ":x" is not a header because its name is empty,
    // and "Cave:" is not because of its capital.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    for (char c : line.substr(0, colon))
        if (c < 'a' || c > 'z') return false;
    name = std::string(line.substr(0, colon));
    rest = TrimLine(line.substr(colon + 1));
    return true;
}

// Fills error and returns false, so callers can return its result directly. name defaults to empty
// for faults that refer to no section or marker.
bool Fail(SourceError& error, SourceFault fault, int line, std::string name = {}) {
    error = SourceError{fault, line, std::move(name)};
    return false;
}

// Reads a marker note into its field; other notes are only notes.
bool ReadMarker(std::string_view note, LevelSource& out, int lineNo, SourceError& error) {
    // Each marker pairs its name with a pointer to the LevelSource string it fills, so one loop
    // handles every marker.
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
        // A note counts only when it starts with the name followed at once by a colon. "needs:
        // push" matches needs, while "needsx: push" and a bare "needs" do not.
        if (note.substr(0, name.size()) != name || note.size() <= name.size() ||
            note[name.size()] != ':')
            continue;
        const std::string_view text = TrimLine(note.substr(name.size() + 1));
        if (text.empty()) return Fail(error, SourceFault::MarkerWithoutText, lineNo, m.Name);
        // Each marker may be given once per source; a second one fails with MarkerTwice.
        if (!(out.*m.Field).empty()) return Fail(error, SourceFault::MarkerTwice, lineNo, m.Name);
        out.*m.Field = std::string(text);
        // The needs text is stored first and then must parse as mechanic names. The parsed set
        // serves only as a check and is then discarded.
        MechanicSet needs = 0;
        std::string unknown;
        if (m.Field == &LevelSource::Needs && !ParseMechanics(text, needs, unknown))
            return Fail(error, SourceFault::UnknownMechanic, lineNo, unknown);
    }
    return true;
}

// The lower-case Czech letters with diacritics, and their capitals in the
// same order.
constexpr std::u32string_view CzechLower = U"áčďéěíňóřšťúůýž";
constexpr std::u32string_view CzechUpper = U"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";

// Counts ASCII a-z and the listed Czech letters as lower case. Any other accented letter counts as
// neither case and so fails the title's alphabet check.
bool IsLower(char32_t c) {
    return (c >= 'a' && c <= 'z') || CzechLower.find(c) != std::u32string_view::npos;
}
bool IsUpper(char32_t c) {
    return (c >= 'A' && c <= 'Z') || CzechUpper.find(c) != std::u32string_view::npos;
}

} // namespace

bool CheckTitle(const std::string& title, std::string& error) {
    std::u32string text;
    // Decodes to code points first, so the length limit and each check count characters, not
    // bytes. "Důl" is 3 characters but 4 bytes.
    for (std::size_t pos = 0; pos < title.size();) {
        char32_t c = 0;
        if (!NextUtf8(title, pos, c)) {
            error = "the title is not UTF-8";
            return false;
        }
        text += c;
    }
    if (text.size() < 2 || text.size() > 30) {
        error = "the title is not 2 to 30 characters long";
        return false;
    }
    // A leading space or punctuation mark fails here, since neither is a capital.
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
    // i runs one past the end, with a space as the sentinel, so the last word is checked like the
    // others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char32_t c = i < text.size() ? text[i] : U' ';
        const bool letter = IsLower(c) || IsUpper(c);
        if (!letter && c != U' ' &&
            std::u32string_view(U"-,.!?'").find(c) == std::u32string_view::npos) {
            error = "the title holds a character outside the Czech alphabet and light punctuation";
            return false;
        }
        // The sentinel is excluded from this test. A real space fails when it is last or is
        // followed by another space.
        if (c == U' ' && i < text.size() && (i + 1 == text.size() || text[i + 1] == U' ')) {
            error = "the title holds doubled or stray spaces";
            return false;
        }
        if (letter) {
            word += c;
            continue;
        }
        // Spaces and punctuation end a word. Two of them in a row leave word empty, so nothing is
        // checked.
        if (word.empty()) continue;
        int capitals = 0;
        std::string ascii;
        bool plain = true;
        // Only words made entirely of ASCII letters are lower-cased and compared with the list.
        // "Prvni" becomes "prvni" and fails, while "První" holds í and is never compared. Any word
        // with more than one capital fails, so "DUL" and "McX" both do.
        for (char32_t w : word) {
            capitals += IsUpper(w);
            if (w < 128)
                ascii += char(w >= 'A' && w <= 'Z' ? w - 'A' + 'a' : w);
            else
                plain = false;
        }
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

bool ReadLevelSource(std::string_view text, LevelSource& out, SourceError& error) {
    // Everything is read into read and moved to out only on success, so a failed read leaves out
    // unchanged.
    LevelSource read;
    std::string section;
    int lineNo = 0;
    bool notes = false;
    // Line numbers count every line from 1, blank ones included, so a fault points at the line as
    // the file shows it. A final newline yields no extra empty line.
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        const std::string_view line = TrimLine(raw);
        if (line.empty()) continue;
        // A line starting with ';' is a note wherever it stands, even inside cave or solution. One
        // space after the ';' is dropped, notes are joined with newlines, and the notes flag keeps
        // a newline off the first one.
        if (line.front() == ';') {
            std::string_view note = line.substr(1);
            if (!note.empty() && note.front() == ' ') note.remove_prefix(1);
            if (notes) read.Notes += '\n';
            read.Notes += note;
            notes = true;
            // Markers are read from the same note, and the note stays in Notes as well.
            if (!ReadMarker(TrimLine(note), read, lineNo, error)) return false;
            continue;
        }
        std::string name;
        std::string_view rest;
        if (IsHeader(line, name, rest)) {
            // title keeps the rest of its line, and a later title line replaces it. cave and
            // solution accept no text on their header line.
            if (name != "title" && name != "cave" && name != "solution")
                return Fail(error, SourceFault::UnknownSection, lineNo, name);
            if (name == "title")
                read.Title = std::string(rest);
            else if (!rest.empty())
                return Fail(error, SourceFault::TextAfterHeader, lineNo, name);
            section = name;
            continue;
        }
        // Content lines go, trimmed and newline-ended, to the most recent cave or solution header.
        // Text before any such header, or after title:, fails. A repeated cave: header adds to the
        // same cave.
        if (section == "cave")
            read.Cave += std::string(line) + "\n";
        else if (section == "solution")
            read.Solution += std::string(line) + "\n";
        else
            return Fail(error, SourceFault::TextOutsideSections, lineNo);
    }
    if (read.Cave.empty()) return Fail(error, SourceFault::NoCave, 0);
    out = std::move(read);
    error = SourceError{};
    return true;
}

std::string SourceErrorText(const SourceError& error) {
    const std::string at = error.Line > 0 ? "line " + std::to_string(error.Line) + ": " : "";
    switch (error.Fault) {
    case SourceFault::None:
        return {};
    case SourceFault::UnknownSection:
        return at + "unknown section " + error.Name;
    case SourceFault::TextAfterHeader:
        return at + "text after " + error.Name + ":";
    case SourceFault::TextOutsideSections:
        return at + "text outside cave: and solution:";
    case SourceFault::MarkerWithoutText:
        return at + error.Name + ": without text";
    case SourceFault::MarkerTwice:
        return at + error.Name + ": given twice";
    case SourceFault::NoCave:
        return at + "no cave";
    case SourceFault::NoSolution:
        return at + "no solution";
    case SourceFault::UnknownMechanic:
        return at + "needs: " + error.Name;
    }
    return at + "unknown fault";
}

bool ParseLevelSource(std::string_view text, LevelSource& out, std::string& error) {
    LevelSource read;
    SourceError fault;
    // This function requires a solution, although ReadLevelSource accepts a source without one.
    // When reading fails, its own fault is kept instead.
    if (ReadLevelSource(text, read, fault) && read.Solution.empty())
        fault = SourceError{SourceFault::NoSolution, 0, {}};
    if (fault.Fault != SourceFault::None) {
        error = SourceErrorText(fault);
        return false;
    }
    out = std::move(read);
    return true;
}

std::string FormatLevelSource(const LevelSource& source) {
    // The title line is always written, whether the title is empty or not.
    std::string out = source.Title.empty() ? "title:\n" : "title: " + source.Title + "\n";
    std::string_view notes = source.Notes;
    // Each line of Notes becomes "; line", and an empty line a bare ";". Reading the output back
    // with ReadLevelSource therefore gives the same Notes, and markers, which live inside Notes,
    // round-trip with them.
    for (bool more = !notes.empty(); more;) {
        const auto end = notes.find('\n');
        const std::string_view line = notes.substr(0, end);
        more = end != std::string_view::npos;
        notes = more ? notes.substr(end + 1) : std::string_view{};
        out += line.empty() ? std::string(";\n") : "; " + std::string(line) + "\n";
    }
    out += "cave:\n";
    out += source.Cave;
    // The cave always ends with a newline, so the next header starts on its own line.
    if (!source.Cave.empty() && source.Cave.back() != '\n') out += '\n';
    // A blank solution is left out together with its header. back() is safe here because TrimLine
    // found text.
    if (!TrimLine(source.Solution).empty()) {
        out += "solution:\n";
        out += source.Solution;
        if (source.Solution.back() != '\n') out += '\n';
    }
    return out;
}

bool CheckShippedCave(const LevelMap& map, std::string& error) {
    const int w = map.Width, h = map.Height;
    // Width and height must each lie from 4 up to MaxWidth or MaxHeight.
    if (w < 4 || h < 4 || w > MaxWidth || h > MaxHeight) {
        error = "the cave is " + std::to_string(w) + " x " + std::to_string(h) +
                ", not between 4 x 4 and 40 x 30";
        return false;
    }
    int players = 0, exits = 0, gems = 0;
    // Cells are addressed from 1, row by row. The first open border cell in that order is the one
    // reported, and the counts stop there.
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
    // Requires exactly one player and one exit, and at least one gem.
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
