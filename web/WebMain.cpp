// The web page's side of the game: one session, and a host that hands the
// session's requests to the page's script.
//
// The page's script (app.js) calls the exported Rk* functions for its events
// and timer, and provides Module.host, whose methods the Js* functions below
// call. The program's working directory holds the level files and bitmaps,
// which the page fetches into the file system: the title picture before
// RkStart, the rest before the first Play.
#include "Bmp.h"
#include "MemoryFiles.h"
#include "Session.h"

#include <emscripten/emscripten.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// --- The page's side of the host; each catches its own failures, so that no
// script error ever unwinds through the session. The bodies are JavaScript,
// which the C++ formatter would mangle. ---

// clang-format off

// The changed parts of the frame: `count` rectangles of four ints each (left,
// top, right, bottom; right and bottom exclusive) at `rects`.
EM_JS(void, JsShowFrame, (const std::uint32_t* pixels, const int* rects, int count),
      { Module.host.showFrame(pixels, rects, count); });

EM_JS(void, JsSetTimer, (int running), { Module.host.setTimer(running !== 0); });

EM_JS(void, JsShowBox, (int kind, const char* text),
      { Module.host.showBox(kind, UTF8ToString(text)); });

EM_JS(int, JsOpenHelp, (const char* address), {
    return Module.host.openHelp(UTF8ToString(address)) ? 1 : 0;
});

// The address of the page's game directory, GAME/, without the last slash;
// a buffer from malloc that the caller frees.
EM_JS(char*, JsGameDirectory, (), {
    const text = Module.host.gameDirectory();
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    if (buffer) stringToUTF8(text, buffer, size);
    return buffer;
});

EM_JS(void, JsStopProgram, (int exitCode), { Module.host.stopProgram(exitCode); });

// The sound of a tick to the page's player (sound.js), and M's choice to keep.
EM_JS(void, JsPlaySound, (const std::int16_t* samples, int frames, int loud), {
    if (Module.sound)
        Module.sound.play(loud ? HEAP16.subarray(samples >> 1, (samples >> 1) + 2 * frames) : null);
});
EM_JS(void, JsSoundSwitched, (int on), {
    if (Module.sound) Module.sound.switched(on !== 0);
});

// The entries, `count` of them, one a line (an entry never holds a line break).
EM_JS(void, JsSetProfiles, (const char* lines, int count), {
    Module.host.setProfiles(count === 0 ? [] : UTF8ToString(lines).split("\n"));
});

EM_JS(void, JsViewChanged,
      (int visible, int left, int top, const char* label, const char* playHint,
       const char* windowHint, const char* boxText, int boxEnabled, int playEnabled,
       int deleteEnabled),
      {
          Module.host.viewChanged({
              panelVisible : visible !== 0,
              panelLeft : left,
              panelTop : top,
              label : UTF8ToString(label),
              playHint : UTF8ToString(playHint),
              windowHint : UTF8ToString(windowHint),
              boxText : UTF8ToString(boxText),
              boxEnabled : boxEnabled !== 0,
              playEnabled : playEnabled !== 0,
              deleteEnabled : deleteEnabled !== 0
          });
      });

EM_JS(void, JsSetFocus, (int target), { Module.host.setFocus(target); });

// The profile list lives in the page's local storage: the item "RKPLAYER.LST"
// holds the list file's text, "RKPLAYER.LST.bad" what could not be read of it.
// Storage is shared by every page of the site, so the session reads the item
// again before each save and applies only its own changes (see MergeProfiles).

