// A front end for the session tests: records what the session asks for and
// keeps the game directory's files in memory.
#pragma once

#include "Session.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rk::test {

// One box the player would have seen.
struct Box {
    BoxKind Kind;
    std::string Text;
    bool operator==(const Box&) const = default;
};

// A cave from rows in the cave alphabet ("#P_E" ...).
LevelMap Cave(std::initializer_list<const char*> rows);

class FakeHost : public SessionHost {
public:
    // The game directory's files. Bitmaps by name: each a 360 x 240 picture
    // of one colour; a name missing here cannot be loaded.
    std::map<std::string, std::uint32_t> Bitmaps = {{TitlePictureFile, 0xffd02020u},
                                                    {TileImagesFile, 0xff2020d0u}};
    std::map<std::string, LevelMap> Levels;               // level files that load
    std::set<std::string> RefusedLevels;                  // level files there but refused
    std::set<std::string> UnreadableLevels;               // level files whose reading fails
    std::optional<std::vector<std::uint8_t>> ProfileFile; // none: no file
    bool ProfileFileWritable = true;
    bool BoxesBlock = true; // boxes return closed, as on the desktop
    bool HelpOpens = true;  // an opener could be started

    // What the session asked for.
    std::vector<Box> Boxes;
    std::vector<std::string> HelpOpened;
    std::vector<FocusTarget> Focus;
    std::optional<int> ExitCode;
    bool TimerRunning = false;
    int Frames = 0;
    int ViewChanges = 0;
    MenuView LastView;              // as last shown
    std::vector<std::string> Items; // the profile box's items as last shown
    int TimerOnWhileBox = 0;        // boxes shown while the timer ran
    std::vector<bool> Ends;         // LevelEnded's reports

    void WriteLevel(const std::string& name, std::initializer_list<const char*> rows) {
        Levels[name] = Cave(rows);
    }

    void ShowFrame() override { ++Frames; }
    void SetTimer(bool running) override { TimerRunning = running; }
    bool ShowBox(BoxKind kind, const std::string& text) override {
        if (TimerRunning) ++TimerOnWhileBox;
        Boxes.push_back({kind, text});
        return BoxesBlock;
    }
    std::string GameDirectory() override { return "/games/rokkadu/GAME"; }
    bool LoadBitmap(const std::string& file, Bitmap& into) override {
        const auto found = Bitmaps.find(file);
        if (found == Bitmaps.end()) return false;
        into.Pixels.fill(found->second);
        return true;
    }
    std::uint8_t LoadLevel(const std::string& file, LevelMap& into) override;
    bool FileExists(const std::string& file) override {
        return Levels.count(file) != 0 || RefusedLevels.count(file) != 0 ||
               UnreadableLevels.count(file) != 0 || Bitmaps.count(file) != 0;
    }
    bool OpenHelp(const std::string& path) override {
        HelpOpened.push_back(path);
        return HelpOpens;
    }
    void StopProgram(int exitCode) override { ExitCode = exitCode; }
    void ViewChanged(const MenuView& view, const ProfileList& profiles) override {
        ++ViewChanges;
        LastView = view;
        Items = profiles.Items;
    }
    void SetFocus(FocusTarget target) override { Focus.push_back(target); }
    bool ReadProfileFile(std::vector<std::uint8_t>& bytes) override {
        if (!ProfileFile) return false;
        bytes = *ProfileFile;
        return true;
    }
    bool WriteProfileFile(const std::vector<std::uint8_t>& bytes) override {
        if (!ProfileFileWritable) return false;
        ProfileFile = bytes;
        return true;
    }
    void LevelEnded(bool won) override { Ends.push_back(won); }

    // The profile file as text, "<none>" when there is none.
    std::string ProfileText() const {
        return ProfileFile ? std::string(ProfileFile->begin(), ProfileFile->end()) : "<none>";
    }
    void SetProfileText(const std::string& text) {
        ProfileFile = std::vector<std::uint8_t>(text.begin(), text.end());
    }
};

} // namespace rk::test
