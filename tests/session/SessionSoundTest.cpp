// The session's sound: a step's effects reach the front end on their tick,
// M switches the sound off and on in any state, and missing effects only
// make the game silent.
#include "FakeHost.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace rk {
namespace {

class SoundHost : public test::FakeHost {
public:
    int Ticks = 0;     // PlaySound calls
    int LoudTicks = 0; // of them with anything but silence
    std::vector<bool> Switched;
    void PlaySound(const TickSamples& samples) override {
        ++Ticks;
        if (std::any_of(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; }))
            ++LoudTicks;
    }
    void SoundSwitched(bool on) override { Switched.push_back(on); }
};

class SessionSound : public ::testing::Test {
protected:
    // Every effect a short steady tone in the working directory.
    void WriteEffects() {
        const std::vector<std::int16_t> samples(TickFrames / 2, 8000);
        const std::vector<std::uint8_t> bytes =
            EncodeWave(samples.data(), samples.size(), 1, SoundRate);
        for (int i = 0; i < SoundCount; ++i) {
            std::ofstream out(Dir.Path / SoundFileName(static_cast<SoundId>(i)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
    }
    // Starts the level with the player left of a gem and plays through the
    // intro.
    void StartGemLevel() {
        Dir.WriteLevel("LEVEL01.MAP", {"######", "#P*_E#", "#....#", "######"});
        FormCreate(S, Host);
        Tick();
        FormKeyDown(S, Host, VkNone, false);
        ComboBox1Change(S, Host, "Eva");
        BitBtn1Click(S, Host);
        for (int i = 0; i < 15; ++i)
            Tick();
        ASSERT_EQ(S.GameState, ScreenState::Playing);
    }
    // Ticks until the gem is taken, at most `limit` ticks; the loud ticks seen.
    int TicksUntilGem(int limit = 40) {
        const int before = Host.LoudTicks;
        for (int i = 0; i < limit && S.World.GemsTaken == 0; ++i)
            Tick();
        EXPECT_EQ(S.World.GemsTaken, 1);
        return Host.LoudTicks - before;
    }

    void Tick() {
        Timer1Timer(S, Host);
        ++Ticks;
    }

    test::WorkDir Dir;
    int Ticks = 0; // timer ticks run
    SoundHost Host;
    std::unique_ptr<Session> Game = std::make_unique<Session>();
    Session& S = *Game;
};

TEST_F(SessionSound, TheGemIsHeardOnTheTickOfItsStep) {
    WriteEffects();
    StartGemLevel();
    FormKeyDown(S, Host, VkRight, false);
    FormKeyUp(S, Host, VkRight, false);
    EXPECT_EQ(TicksUntilGem(), 1) << "the gem's tick, and not before";
    EXPECT_EQ(Host.Ticks, Ticks) << "one tick of sound per tick of the timer";
    EXPECT_TRUE(Host.Boxes.empty());
}

TEST_F(SessionSound, MSwitchesTheSoundOffAndOnInAnyState) {
    WriteEffects();
    StartGemLevel();
    FormKeyDown(S, Host, VkM, false);
    EXPECT_EQ(Host.Switched, std::vector<bool>{false});
    EXPECT_EQ(S.GameState, ScreenState::Playing) << "M does nothing else in play";
    FormKeyDown(S, Host, VkRight, false);
    FormKeyUp(S, Host, VkRight, false);
    const int ticks = Host.Ticks;
    TicksUntilGem();
    EXPECT_EQ(Host.Ticks, ticks) << "nothing is played while the sound is off";

    FormKeyDown(S, Host, VkM, false);
    EXPECT_EQ(Host.Switched, (std::vector<bool>{false, true}));
    Tick();
    EXPECT_EQ(Host.Ticks, ticks + 1);
    EXPECT_EQ(Host.LoudTicks, 0) << "the gem taken while silent does not sound late";

    // At the title M switches too, and opens the menu as any key does.
    SoundHost title;
    auto game = std::make_unique<Session>();
    FormCreate(*game, title);
    Timer1Timer(*game, title);
    FormKeyDown(*game, title, VkM, false);
    EXPECT_EQ(title.Switched, std::vector<bool>{false});
    EXPECT_TRUE(title.LastView.PanelVisible);
}

TEST_F(SessionSound, AStartWithTheSoundOffStaysSilentUntilM) {
    WriteEffects();
    SetSoundOn(S, false);
    StartGemLevel();
    EXPECT_EQ(Host.Ticks, 0);
    EXPECT_TRUE(Host.Switched.empty()) << "a front end's own choice is not told back to it";
}

TEST_F(SessionSound, WithoutTheEffectsTheGameIsSilentAndSaysNothing) {
    StartGemLevel();
    FormKeyDown(S, Host, VkRight, false);
    FormKeyUp(S, Host, VkRight, false);
    EXPECT_EQ(TicksUntilGem(), 0);
    EXPECT_GT(Host.Ticks, 0);
    EXPECT_TRUE(Host.Boxes.empty());
}

} // namespace
} // namespace rk