// The stored list as UTF-8 in a buffer from malloc, its length in *size; null
// when there is none or storage cannot be read. The caller frees it.
// Only what can be a list goes into the game's fixed memory: lines longer
// than an entry can be, and whatever lies past the first quarter million
// characters, are put into the second item instead, so that no stored value
// can exhaust the game's memory. Text goes over as UTF-8 made by the browser,
// so a lone surrogate becomes U+FFFD by itself, and a character 0 travels
// with its length instead of ending the text.
EM_JS(std::uint8_t*, JsReadProfileFile, (int* size), {
    let text;
    try {
        text = localStorage.getItem("RKPLAYER.LST");
    } catch (error) {
        return 0;
    }
    if (typeof text !== "string") return 0;
    // Line ends by their codes: the text of a script in C++ keeps no escapes.
    const CR = String.fromCharCode(13);
    const LF = String.fromCharCode(10);
    const MostLine = 256;
    const MostText = 262144;
    const lines = text.split(new RegExp(CR + LF + "|" + CR + "|" + LF));
    if (lines.length > 0 && lines[lines.length - 1] === "") lines.pop();
    const kept = [];
    const aside = [];
    let used = 0;
    for (const line of lines) {
        if (line.length <= MostLine && used + line.length + 1 <= MostText) {
            kept.push(line);
            used += line.length + 1;
        } else {
            aside.push(line);
        }
    }
    if (aside.length > 0) {
        const unread = aside.join(LF) + LF;
        if (unread !== Module.profilesAsideKept) Module.profilesAside = unread;
    }
    Module.keepProfilesAside();
    const bytes = new TextEncoder().encode(kept.map((line) => line + LF).join(""));
    const buffer = _malloc(Math.max(bytes.length, 1));
    if (!buffer) return 0;
    HEAPU8.set(bytes, buffer);
    HEAP32[size >> 2] = bytes.length;
    return buffer;
});

// Replaces the stored list by `size` bytes of UTF-8 text. False when storage
// refuses it (full, or switched off). What waits to be put aside goes after
// the list, since the list may be what freed the room for it.
EM_JS(int, JsWriteProfileFile, (const std::uint8_t* bytes, int size), {
    try {
        localStorage.setItem("RKPLAYER.LST", new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + size)));
    } catch (error) {
        return 0;
    }
    Module.keepProfilesAside();
    return 1;
});

// Adds `size` bytes of UTF-8 text after the second item's. False when storage refuses.
EM_JS(int, JsKeepUnreadProfiles, (const std::uint8_t* bytes, int size), {
    const text = new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + size));
    Module.profilesAside = (Module.profilesAside || "") + text;
    return Module.keepProfilesAside() ? 1 : 0;
});

// Puts what waits to be put aside after the second item's text; true when
// nothing waits any more. Set up once, before the session starts.
EM_JS(void, JsSetUpProfileStorage, (), {
    Module.keepProfilesAside = () => {
        const waiting = Module.profilesAside;
        if (!waiting) return true;
        try {
            const before = localStorage.getItem("RKPLAYER.LST.bad") || "";
            localStorage.setItem("RKPLAYER.LST.bad", before + waiting);
        } catch (error) {
            return false;
        }
        Module.profilesAsideKept = waiting;
        Module.profilesAside = "";
        return true;
    };
});

// Negative, zero or positive as entry a sorts before, with or after entry b.
EM_JS(int, JsCompareEntries, (const char* a, const char* b),
      { return Module.host.compareEntries(UTF8ToString(a), UTF8ToString(b)); });

// clang-format on

namespace {

// Turns the session's requests into calls of the page's script.
class WebHost : public rk::SessionHost {
public:
    void ShowFrame() override;

    void SetTimer(bool running) override { JsSetTimer(running ? 1 : 0); }

    // The page's box never blocks: it calls RkBoxClosed when it is closed.
    bool ShowBox(rk::BoxKind kind, const std::string& text) override {
        JsShowBox(static_cast<int>(kind), text.c_str());
        return false;
    }

    std::string GameDirectory() override {
        char* text = JsGameDirectory();
        if (text == nullptr) return "GAME";
        std::string directory(text);
        std::free(text);
        return directory;
    }

    // The page puts the game's files into memory (MemoryFiles.cpp), where
    // the C library finds them by the session's names.
    bool LoadBitmap(const std::string& file, rk::Bitmap& into) override {
        std::string error;
        return rk::LoadScreenBitmap(file, into, error);
    }

