// The mixer: when and where an event is heard, which effects win the voices,
// and files it refuses.
#include "CountAllocations.h"
#include "Sound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace rk {
namespace {

// A bank of plain effects: each a steady level, two ticks and a half long,
// so that gains and lengths can be read off the output exactly.
constexpr std::int16_t Level = 10000;
// Two and a half ticks means an effect ends partway through its third tick. If TickFrames were
// 100, for example, this would be 250 frames: two whole ticks, then 50 frames of the third, so the
// length test can see that playback stops mid-tick.
constexpr int EffectFrames = TickFrames * 5 / 2;

// Every sample of every effect is the same Level, so the first output frame shows a voice's gain
// on its own, with no waveform shape mixed in.
SoundBank SteadyBank() {
    SoundBank bank;
    for (auto& s : bank.Samples)
        s.assign(EffectFrames, Level);
    return bank;
}

// Col and Row are narrowed to std::uint8_t, so test coordinates must stay within 0 to 255; the
// Boulder default is what the Landed events below rely on.
StepEvent Event(EventKind kind, int col, int row, CellCode object = Boulder) {
    StepEvent e;
    e.Kind = kind;
    e.Col = static_cast<std::uint8_t>(col);
    e.Row = static_cast<std::uint8_t>(row);
    e.Object = object;
    return e;
}

// The events are copied in the given order, and Count ends equal to the number of events passed.
StepEvents Events(std::initializer_list<StepEvent> list) {
    StepEvents events;
    for (const StepEvent& e : list)
        events.List[events.Count++] = e;
    return events;
}

// Each Active flag adds as 0 or 1, so the result is the number of voices currently sounding.
int Active(const Mixer& m) {
    int n = 0;
    for (const Voice& v : m.Voices)
        n += v.Active;
    return n;
}

// The left and right samples of the first frame of the next tick.
std::pair<int, int> FirstFrame(Mixer& m, const SoundBank& bank) {
    // RenderTick advances the mixer by a whole tick, so calling this twice gives the first frames
    // of two successive ticks; out[0] and out[1] are the interleaved left and right samples.
    TickSamples out{};
    RenderTick(m, bank, out);
    return {out[0], out[1]};
}

TEST(Mixer, AQuietStepIsSilent) {
    const SoundBank bank = SteadyBank();
    Mixer m;
    TriggerStep(m, bank, StepEvents{}, ViewPlace{});
    TickSamples out{};
    // The buffer is filled with 1 first, so the test passes only if RenderTick writes a zero over
    // every sample rather than leaving a buffer that was already zero.
    out.fill(1);
    RenderTick(m, bank, out);
    for (std::int16_t s : out)
        ASSERT_EQ(s, 0);
    EXPECT_FALSE(MixerBusy(m));
}

TEST(Mixer, PanFollowsTheColumnInViewAndWhatIsOutOfViewIsQuieter) {
    const SoundBank bank = SteadyBank();
    const ViewPlace view{11, 6}; // columns 11..25, rows 6..15 in view
    struct Case {
        const char* Name;
        int Col, Row;
        bool LeftLouder, RightLouder;
        bool Quieter;
    } cases[] = {
        {"left edge of the view", 11, 8, true, false, false},
        {"middle of the view", 18, 8, false, false, false},
        {"right edge of the view", 25, 8, false, true, false},
        {"left of the view", 5, 8, true, false, true},
        {"right of the view", 30, 8, false, true, true},
        {"above the view, in its middle column", 18, 3, false, false, true},
    };
    // This is the reference level: one event in the view's middle column, in a fresh mixer, whose
    // left plus right sum each case below is compared against.
    const auto [midLeft, midRight] = [&] {
        Mixer m;
        TriggerStep(m, bank, Events({Event(EventKind::GemTaken, 18, 8, Gem)}), view);
        return FirstFrame(m, bank);
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh mixer for each case keeps voices from earlier cases out of the output.
        Mixer m;
        TriggerStep(m, bank, Events({Event(EventKind::GemTaken, c.Col, c.Row, Gem)}), view);
        const auto [left, right] = FirstFrame(m, bank);
        EXPECT_EQ(left > right, c.LeftLouder);
        EXPECT_EQ(right > left, c.RightLouder);
        EXPECT_GT(left, 0);
        EXPECT_GT(right, 0) << "never in one ear only";
        // Out of view, the total must be under half the centre's sum; in view, it must stay within
        // a tenth of it. With a centre sum of 10000, for example, that is below 5000 for the first
        // and above 9000 for the second, both by integer division.
        if (c.Quieter) {
            EXPECT_LT(left + right, (midLeft + midRight) / 2);
        } else {
            EXPECT_GT(left + right, (midLeft + midRight) * 9 / 10);
        }
    }
}

TEST(Mixer, AnEffectStartsOnItsTickAndPlaysToItsEnd) {
    const SoundBank bank = SteadyBank();
    Mixer m;
    TriggerStep(m, bank, Events({Event(EventKind::Dug, 8, 5, Dirt)}), ViewPlace{});
    TickSamples out{};
    int frames = 0;
    // Four ticks cover the whole two and a half ticks. Only the left samples (even indices) are
    // counted, so a total equal to EffectFrames shows the effect is neither cut short nor still
    // playing after its samples end.
    for (int tick = 0; tick < 4; ++tick) {
        RenderTick(m, bank, out);
        for (int f = 0; f < TickFrames; ++f)
            frames += out[static_cast<std::size_t>(2 * f)] != 0;
        if (tick == 0) {
            EXPECT_NE(out[0], 0) << "heard from the tick's first frame";
        }
    }
    EXPECT_EQ(frames, EffectFrames);
    EXPECT_FALSE(MixerBusy(m));
}

TEST(Mixer, EventsOfOneEffectInAStepShareOneVoice) {
    const SoundBank bank = SteadyBank();
    Mixer m;
    // Five boulders land at once, three of them in view; and a gem lands.
    TriggerStep(m, bank,
                Events({Event(EventKind::Landed, 2, 2), Event(EventKind::Landed, 3, 2),
                        Event(EventKind::Landed, 4, 2), Event(EventKind::Landed, 30, 2),
                        Event(EventKind::Landed, 31, 2), Event(EventKind::Landed, 5, 5, Gem)}),
                ViewPlace{});
    // The five boulder landings share one voice and the gem landing takes a second one, so there
    // are two voices in all.
    EXPECT_EQ(Active(m), 2);
    // The one voice is as loud as a single landing in view, not five of them.
    Mixer single;
    TriggerStep(single, bank, Events({Event(EventKind::Landed, 3, 2)}), ViewPlace{});
    Mixer both;
    TriggerStep(both, bank,
                Events({Event(EventKind::Landed, 3, 2), Event(EventKind::Landed, 30, 2)}),
                ViewPlace{});
    // Equal first frames show that adding an out-of-view landing to an in-view one leaves the
    // shared voice's level unchanged: the level is not a sum of the events.
    EXPECT_EQ(FirstFrame(single, bank), FirstFrame(both, bank));
}

TEST(Mixer, AnImportantEffectTakesTheOldestLeastImportantVoice) {
    const SoundBank bank = SteadyBank();
    Mixer m;
    // Eight steps of digging fill every voice (each lasts over two steps'
    // worth of ticks here, so none has ended).
    for (int i = 0; i < VoiceCount; ++i) {
        TriggerStep(m, bank, Events({Event(EventKind::Dug, 4, 4, Dirt)}), ViewPlace{});
        m.Voices[static_cast<std::size_t>(i)].Position = 0; // keep each going
    }
    ASSERT_EQ(Active(m), VoiceCount);
    // Voice 0 was started first, so it holds the lowest Started value among eight equally
    // unimportant digs, and it is the slot the blast must take.
    const std::uint32_t oldest = m.Voices[0].Started;
    TriggerStep(m, bank, Events({Event(EventKind::BombExploded, 4, 4, Bomb)}), ViewPlace{});
    EXPECT_EQ(m.Voices[0].Sound, SoundId::Blast);
    // A changed Started value shows a fresh start in that slot, not the old dig voice relabelled.
    EXPECT_NE(m.Voices[0].Started, oldest);

    // With every voice busy with something that matters more, digging is not heard.
    for (int i = 0; i < VoiceCount; ++i)
        StartVoice(m, bank, SoundId::Won, 100, 100);
    // Every slot now holds Won, which outranks digging, so the dig finds no voice it may take and
    // every slot is left unchanged.
    TriggerStep(m, bank, Events({Event(EventKind::Dug, 4, 4, Dirt)}), ViewPlace{});
    for (const Voice& v : m.Voices)
        EXPECT_EQ(v.Sound, SoundId::Won);
}

TEST(Mixer, ThePlayersEndSoundsAsABlastAndTheSting) {
    const SoundBank bank = SteadyBank();
    Mixer m;
    // A single PlayerDied event must start exactly two voices: one Blast and one Lost.
    TriggerStep(m, bank, Events({Event(EventKind::PlayerDied, 4, 4, Player)}), ViewPlace{});
    int blast = 0, lost = 0;
    for (const Voice& v : m.Voices) {
        blast += v.Active && v.Sound == SoundId::Blast;
        lost += v.Active && v.Sound == SoundId::Lost;
    }
    EXPECT_EQ(blast, 1);
    EXPECT_EQ(lost, 1);
}

TEST(Mixer, LoudVoicesClipInsteadOfWrapping) {
    SoundBank bank;
    for (auto& s : bank.Samples)
        s.assign(TickFrames, 32767);
    Mixer m;
    // Eight voices of full-scale samples at this gain add up to far more than std::int16_t can
    // hold; the frame must saturate at 32767 rather than wrap around to a negative value.
    for (int i = 0; i < VoiceCount; ++i)
        StartVoice(m, bank, static_cast<SoundId>(i), 32768, 32768);
    EXPECT_EQ(FirstFrame(m, bank), std::make_pair(32767, 32767));
}

TEST(Mixer, ATickAllocatesNothing) {
    const SoundBank bank = SteadyBank();
    Mixer m;
    const StepEvents events =
        Events({Event(EventKind::Landed, 3, 2), Event(EventKind::GemTaken, 4, 4, Gem),
                Event(EventKind::PlayerDied, 5, 5, Player)});
    TickSamples out{};
    // The bank and the events are built before counting starts. An unchanged count across 20 steps
    // of triggering and rendering shows that both run on storage that already exists.
    const long before = AllocationCount();
    for (int step = 0; step < 20; ++step) {
        TriggerStep(m, bank, events, ViewPlace{});
        for (int t = 0; t < SoundStepTicks; ++t)
            RenderTick(m, bank, out);
    }
    EXPECT_EQ(AllocationCount(), before);
}

// --- Effect files ---

TEST(WaveFiles, WrittenAndReadBack) {
    // The two extremes and -1 check that sign and byte order survive encoding and decoding.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
    const std::vector<std::uint8_t> bytes =
        EncodeWave(samples.data(), samples.size(), 1, SoundRate);
    std::vector<std::int16_t> back;
    std::string error;
    ASSERT_TRUE(DecodeWave(bytes.data(), bytes.size(), back, error)) << error;
    EXPECT_EQ(back, samples);
}

TEST(WaveFiles, WhatIsRefused) {
    const std::vector<std::int16_t> samples(100, 5);
    const std::vector<std::uint8_t> good = EncodeWave(samples.data(), samples.size(), 1, SoundRate);
    // This makes a copy of the good file with one byte replaced. In the canonical 44-byte WAVE
    // header, offset 0 holds the RIFF tag, 8 the WAVE tag, 20 the audio format, 34 the bits per
    // sample, and 36 the start of the data chunk.
    const auto with = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = good;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", with(0, 'X')},
        {"not WAVE", with(8, 'X')},
        {"stereo", EncodeWave(samples.data(), samples.size(), 2, SoundRate)},
        {"another rate", EncodeWave(samples.data(), samples.size(), 1, 44100)},
        {"8-bit", with(34, 8)},
        {"not PCM", with(20, 3)},
        {"data cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 10)},
        {"no data chunk", std::vector<std::uint8_t>(good.begin(), good.begin() + 36)},
    };
    // Every case must be refused and must leave a non-empty message.
    for (const Case& c : cases) {
        std::vector<std::int16_t> out;
        std::string error;
        EXPECT_FALSE(DecodeWave(c.Bytes.data(), c.Bytes.size(), out, error)) << c.Name;
        EXPECT_FALSE(error.empty()) << c.Name;
    }
}

TEST(WaveFiles, OnlyRegularFilesAreRead) {
    // A FIFO in place of an effect must not hold the game at start.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rk-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int i = 0; i < SoundCount; ++i) {
        const std::vector<std::int16_t> s(10, 1);
        std::string error;
        // Ten-sample files under every effect's name make the bank load first, so the later
        // failures can be put down to the single file swapped out.
        ASSERT_TRUE(WriteFileAtomically((dir / SoundFileName(static_cast<SoundId>(i))).string(),
                                        EncodeWave(s.data(), s.size(), 1, SoundRate), error));
    }
    SoundBank bank;
    std::string error;
    EXPECT_TRUE(LoadSoundBank(dir.string(), bank, error)) << error;

    const std::filesystem::path dig = dir / SoundFileName(SoundId::Dig);
    std::filesystem::remove(dig);
    // Opening a FIFO for reading could block the loader; the load must instead fail and name the
    // effect's file.
    ASSERT_EQ(::mkfifo(dig.c_str(), 0600), 0);
    EXPECT_FALSE(LoadSoundBank(dir.string(), bank, error));
    EXPECT_NE(error.find("RKDIG.WAV"), std::string::npos) << error;
    std::filesystem::remove(dig);
    // A directory under the effect's name must be refused in the same way.
    std::filesystem::create_directory(dig);
    EXPECT_FALSE(LoadSoundBank(dir.string(), bank, error));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace rk
