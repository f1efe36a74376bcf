// The desktop's sound against a real sound server: the game plays a level's
// solution while the server's null sink is recorded into recording.raw (48
// kHz stereo, 16 bits), then the recording is searched for sound where a gem
// is taken and for silence while M has the sound off. Run by
// sound_server_test.sh, which starts the server and the recording.
//
//   rokkadu-soundcheck LEVELSOURCE
//
// Runs in the working directory of a scratch game tree. Exit status 0 when
// the recording holds what it should, 1 with the reason otherwise.
#include "CaveText.h"
#include "LevelSource.h"
#include "Rokkadu.h"
#include "SoundOutput.h"
#include "TextFile.h"
#include "Unit1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int IntroTicks = 15;

struct Mark {
    qint64 Ms; // since the recording started
    const char* What;
};

// The loudest 20 ms of the recording between two times, as RMS.
double LoudestRms(const std::vector<std::int16_t>& s, qint64 fromMs, qint64 toMs) {
    const auto frame = [](qint64 ms) {
        return static_cast<std::size_t>(std::max<qint64>(ms, 0) * 48);
    };
    const std::size_t window = 20 * 48;
    double best = 0;
    for (std::size_t f = frame(fromMs); f + window <= frame(toMs) && 2 * (f + window) <= s.size();
         f += window / 2) {
        double sum = 0;
        for (std::size_t i = 2 * f; i < 2 * (f + window); ++i)
            sum += double(s[i]) * s[i];
        best = std::max(best, std::sqrt(sum / (2 * window)));
    }
    return best;
}

// The plain RMS of the recording between two times.
double Rms(const std::vector<std::int16_t>& s, qint64 fromMs, qint64 toMs) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = static_cast<std::size_t>(fromMs) * 96;
         i < static_cast<std::size_t>(toMs) * 96 && i < s.size(); ++i, ++count)
        sum += double(s[i]) * s[i];
    return count == 0 ? 0 : std::sqrt(sum / double(count));
}