    std::uint8_t LoadLevel(const std::string& file, rk::LevelMap& into) override {
        return rk::LoadLevelMap(file.c_str(), into);
    }

    bool FileExists(const std::string& file) override {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0;
    }

    bool OpenHelp(const std::string& address) override { return JsOpenHelp(address.c_str()) != 0; }

    void StopProgram(int exitCode) override { JsStopProgram(exitCode); }

    void PlaySound(const rk::TickSamples& samples) override {
        // Most ticks are silent; the page then schedules nothing.
        const bool loud = std::any_of(samples.begin(), samples.end(),
                                      [](std::int16_t sample) { return sample != 0; });
        JsPlaySound(samples.data(), rk::TickFrames, loud ? 1 : 0);
    }
    void SoundSwitched(bool on) override { JsSoundSwitched(on ? 1 : 0); }

    void ViewChanged(const rk::MenuView& view, const rk::ProfileList& profiles) override {
        // The list goes across only when it changed: it is the larger part.
        if (!ListSent || view.ListRevision != ListRevision) {
            std::string lines;
            for (std::size_t i = 0; i < profiles.Items.size(); ++i) {
                if (i > 0) lines += '\n';
                lines += profiles.Items[i];
            }
            JsSetProfiles(lines.c_str(), static_cast<int>(profiles.Items.size()));
            ListRevision = view.ListRevision;
            ListSent = true;
        }
        JsViewChanged(view.PanelVisible, view.PanelLeft, view.PanelTop, view.Label.c_str(),
                      view.PlayHint.c_str(), view.WindowHint.c_str(), view.BoxText.c_str(),
                      view.BoxEnabled, view.PlayEnabled, view.DeleteEnabled);
    }

    void SetFocus(rk::FocusTarget target) override { JsSetFocus(static_cast<int>(target)); }

    bool ReadProfileFile(std::vector<std::uint8_t>& bytes) override {
        int size = 0;
        std::uint8_t* text = JsReadProfileFile(&size);
        if (text == nullptr) return false;
        bytes.assign(text, text + size);
        std::free(text);
        return true;
    }

    bool WriteProfileFile(const std::vector<std::uint8_t>& bytes) override {
        return JsWriteProfileFile(bytes.data(), static_cast<int>(bytes.size())) != 0;
    }

