// How long after its frame the sound of a step is heard: the game plays a
// level's solution on a private sound server while the server's null sink is
// recorded, both on the monotonic clock, and the delay from each sounding
// step's frame to the start of its sound in the recording is reported.
//
//   rokkadu-soundlatency stamp PREFIX      copies standard input (the sink's
//       monitor from parec, 48 kHz stereo s16le) to PREFIX.raw and writes
//       PREFIX.stamps: one line "NS BYTES" per read, the monotonic time at
//       which the first BYTES bytes had arrived
//   rokkadu-soundlatency play LEVELSOURCE PREFIX
//       plays the solution in the game and then reads PREFIX.raw and
//       PREFIX.stamps, printing the delays
//
// Run by sound_latency.sh, which starts the server and the recorder.
#include "CaveText.h"
#include "LevelSource.h"
#include "Rokkadu.h"
#include "TextFile.h"
#include "Unit1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

constexpr int IntroTicks = 15;
constexpr long long FrameNs = 1'000'000'000LL / 48000; // one sample frame

// Nanoseconds on the steady clock, which never jumps.
long long MonotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "rokkadu-soundlatency: %s\n", why.c_str());
    return 1;
}

// Copies standard input to PREFIX.raw, stamping each read's arrival.
int Stamp(const std::string& prefix) {
    std::FILE* raw = std::fopen((prefix + ".raw").c_str(), "wb");
    std::FILE* stamps = std::fopen((prefix + ".stamps").c_str(), "w");
    if (raw == nullptr || stamps == nullptr) return Fail("cannot write " + prefix);
    std::vector<char> buffer(1 << 16);
    long long total = 0;
    for (;;) {
        const ssize_t n = ::read(0, buffer.data(), buffer.size());
        if (n <= 0) break;
        const long long now = MonotonicNs();
        total += n;
        std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), raw);
        std::fprintf(stamps, "%lld %lld\n", now, total);
        std::fflush(raw);
        std::fflush(stamps);
    }
    std::fclose(raw);
    std::fclose(stamps);
    return 0;
}

// The monotonic time at which each sample frame of the recording was
// rendered by the sink. A read that ends at byte E and arrives at T says that
// frame F was there by T - (E/4 - F) frames, so every read that holds F
// bounds its time; the earliest bound is taken. It is late by at most the
// recorder's own fragment (10 ms).
std::vector<long long> FrameTimes(const std::vector<std::pair<long long, long long>>& stamps,
                                  std::size_t frames) {
    // The time of frame 0 each read implies, and the least of them over the
    // reads from each on.
    std::vector<long long> zero(stamps.size());
    for (std::size_t k = stamps.size(); k-- > 0;) {
        zero[k] = stamps[k].first - stamps[k].second / 4 * FrameNs;
        if (k + 1 < stamps.size()) zero[k] = std::min(zero[k], zero[k + 1]);
    }
    std::vector<long long> at(frames);
    std::size_t k = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        while (k + 1 < stamps.size() && stamps[k].second / 4 <= static_cast<long long>(f))
            ++k;
        at[f] = zero[k] + static_cast<long long>(f) * FrameNs;
    }
    return at;
}

