// A level at rest: when the session says nothing will change before the next
// event, and that ticks slept through and passed later leave the game exactly
// where ticking through them would have.
#include "FakeHost.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace rk {
namespace {

// Starts `cave` as level 1 of a new profile and ticks through the intro.
void StartCave(test::FakeHost& host, Session& game, std::initializer_list<const char*> cave) {
    host.WriteLevel("LEVEL01.MAP", cave);
    game.Start();
    game.Tick();
    game.Key({VkNone, true, false, false});
    game.NameEdited("Eva");
    game.PlayPressed();
    for (int i = 0; i < 15; ++i)
        game.Tick();
    ASSERT_EQ(game.State(), ScreenState::Playing);
}

// Ticks until the level rests, at most `limit` ticks; the ticks it took, or -1.
int TicksToRest(Session& game, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
        if (game.Resting()) return i;
        game.Tick();
    }
    return game.Resting() ? limit : -1;
}

std::string Played(const Session& game) {
    return std::string(game.Record().Steps.data(), game.Record().Count);
}

// What the two games must agree on: the engine's state, the phase, the steps
// played and the state of the screen.
void ExpectSameGame(const Session& a, const Session& b) {
    EXPECT_EQ(std::memcmp(&a.LevelState(), &b.LevelState(), sizeof(WorldState)), 0);
    EXPECT_EQ(a.Frame(), b.Frame());
    EXPECT_EQ(a.State(), b.State());
    EXPECT_EQ(Played(a), Played(b));
}

TEST(Rest, OnlyALevelWhereNothingMovesRests) {
    struct Case {
        const char* Name;
        std::initializer_list<const char*> Cave;
        bool Rests;
    };
    const Case cases[] = {
        {"a still cave", {"#####", "#P_E#", "#...#", "#####"}, true},
        {"a boulder that falls and lands first",
         {"######", "#O__E#", "#_...#", "#_.P.#", "######"},
         true},
        {"a monster on its rounds never",
         {"#######", "#P..E.#", "#.....#", "#.#_#.#", "#._M_.#", "#######"},
         false},
        {"a bomb that falls onto steel goes off, then the cave rests",
         {"#######", "#B.P.E#", "#_....#", "#_....#", "#######"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::FakeHost host;
        Session game(host);
        StartCave(host, game, c.Cave);
        EXPECT_EQ(TicksToRest(game) >= 0, c.Rests);
    }
}

TEST(Rest, KeysPausesAndReplaysKeepALevelAwake) {
    test::FakeHost host;
    Session game(host);
    StartCave(host, game, {"#####", "#P_E#", "#...#", "#####"});
    ASSERT_GE(TicksToRest(game), 0);

    game.Key({VkUp, true, false, false}); // held against steel: no rest while held
    EXPECT_FALSE(game.Resting());
    for (int i = 0; i < 12; ++i)
        game.Tick();
    EXPECT_FALSE(game.Resting());
    game.Key({VkUp, false, false, false});
    EXPECT_FALSE(game.Resting()) << "the last step was given a command";
    ASSERT_GE(TicksToRest(game, 8), 0);

    game.Key({VkDown, true, false, false}); // a tap: pending until the step
    game.Key({VkDown, false, false, false});
    EXPECT_FALSE(game.Resting());
    EXPECT_EQ(game.PassTicks(10), 0) << "nothing is passed once awake";

    ASSERT_GE(TicksToRest(game), 0);
    game.Click(10, 10); // pauses
    EXPECT_TRUE(game.Paused());
    EXPECT_FALSE(game.Resting());
}

TEST(Rest, ACaveWithGivenStepsRestsOnlyOnceTheyAreDone) {
    test::FakeHost host;
    Session game(host);
    game.Start();
    game.Tick();
    game.PlayCave(test::Cave({"#####", "#P_E#", "#...#", "#####"}), "....");
    for (int i = 0; i < 15; ++i)
        game.Tick();
    const int ticks = TicksToRest(game);
    ASSERT_GE(ticks, 0);
    EXPECT_EQ(game.Record().Count, 4u) << "not before the last given step, at once after it";
}

// The same level played twice with the same key at the same tick: once ticked
// through, once with the rest slept through and passed just before the key.
TEST(Rest, PassedTicksEqualTickedOnes) {
    const std::initializer_list<const char*> cave = {"#######", "#P.O.E#", "#.._..#", "#.*.*.#",
                                                     "#######"};
    for (int slept : {1, 2, 3, 4, 5, 9, 40, 1001}) {
        SCOPED_TRACE(slept);
        test::FakeHost tickedHost, passedHost;
        Session ticked(tickedHost), passed(passedHost);
        StartCave(tickedHost, ticked, cave);
        StartCave(passedHost, passed, cave);
        // Right: digs under nothing; the boulder stays, the level rests.
        for (Session* game : {&ticked, &passed}) {
            game->Key({VkRight, true, false, false});
            game->Key({VkRight, false, false, false});
        }
        const int toRest = TicksToRest(passed);
        ASSERT_GE(toRest, 0);
        for (int i = 0; i < toRest + slept; ++i)
            ticked.Tick();
        const int framesBefore = passedHost.Frames;
        EXPECT_EQ(passed.PassTicks(slept), slept);
        EXPECT_EQ(passedHost.Frames, framesBefore) << "passing draws nothing";
        ExpectSameGame(ticked, passed);
        // The next event lands on the same step in both: down, under the boulder's way.
        for (Session* game : {&ticked, &passed}) {
            game->Key({VkDown, true, false, false});
            game->Key({VkDown, false, false, false});
            for (int i = 0; i < 24; ++i)
                game->Tick();
        }
        ExpectSameGame(ticked, passed);
        EXPECT_NE(Played(passed).find('D'), std::string::npos);
    }
}

TEST(Rest, ASoundStillSoundingKeepsTheLevelAwake) {
    // Ticks from the key to the rest, with a gem sound of `ticks` ticks (0: silent).
    const auto ticksToRest = [](int ticks) {
        test::FakeHost host;
        Session game(host);
        SoundBank bank;
        bank.Samples[static_cast<std::size_t>(SoundId::Gem)].assign(
            static_cast<std::size_t>(ticks) * TickFrames, 8000);
        if (ticks > 0) game.SetSounds(bank);
        StartCave(host, game, {"######", "#P*_E#", "#....#", "######"});
        EXPECT_GE(TicksToRest(game), 0);
        game.Key({VkRight, true, false, false});
        game.Key({VkRight, false, false, false});
        game.Tick();
        return TicksToRest(game);
    };
    const int silent = ticksToRest(0);
    const int sounding = ticksToRest(20);
    ASSERT_GE(silent, 0);
    // The gem is taken at the second step and sounds for five steps more.
    EXPECT_GE(sounding, silent + 12);
}

} // namespace
} // namespace rk