    bool KeepUnreadProfiles(const std::vector<std::uint8_t>& bytes) override {
        return JsKeepUnreadProfiles(bytes.data(), static_cast<int>(bytes.size())) != 0;
    }

private:
    rk::Bitmap OnCanvas;            // what the page's canvas shows
    rk::ChangedRects Changes;       // the parts of the last frame that changed
    std::uint32_t ListRevision = 0; // the list revision the page shows
    bool ListSent = false;          // whether the page has been sent a list at all
};

// The game's one session and its host, for the whole life of the page. A
// cave too full to play is said in a box, and the page plays on.
WebHost TheHost;
rk::Session TheSession(TheHost, rk::FullCave::LeaveLevel);
rk::SoundBank TheSounds; // empty, and the game silent, until RkLoadSounds

void WebHost::ShowFrame() {
    // Only what changed goes to the page's canvas.
    rk::FindChanges(TheSession.Screen(), OnCanvas, Changes);
    static_assert(sizeof(rk::Rect) == 4 * sizeof(int));
    JsShowFrame(TheSession.Screen().Pixels.data(), &Changes.Bands[0].Left, Changes.Count);
}

// What the page shares with the game, as one JSON object: the sizes, the
// tick, the key codes the page sends for the browser's key names, and the
// orders of the kinds the host calls carry as numbers. Built once.
std::string DescribeGame() {
    const auto number = [](const char* name, int value) {
        return "\"" + std::string(name) + "\":" + std::to_string(value);
    };
    std::string json = "{";
    json += number("screenWidth", rk::ScreenWidth) + ",";
    json += number("screenHeight", rk::ScreenHeight) + ",";
    json += number("tickMilliseconds", rk::TickMilliseconds) + ",";
    json += number("buttonPictureSize", rk::ButtonPictureSize) + ",";
    json += number("nameLimit", rk::NameLimit) + ",";
    json += number("panelWidth", rk::PanelWidth) + ",";
    json += number("panelHeight", rk::PanelHeight) + ",";
    json += number("playing", static_cast<int>(rk::ScreenState::Playing)) + ",";
    json += "\"keys\":{";
    json += number("Shift", rk::VkShift) + "," + number("Escape", rk::VkEscape) + ",";
    json += number("ArrowLeft", rk::VkLeft) + "," + number("ArrowUp", rk::VkUp) + ",";
    json += number("ArrowRight", rk::VkRight) + "," + number("ArrowDown", rk::VkDown) + ",";
    json += number("P", rk::VkP) + "},";
    // Listed by their values, so that a reordered enumeration reorders the page too.
    std::string boxKinds[3];
    boxKinds[static_cast<int>(rk::BoxKind::Error)] = "error";
    boxKinds[static_cast<int>(rk::BoxKind::Warning)] = "warning";
    boxKinds[static_cast<int>(rk::BoxKind::Information)] = "information";
    json +=
        "\"boxKinds\":[\"" + boxKinds[0] + "\",\"" + boxKinds[1] + "\",\"" + boxKinds[2] + "\"],";
    std::string focus[3];
    focus[static_cast<int>(rk::FocusTarget::Window)] = "window";
    focus[static_cast<int>(rk::FocusTarget::ProfileBox)] = "profileBox";
    focus[static_cast<int>(rk::FocusTarget::PlayButton)] = "playButton";
    json += "\"focusTargets\":[\"" + focus[0] + "\",\"" + focus[1] + "\",\"" + focus[2] + "\"],";
    std::string pictures[rk::ButtonPictureCount];
    pictures[static_cast<int>(rk::ButtonPicture::Play)] = "play";
    pictures[static_cast<int>(rk::ButtonPicture::Help)] = "help";
    pictures[static_cast<int>(rk::ButtonPicture::Eraser)] = "eraser";
    json += "\"buttonPictures\":[\"" + pictures[0] + "\",\"" + pictures[1] + "\",\"" + pictures[2] +
            "\"]";
    return json + "}";
}

} // namespace