// Plays the solution and measures the delay of each sounding step.
int Play(int argc, char** argv) {
    const std::string levelPath = argv[2], prefix = argv[3];
    rk::LevelSource source;
    std::string text, error;
    auto map = std::make_unique<rk::LevelMap>();
    std::vector<rk::StepInput> steps;
    if (!rk::ReadWholeFile(levelPath, text) || !rk::ParseLevelSource(text, source, error) ||
        !rk::ParseCave(source.Cave, *map, error) || !rk::ParseSteps(source.Solution, steps, error))
        return Fail("cannot read " + levelPath + ": " + error);

    // Which steps sound after a silence long enough to find their start.
    auto world = std::make_unique<rk::WorldState>();
    auto cave = std::make_unique<rk::LevelMap>(*map);
    if (rk::StartLevel(*world, *cave, 0) != rk::StepResult::Done) return Fail("cave too full");
    std::vector<bool> sounds(steps.size() + 1);
    for (std::size_t n = 0; n < steps.size(); ++n) {
        rk::StepEvents events;
        (void)rk::Step(*world, *cave, steps[n], &events);
        sounds[n + 1] = events.Count > 0;
    }

    std::vector<std::pair<std::size_t, long long>> frames; // step, its frame's time
    int argcGame = 1;
    const int status = rk::RunRokkadu(argcGame, argv, [&](rk::TForm1& form) {
        QTimer::singleShot(500, &form, [&form] {
            form.ComboBox1->setEditText(QStringLiteral("Zvuk"));
            form.ComboBox1Change();
            form.BitBtn1Click();
        });
        // Connected after the window's own handler: tick 15 + 4n has just
        // run step n, and the next tick hands the window the frame that
        // shows what the step did (a tick draws the world as it stands and
        // then runs the step).
        auto ticks = std::make_shared<int>(0);
        QObject::connect(form.Timer1, &QTimer::timeout, &form, [&, ticks] {
            const int t = ++*ticks;
            if (t <= IntroTicks) return;
            const std::size_t n = static_cast<std::size_t>((t - IntroTicks) / 4);
            if ((t - IntroTicks) % 4 == 1 && n >= 1 && n <= steps.size() && sounds[n])
                frames.emplace_back(n, MonotonicNs());
            if ((t - IntroTicks) % 4 == 0 && n >= steps.size()) {
                QTimer::singleShot(1000, qApp, [] { QCoreApplication::quit(); });
                return;
            }
            // Each step's key is tapped: down after the tick before the
            // step's frame, up on the next tick, well before the step.
            if ((t - IntroTicks) % 4 == 1 && n < steps.size() &&
                steps[n].Command != rk::CommandNone)
                form.FormKeyDown(rk::CommandKey(steps[n].Command), steps[n].Snap);
            if ((t - IntroTicks) % 4 == 2 && n < steps.size() &&
                steps[n].Command != rk::CommandNone)
                form.FormKeyUp(rk::CommandKey(steps[n].Command), steps[n].Snap);
        });
    });
    (void)argc;
    if (status != 0) return Fail("the game ended with status " + std::to_string(status));

    const std::string bytes = rk::ReadWholeFile(prefix + ".raw");
    std::vector<std::pair<long long, long long>> stamps;
    {
        std::ifstream in(prefix + ".stamps");
        long long ns = 0, end = 0;
        while (in >> ns >> end)
            stamps.emplace_back(ns, end);
    }
    if (bytes.size() < 4 || stamps.empty()) return Fail("no recording");
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    const std::size_t count = samples.size() / 2;
    const std::vector<long long> at = FrameTimes(stamps, count);

    // Loudness per millisecond, to find where each step's sound starts: the
    // first millisecond above a whisper after the frame.
    std::vector<double> loud(count / 48);
    for (std::size_t ms = 0; ms < loud.size(); ++ms) {
        double sum = 0;
        for (std::size_t i = 2 * ms * 48; i < 2 * (ms + 1) * 48; ++i)
            sum += double(samples[i]) * samples[i];
        loud[ms] = std::sqrt(sum / 96);
    }
    std::vector<long long> delays;
    int unheard = 0; // steps whose sound is too quiet to find, or later than three ticks
    for (const auto& [step, frameNs] : frames) {
        // The recording's millisecond at the frame's time.
        const auto first = std::lower_bound(at.begin(), at.end(), frameNs);
        if (first == at.end()) continue;
        const std::size_t from = static_cast<std::size_t>(first - at.begin()) / 48;
        // The step's sound was handed over a tick before its frame; it is
        // looked for from then on. Only steps whose sound starts in silence
        // count: what still sounds before it would hide its start.
        if (from < 60 + 30) continue;
        const std::size_t begin = from - 60;
        bool quiet = true;
        for (std::size_t ms = begin - 30; quiet && ms < begin; ++ms)
            quiet = loud[ms] < 30;
        if (!quiet) continue;
        // Up to three ticks after the frame, short of the next step's sound.
        bool found = false;
        for (std::size_t ms = begin; ms < from + 170 && ms < loud.size() && !found; ++ms) {
            if (loud[ms] > 60) {
                delays.push_back((at[ms * 48] - frameNs) / 1'000'000);
                found = true;
            }
        }
        unheard += !found;
    }
    if (delays.empty()) return Fail("no step's sound found after its frame");
    std::vector<long long> sorted = delays;
    std::sort(sorted.begin(), sorted.end());
    const long long within = std::count_if(sorted.begin(), sorted.end(),
                                           [](long long d) { return d >= -57 && d <= 57; });
    std::printf("steps measured %zu, not found %d\n", sorted.size(), unheard);
    std::printf("delay-ms median %lld p90 %lld max %lld min %lld\n", sorted[sorted.size() / 2],
                sorted[sorted.size() * 9 / 10], sorted.back(), sorted.front());
    std::printf("within-one-tick %lld of %zu\n", within, sorted.size());
    std::printf("delays-ms");
    for (const long long d : sorted)
        std::printf(" %lld", d);
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "stamp") == 0) return Stamp(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "play") == 0) return Play(argc, argv);
    return Fail("usage: rokkadu-soundlatency stamp PREFIX | play LEVELSOURCE PREFIX");
}
