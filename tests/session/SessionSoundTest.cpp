// The session's sound: a step's effects reach the front end on the tick of
// the step, M switches the sound off and on in any state, and a game without
// effects is silent and says nothing.
#include "FakeHost.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace rk {
namespace {

class SoundHost : public test::FakeHost {
public:
    int Ticks = 0;      // PlaySound calls
    int LoudTicks = 0;  // of them with anything but silence
    int FirstLoud = -1; // the call that was loud first, counted from 1
    std::vector<bool> Switched;
    void PlaySound(const TickSamples& samples) override {
        ++Ticks;
        if (std::any_of(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; })) {
            ++LoudTicks;
            if (FirstLoud < 0) FirstLoud = Ticks;
        }
    }
    void SoundSwitched(bool on) override { Switched.push_back(on); }
};

class SessionSound : public ::testing::Test {
protected:
    SessionSound() {
        // Only taking a gem makes a sound: half a tick of a steady level.
        Bank.Samples[static_cast<std::size_t>(SoundId::Gem)].assign(TickFrames / 2, 8000);
        Host.WriteLevel("LEVEL01.MAP", {"######", "#P*_E#", "#....#", "######"});
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            S.Tick();
            ++Ticks;
        }
    }
    void Key(int key, bool down = true) { S.Key({key, down, false, false}); }
    // Starts level 1 as a new profile and plays through the intro.
    void StartLevel() {
        S.Start();
        Tick();
        Key(VkNone);
        S.NameEdited("Eva");
        S.PlayPressed();
        Tick(15);
        ASSERT_EQ(S.State(), ScreenState::Playing);
    }
    // Steps right onto the gem: planned by the first step, taken by the second.
    void TakeTheGem() {
        Key(VkRight);
        Key(VkRight, false);
        Tick(8);
    }

    SoundBank Bank;
    SoundHost Host;
    std::unique_ptr<Session> Game = std::make_unique<Session>(Host);
    Session& S = *Game;
    int Ticks = 0; // timer ticks run
};

TEST_F(SessionSound, TheGemIsHeardOnTheTickOfItsStep) {
    S.SetSounds(Bank);
    StartLevel();
    TakeTheGem();
    EXPECT_EQ(Host.FirstLoud, Ticks) << "heard on the step's own tick, not before";
    EXPECT_EQ(Host.Ticks, Ticks) << "one tick of sound for every tick of the timer";
    Tick();
    EXPECT_EQ(Host.LoudTicks, 1) << "half a tick long";
    EXPECT_TRUE(Host.Boxes.empty());
}

TEST_F(SessionSound, MSwitchesTheSoundOffAndOnInAnyState) {
    S.SetSounds(Bank);
    StartLevel();
    Key(VkM);
    Key(VkM, false);
    EXPECT_EQ(Host.Switched, std::vector<bool>{false});
    EXPECT_FALSE(S.SoundOn());
    EXPECT_EQ(S.State(), ScreenState::Playing);
    EXPECT_FALSE(S.Paused()) << "M does nothing else in play";
    const int ticks = Host.Ticks;
    TakeTheGem();
    EXPECT_EQ(Host.Ticks, ticks) << "nothing is played while the sound is off";

    Key(VkM);
    EXPECT_EQ(Host.Switched, (std::vector<bool>{false, true}));
    Tick();
    EXPECT_EQ(Host.Ticks, ticks + 1);
    EXPECT_EQ(Host.LoudTicks, 0) << "the gem taken while silent does not sound late";

    // At the title M switches too, and opens the menu as any key does.
    SoundHost title;
    auto game = std::make_unique<Session>(title);
    game->Start();
    game->Tick();
    game->Key({VkM, true, false, false});
    EXPECT_EQ(title.Switched, std::vector<bool>{false});
    EXPECT_TRUE(game->View().PanelVisible);
}

TEST_F(SessionSound, TheFrontEndsChoiceAtStartIsNotToldBack) {
    S.SetSounds(Bank);
    S.SetSoundOn(false);
    StartLevel();
    TakeTheGem();
    EXPECT_EQ(Host.Ticks, 0);
    EXPECT_TRUE(Host.Switched.empty());
}

TEST_F(SessionSound, WithoutEffectsTheGameIsSilentAndSaysNothing) {
    StartLevel();
    TakeTheGem();
    EXPECT_EQ(Host.Ticks, Ticks);
    EXPECT_EQ(Host.LoudTicks, 0);
    EXPECT_TRUE(Host.Boxes.empty());
}

} // namespace
} // namespace rk
