// A front end for the session tests: records what the session asks for and
// keeps the files it reads in memory, beside a scratch working directory for
// the level files.
#pragma once

#include "Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rk::test {

// One box the player would have seen.
struct Box {
    BoxKind Kind;
    std::string Text;
    bool operator==(const Box&) const = default;
};

class FakeHost : public SessionHost {
public:
    // Bitmap files by name: each a 360 x 240 picture of one colour. A name
    // missing here cannot be loaded.
    std::map<std::string, std::uint32_t> Bitmaps = {{TitlePictureFile, 0xffd02020u},
                                                    {TileImagesFile, 0xff2020d0u}};
    std::optional<std::vector<std::uint8_t>> ProfileFile; // none: no file
    bool ProfileFileWritable = true;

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

    void ShowFrame() override { ++Frames; }
    void SetTimer(bool running) override { TimerRunning = running; }
    bool LoadBitmap(const std::string& file, Bitmap& into) override {
        const auto found = Bitmaps.find(file);
        if (found == Bitmaps.end()) return false;
        into.Pixels.fill(found->second);
        return true;
    }
    void ShowBox(BoxKind kind, const std::string& text) override {
        if (TimerRunning) ++TimerOnWhileBox;
        Boxes.push_back({kind, text});
    }
    void OpenHelp(const std::string& file) override { HelpOpened.push_back(file); }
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

    // What the session kept beside the profile file, as text.
    std::string Unread;
    bool KeepUnreadProfiles(const std::vector<std::uint8_t>& bytes) override {
        Unread.append(bytes.begin(), bytes.end());
        return true;
    }

    // The profile file as text, "<none>" when there is none.
    std::string ProfileText() const {
        return ProfileFile ? std::string(ProfileFile->begin(), ProfileFile->end()) : "<none>";
    }
    void SetProfileText(const std::string& text) {
        ProfileFile = std::vector<std::uint8_t>(text.begin(), text.end());
    }
};

// A cave from rows in the cave alphabet ("#P_E" ...).
LevelMap Cave(std::initializer_list<const char*> rows);

// A scratch working directory for level files, the previous one restored at the end.
class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    // Writes a level file from rows in the cave alphabet ("#P_E" ...).
    void WriteLevel(const std::string& name, std::initializer_list<const char*> rows) const;

    std::filesystem::path Path;

private:
    std::filesystem::path Previous;
};

} // namespace rk::test