extern "C" {

// Starts the game in the current directory: the title picture, the profile
// list, the timer. Call once, after the title picture is in place.
EMSCRIPTEN_KEEPALIVE void RkStart() {
    JsSetUpProfileStorage();
    TheSession.SetProfileOrder([](const std::string& a, const std::string& b) {
        return JsCompareEntries(a.c_str(), b.c_str()) < 0;
    });
    TheSession.SetSounds(TheSounds);
    TheSession.Start();
}

// The player's sound switch as the page remembers it; before RkStart.
EMSCRIPTEN_KEEPALIVE void RkSetSoundOn(int on) {
    TheSession.SetSoundOn(on != 0);
}

// Reads the effects from the current directory once the page has put them
// there; 1 when they all loaded, 0 when the game stays silent.
EMSCRIPTEN_KEEPALIVE int RkLoadSounds() {
    std::string error;
    if (rk::LoadSoundBank("", TheSounds, error)) return 1;
    TheSounds = rk::SoundBank{};
    return 0;
}

// Room for the game directory's file `name` of `size` bytes, which the page
// fetched and now copies there; null for an empty file.
EMSCRIPTEN_KEEPALIVE std::uint8_t* RkPutFile(const char* name, int size) {
    std::vector<std::uint8_t>& bytes =
        PutGameFile(name, size > 0 ? static_cast<std::size_t>(size) : 0);
    return bytes.empty() ? nullptr : bytes.data();
}

// One tick of the 57 ms timer.
EMSCRIPTEN_KEEPALIVE void RkTick() {
    TheSession.Tick();
}

// 1 while the level rests (see Session::Resting): the page may let its timer
// sleep once its frames stopped changing.
EMSCRIPTEN_KEEPALIVE int RkResting() {
    return TheSession.Resting() ? 1 : 0;
}

// The ticks slept through while the level rested, run without drawing.
EMSCRIPTEN_KEEPALIVE void RkPassTicks(int count) {
    TheSession.PassTicks(count);
}

// A key went down (`down` 1) or up (0): `key` its virtual-key code, `shift`
// whether Shift is down now, `repeat` 1 for the browser's automatic repeat.
// Presses only while the page itself, not a control of the menu panel, has
// the keyboard; releases wherever the keyboard is.
EMSCRIPTEN_KEEPALIVE void RkKey(int key, int down, int shift, int repeat) {
    TheSession.Key({key, down != 0, shift != 0, repeat != 0});
}

// A click or tap on the picture outside the panel, at client (x, y).
EMSCRIPTEN_KEEPALIVE void RkMouseDown(int x, int y) {
    TheSession.Click(x, y);
}

// The Play button, by click or by Enter.
EMSCRIPTEN_KEEPALIVE void RkPlayClick() {
    TheSession.PlayPressed();
}

// The help button.
EMSCRIPTEN_KEEPALIVE void RkHelpClick() {
    TheSession.HelpPressed();
}

// The player typed into the profile box, or picked an entry: its new text.
EMSCRIPTEN_KEEPALIVE void RkComboChange(const char* text) {
    TheSession.NameEdited(text);
}

// The delete button.
EMSCRIPTEN_KEEPALIVE void RkDeleteClick() {
    TheSession.DeletePressed();
}

// The box the game showed last was closed.
EMSCRIPTEN_KEEPALIVE void RkBoxClosed() {
    TheSession.BoxClosed();
}

// The page lost the keyboard or was hidden (0), or has it again (1).
EMSCRIPTEN_KEEPALIVE void RkActive(int active) {
    TheSession.WindowActive(active != 0);
}

// The game's constants for the page, as JSON (see DescribeGame).
EMSCRIPTEN_KEEPALIVE const char* RkDescribe() {
    static const std::string text = DescribeGame();
    return text.c_str();
}

// Button picture `picture` (a ButtonPicture), greyed when `greyed` is
// nonzero: ButtonPictureSize squared pixels of 0xAARRGGBB. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* RkButtonPicture(int picture, int greyed) {
    static rk::ButtonPixels pixels;
    rk::DrawButtonPicture(static_cast<rk::ButtonPicture>(picture), greyed != 0, pixels);
    return pixels.data();
}

// What the picture says without words, for the page's screen-reader line:
// the screen state, whether the panel shows, the gems still needed, whether
// the player is in the cave, whether the level is won, whether the level
// that ended last was won. Six ints, valid until the next call.
EMSCRIPTEN_KEEPALIVE const int* RkStatus() {
    static int status[6];
    const rk::WorldState& world = TheSession.LevelState();
    status[0] = static_cast<int>(TheSession.State());
    status[1] = TheSession.View().PanelVisible ? 1 : 0;
    status[2] = static_cast<int>(world.GemsNeeded) - static_cast<int>(world.GemsTaken);
    status[3] = world.PlayerPresent;
    status[4] = world.LevelWon;
    status[5] = TheSession.LastLevelWon() ? 1 : 0;
    return status;
}

// The screen bitmap's pixels, 360 x 240 of 0xffRRGGBB, rows top to bottom.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* RkScreenPixels() {
    return TheSession.Screen().Pixels.data();
}

// The screen state: 0 title, 1 intro, 2 playing, 3 outro.
EMSCRIPTEN_KEEPALIVE int RkGameState() {
    return static_cast<int>(TheSession.State());
}

// The transition frame or the animation phase of the coming frame.
EMSCRIPTEN_KEEPALIVE int RkFrameCounter() {
    return TheSession.Frame();
}
}