// The times where a sound starts after at least 40 ms of silence.
std::vector<qint64> Onsets(const std::vector<std::int16_t>& s) {
    std::vector<qint64> onsets;
    qint64 quiet = 40;
    for (qint64 ms = 0; (ms + 5) * 96 <= static_cast<qint64>(s.size()); ms += 5) {
        const double rms = Rms(s, ms, ms + 5);
        if (rms > 100 && quiet >= 40) onsets.push_back(ms);
        quiet = rms < 30 ? quiet + 5 : 0;
    }
    return onsets;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "rokkadu-soundcheck: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: rokkadu-soundcheck LEVELSOURCE");
    rk::LevelSource source;
    std::string text, error;
    auto map = std::make_unique<rk::LevelMap>();
    std::vector<rk::StepInput> steps;
    if (!rk::ReadWholeFile(argv[1], text) || !rk::ParseLevelSource(text, source, error) ||
        !rk::ParseCave(source.Cave, *map, error) || !rk::ParseSteps(source.Solution, steps, error))
        return Fail(std::string("cannot read ") + argv[1] + ": " + error);

    // The game's own run, step for step beside it, tells which steps take a
    // gem and which would sound at all.
    auto world = std::make_unique<rk::WorldState>();
    auto cave = std::make_unique<rk::LevelMap>(*map);
    if (rk::StartLevel(*world, *cave, 0) != rk::StepResult::Done) return Fail("cave too full");
    std::vector<bool> gem(steps.size() + 1), sounds(steps.size() + 1);
    for (std::size_t n = 0; n < steps.size(); ++n) {
        rk::StepEvents events;
        (void)rk::Step(*world, *cave, steps[n], &events);
        for (int i = 0; i < events.Count; ++i) {
            sounds[n + 1] = true;
            if (events.List[static_cast<std::size_t>(i)].Kind == rk::EventKind::GemTaken)
                gem[n + 1] = true;
        }
    }
    // The sound off from the step after the first gem for ten steps, the
    // middle of which must be heard silent.
    std::size_t firstGem = 0;
    while (firstGem < gem.size() && !gem[firstGem])
        ++firstGem;
    if (firstGem + 12 >= steps.size()) return Fail("the solution takes no gem early enough");
    const std::size_t muteAfter = firstGem + 1, unmuteAfter = firstGem + 11;
    int mutedSounds = 0;
    for (std::size_t n = muteAfter + 1; n <= unmuteAfter; ++n)
        mutedSounds += sounds[n];
    if (mutedSounds == 0) return Fail("nothing would sound while muted: choose another level");

    const QString raw = QStringLiteral("recording.raw");
    std::vector<Mark> marks;
    QElapsedTimer clock;
    std::vector<qint64> sounding; // when each step that sounds with the sound on ran
    int result = 0;
    const int status = rk::RunRokkadu(argc, argv, [&](rk::TForm1& form) {
        clock.start();
        QTimer::singleShot(500, &form, [&form] {
            form.ComboBox1->setEditText(QStringLiteral("Zvuk"));
            form.ComboBox1Change();
            form.BitBtn1Click();
        });
        // Counted after the window's own handler of each tick: tick 15 + 4n
        // runs step n, so the key of step n is pressed after tick 15 + 4n - 3.
        auto ticks = std::make_shared<int>(0);
        QObject::connect(form.Timer1, &QTimer::timeout, &form, [&, ticks] {
            const int t = ++*ticks;
            if (t > IntroTicks && (t - IntroTicks) % 4 == 0) {
                const std::size_t n = static_cast<std::size_t>((t - IntroTicks) / 4);
                if (n <= steps.size() && sounds[n] && (n <= muteAfter || n > unmuteAfter))
                    sounding.push_back(clock.elapsed());
                if (n <= steps.size() && gem[n]) marks.push_back({clock.elapsed(), "gem"});
                if (n == muteAfter || n == unmuteAfter) {
                    form.FormKeyDown(rk::VkM, false);
                    form.FormKeyUp(rk::VkM, false);
                    marks.push_back({clock.elapsed(), n == muteAfter ? "off" : "on"});
                }
                if (n >= steps.size()) {
                    QTimer::singleShot(1500, qApp, [] { QCoreApplication::quit(); });
                    return;
                }
            }
            if (t > IntroTicks && (t - IntroTicks) % 4 == 1) {
                const std::size_t n = static_cast<std::size_t>((t - IntroTicks) / 4);
                if (n < steps.size() && steps[n].Command != rk::CommandNone) {
                    form.FormKeyDown(rk::CommandKey(steps[n].Command), steps[n].Snap);
                }
            }
        });
    });
    if (result != 0) return result;
    if (status != 0) return Fail("the game ended with status " + std::to_string(status));

    // The recording is larger than any file the game reads: no bound here.
    const std::string bytes = rk::ReadWholeFile(raw.toStdString());
    if (bytes.empty()) return Fail("no recording");
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    std::printf("recorded %.1f s\n", samples.size() / 2 / 48000.0);

    // The recording and the clock start apart, and the server plays what it
    // gets a little later. The steps that sound put the two on one time line:
    // the shift that lines up the most of them with a sound starting in the
    // recording (within 60 ms: what waits in the sink when a tick is written
    // varies by up to a tick). One step alone is not enough: in some runs
    // the first sound heard was that of a later step than the first that
    // sounds, which put every mark a step off.
    const std::vector<qint64> onsets = Onsets(samples);
    qint64 shift = 0;
    std::size_t best = 0;
    for (const qint64 e : sounding) {
        for (const qint64 o : onsets) {
            std::size_t matched = 0;
            for (const qint64 f : sounding) {
                const auto near = std::lower_bound(onsets.begin(), onsets.end(), f + o - e - 60);
                matched += near != onsets.end() && *near <= f + o - e + 60;
            }
            if (matched > best) best = matched, shift = o - e;
        }
    }
    std::printf("%zu of %zu steps that sound heard starting, %lld ms after the clock said\n", best,
                sounding.size(), static_cast<long long>(shift));
    if (2 * best < sounding.size()) return Fail("the steps that sound are not heard at their time");
    for (Mark& m : marks)
        m.Ms += shift;
    qint64 off = -1, on = -1;
    int gems = 0;
    for (const Mark& m : marks) {
        if (std::string(m.What) == "off") off = m.Ms;
        if (std::string(m.What) == "on") on = m.Ms;
    }
    for (const Mark& m : marks) {
        if (std::string(m.What) != "gem") continue;
        if (m.Ms > off && m.Ms < on + 300) continue; // taken while muted
        const double rms = LoudestRms(samples, m.Ms - 30, m.Ms + 300);
        std::printf("gem at %lld ms: loudest %0.f\n", static_cast<long long>(m.Ms), rms);
        if (rms < 1000)
            return Fail("no sound where a gem is taken at " + std::to_string(m.Ms) + " ms");
        ++gems;
    }
    if (gems == 0) return Fail("no gem was taken with the sound on");
    // What was queued when M came still plays out: a sixth of a second. M
    // again lets the sounds still running be heard at once. The line-up may
    // be off by the sink's varying fill at either end.
    const double muted = LoudestRms(samples, off + 250, on - 100);
    std::printf("muted from %lld to %lld ms: loudest %.0f\n", static_cast<long long>(off),
                static_cast<long long>(on), muted);
    if (muted > 30) return Fail("sound while M had switched it off");
    if (rk::ReadWholeFile(rk::SoundSettingFile) != "sound on\n")
        return Fail("the switch was not kept in the settings file");
    std::printf("ok\n");
    return 0;
}
