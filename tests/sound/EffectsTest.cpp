// The synthesised effects: level, length and character within bounds, the
// game tree holding exactly them, and the signature of shipped runs.
#include "SoundEffects.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace rk {
namespace {

std::vector<std::int16_t> Effect(SoundId id) {
    static std::array<std::vector<std::int16_t>, SoundCount> made;
    auto& samples = made[static_cast<std::size_t>(id)];
    if (samples.empty()) samples = SynthesiseEffect(id);
    return samples;
}

double Seconds(const std::vector<std::int16_t>& s) {
    return static_cast<double>(s.size()) / SoundRate;
}

TEST(Effects, LevelAndLengthWithinBounds) {
    double loudest = -100, quietest = 0;
    for (int i = 0; i < SoundCount; ++i) {
        const auto id = static_cast<SoundId>(i);
        SCOPED_TRACE(SoundFileName(id));
        const std::vector<std::int16_t> s = Effect(id);
        // Never clipped, never so quiet that it is lost under the rest.
        EXPECT_LE(PeakDb(s), -0.9);
        EXPECT_GE(PeakDb(s), -18.0);
        const double loudness = LoudnessDb(s);
        EXPECT_GE(loudness, -26.0);
        EXPECT_LE(loudness, -10.0);
        loudest = std::max(loudest, loudness);
        quietest = std::min(quietest, loudness);
        // Starts and ends at rest: no click at either end.
        EXPECT_LT(std::abs(s.front()), 400);
        EXPECT_LT(std::abs(s.back()), 400);
        // Short: over before the outro has wiped the cave away.
        EXPECT_GT(Seconds(s), 0.05);
        EXPECT_LE(Seconds(s), 1.0);
    }
    EXPECT_LE(loudest - quietest, 12.0) << "the effects are out of balance";
    // Digging comes with nearly every step: it must end within one and not
    // stand out of the mix.
    EXPECT_LE(Seconds(Effect(SoundId::Dig)), 0.228);
    EXPECT_LE(LoudnessDb(Effect(SoundId::Dig)), quietest + 3.0);
}

TEST(Effects, NoTwoAlike) {
    // The correlation of two effects' samples, over the shorter one: near 1
    // for the same waveform, near 0 for unrelated ones.
    for (int a = 0; a < SoundCount; ++a) {
        for (int b = a + 1; b < SoundCount; ++b) {
            const std::vector<std::int16_t> x = Effect(static_cast<SoundId>(a));
            const std::vector<std::int16_t> y = Effect(static_cast<SoundId>(b));
            const std::size_t n = std::min(x.size(), y.size());
            double xy = 0, xx = 0, yy = 0;
            for (std::size_t i = 0; i < n; ++i) {
                xy += double(x[i]) * y[i];
                xx += double(x[i]) * x[i];
                yy += double(y[i]) * y[i];
            }
            EXPECT_LT(std::abs(xy) / std::sqrt(xx * yy), 0.5)
                << SoundFileName(static_cast<SoundId>(a)) << " and "
                << SoundFileName(static_cast<SoundId>(b));
        }
    }
}

TEST(Effects, TheGameTreeHoldsTheSynthesisedFiles) {
    SoundBank bank;
    std::string error;
    ASSERT_TRUE(LoadSoundBank(std::string(ROKKADU_BINARY_DIR) + "/GAME", bank, error)) << error;
    for (int i = 0; i < SoundCount; ++i)
        EXPECT_EQ(bank.Samples[static_cast<std::size_t>(i)], Effect(static_cast<SoundId>(i)))
            << SoundFileName(static_cast<SoundId>(i));
}

TEST(Effects, SignatureOfShippedRuns) {
    // The levels the signature names, in its order: the sound of their
    // solutions must not change unnoticed.
    const std::filesystem::path source = ROKKADU_SOURCE_DIR;
    const std::string stored = ReadWholeFile((source / "data/sound.signature").string());
    std::vector<std::string> sources;
    std::istringstream lines(stored);
    std::string name, hash;
    while (lines >> name >> hash)
        sources.push_back((source / "data/levels" / (name + ".txt")).string());
    ASSERT_FALSE(sources.empty());
    std::string fresh, error;
    ASSERT_TRUE(SoundSignature(sources, fresh, error)) << error;
    EXPECT_EQ(stored, fresh) << "when the change is meant, write the signature anew:\n"
                                "  build/bin/rokkadu-sound --signature "
                                "data/levels/LEVEL02.txt data/levels/LEVEL07.txt "
                                "data/levels/LEVEL40.txt > data/sound.signature";
}

} // namespace
} // namespace rk
