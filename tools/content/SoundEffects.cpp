// The sound effects: small additive, FM and noise voices with envelopes.
//
// Everything is plain arithmetic on doubles (own sine, own noise, decays by
// repeated multiplication, no library maths), so the samples are the same
// bytes on every machine that builds the game.
#include "SoundEffects.h"

#include "CaveText.h"
#include "LevelSource.h"
#include "TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace rk {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = SoundRate;

// sin(2 pi t) for a phase t in turns: reduced to a quarter turn, then a
// short series, good to a millionth.
double Sine(double t) {
    t -= static_cast<double>(static_cast<long long>(t));
    if (t < 0) t += 1;
    // Into [-0.25, 0.25] turns, where the series converges fast.
    if (t > 0.75)
        t -= 1;
    else if (t > 0.25)
        t = 0.5 - t;
    const double x = 2 * Pi * t;
    const double x2 = x * x;
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110)))));
}

// A fixed stream of white noise in [-1, 1).
struct Noise {
    std::uint32_t State;
    explicit Noise(std::uint32_t seed) : State(seed) {}
    double Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return static_cast<double>(State) / 2147483648.0 - 1.0;
    }
};

// The factor that lowers a level by 1/e over `seconds` when applied per sample.
double DecayFactor(double seconds) {
    return 1.0 - 1.0 / (seconds * Rate);
}

// The coefficient of a one-pole low-pass filter with corner `hz`.
double LowPass(double hz) {
    const double w = 2 * Pi * hz / Rate;
    return w / (1 + w);
}

int Samples(double seconds) {
    return static_cast<int>(seconds * Rate + 0.5);
}

// An effect being built: samples as doubles, any length.
struct Track {
    std::vector<double> S;
    explicit Track(double seconds) : S(static_cast<std::size_t>(Samples(seconds)), 0.0) {}
    double& At(int i) { return S[static_cast<std::size_t>(i)]; }
    int Size() const { return static_cast<int>(S.size()); }
};

// A struck tone: partials at `freq` times each ratio with their levels, the
// pitch gliding exponentially from `freq` towards `freqEnd`, attack then an
// exponential decay of time constant `decay`.
struct Tone {
    double Start = 0;   // seconds
    double Freq = 440;  // Hz at the start
    double FreqEnd = 0; // Hz it glides towards; 0 for none
    double Glide = 0.1; // the glide's time constant, seconds
    double Level = 1;
    double Attack = 0.002;
    double Decay = 0.1;
    double Length = 0.5;                        // seconds until it is cut (with a short fade)
    double Vibrato = 0;                         // depth as a share of the pitch
    double VibratoRate = 6;                     // Hz
    double Fm = 0;                              // FM index at the start, fading with FmDecay
    double FmRatio = 1.4;                       // modulator to carrier
    double FmDecay = 0.08;                      // seconds
    std::array<double, 4> Partials{1, 0, 0, 0}; // levels of harmonics 1 to 4
};

void AddTone(Track& track, const Tone& t) {
    const int first = Samples(t.Start);
    const int count = std::min(Samples(t.Length), track.Size() - first);
    const int attack = std::max(1, Samples(t.Attack));
    const int fade = std::min(count, Samples(0.008));
    const double decay = DecayFactor(t.Decay);
    const double glide = DecayFactor(t.Glide);
    const double fmDecay = DecayFactor(t.FmDecay);
    double env = 1;
    double gap = t.FreqEnd > 0 ? t.Freq - t.FreqEnd : 0; // left of the glide
    double fm = t.Fm;
    double phase = 0;
    double modPhase = 0;
    double vibPhase = 0;
    for (int i = 0; i < count; ++i) {
        const double shape = i < attack ? static_cast<double>(i) / attack : env;
        const double tail = i >= count - fade ? static_cast<double>(count - i) / fade : 1;
        double freq = (t.FreqEnd > 0 ? t.FreqEnd + gap : t.Freq);
        freq *= 1 + t.Vibrato * Sine(vibPhase);
        const double mod = fm * Sine(modPhase);
        double v = 0;
        for (std::size_t h = 0; h < t.Partials.size(); ++h)
            if (t.Partials[h] != 0)
                v += t.Partials[h] * Sine(phase * static_cast<double>(h + 1) + mod / (2 * Pi));
        track.At(first + i) += t.Level * shape * tail * v;
        phase += freq / Rate;
        modPhase += freq * t.FmRatio / Rate;
        vibPhase += t.VibratoRate / Rate;
        if (i >= attack) env *= decay;
        gap *= glide;
        fm *= fmDecay;
    }
}

// A burst of filtered noise: attack, exponential decay, the low-pass corner
// gliding from `from` to `to` Hz, minus what lies below `floorHz`; `hold`
// keeps each noise value for that many samples, for a grainier sound.
struct Burst {
    double Start = 0;
    double Level = 1;
    double Attack = 0.002;
    double Decay = 0.05;
    double Length = 0.2;
    double From = 2000;
    double To = 2000;
    double Glide = 0.1;
    double FloorHz = 0;
    int Hold = 1;
    double Tremolo = 0; // depth of a level wobble
    double TremoloRate = 25;
    std::uint32_t Seed = 1;
};

void AddBurst(Track& track, const Burst& b) {
    Noise noise(b.Seed);
    const int first = Samples(b.Start);
    const int count = std::min(Samples(b.Length), track.Size() - first);
    const int attack = std::max(1, Samples(b.Attack));
    const int fade = std::min(count, Samples(0.01));
    const double decay = DecayFactor(b.Decay);
    const double glide = DecayFactor(b.Glide);
    const double floor = b.FloorHz > 0 ? LowPass(b.FloorHz) : 0;
    double env = 1;
    double gap = b.From - b.To;
    double low = 0, high = 0, low2 = 0, held = 0;
    double trem = 0;
    for (int i = 0; i < count; ++i) {
        if (i % b.Hold == 0) held = noise.Next();
        const double a = LowPass(b.To + gap);
        low += a * (held - low);
        low2 += a * (low - low2); // two poles: a softer top
        high += floor * (low2 - high);
        const double shape = i < attack ? static_cast<double>(i) / attack : env;
        const double tail = i >= count - fade ? static_cast<double>(count - i) / fade : 1;
        const double wobble = 1 - b.Tremolo * (0.5 + 0.5 * Sine(trem));
        track.At(first + i) += b.Level * shape * tail * wobble * (low2 - high);
        if (i >= attack) env *= decay;
        gap *= glide;
        trem += b.TremoloRate / Rate;
    }
}

// Equal-tempered pitch of a note, counted in semitones from A4 (440 Hz),
// without library maths: whole octaves by doubling, the rest from a table.
double Note(int semitones) {
    static constexpr std::array<double, 12> Steps = {
        1.0,         1.059463094, 1.122462048, 1.189207115, 1.259921050, 1.334839854,
        1.414213562, 1.498307077, 1.587401052, 1.681792831, 1.781797436, 1.887748625};
    double f = 440;
    while (semitones < 0) {
        semitones += 12;
        f /= 2;
    }
    while (semitones >= 12) {
        semitones -= 12;
        f *= 2;
    }
    return f * Steps[static_cast<std::size_t>(semitones)];
}

// Semitones from A4 of some notes.
constexpr int C5 = 3, E5 = 7, G5 = 10, C6 = 15, E6 = 19, G6 = 22, B6 = 26, C7 = 27;
constexpr int E4 = -5, F4 = -4, Fs4 = -3, G4 = -2, As3 = -11;

Track MakeDig() {
    // Two quick grains of coarse, dark noise: a spade biting twice. Short and
    // soft, as it sounds on nearly every step.
    Track t(0.12);
    Burst b;
    b.Decay = 0.018;
    b.Length = 0.07;
    b.From = 2600;
    b.To = 900;
    b.Glide = 0.03;
    b.FloorHz = 250;
    b.Hold = 5;
    b.Seed = 11;
    AddBurst(t, b);
    b.Start = 0.042;
    b.Level = 0.6;
    b.Length = 0.075;
    b.Seed = 12;
    AddBurst(t, b);
    return t;
}

Track MakeRock() {
    // A low thud that drops in pitch, with a short knock of dark noise on top
    // so that it is heard on small speakers too.
    Track t(0.32);
    Tone body;
    body.Freq = 150;
    body.FreqEnd = 55;
    body.Glide = 0.05;
    body.Decay = 0.07;
    body.Length = 0.32;
    body.Partials = {1, 0.45, 0.15, 0};
    AddTone(t, body);
    Burst knock;
    knock.Level = 0.9;
    knock.Decay = 0.02;
    knock.Length = 0.12;
    knock.From = 1400;
    knock.To = 300;
    knock.Glide = 0.02;
    knock.FloorHz = 60;
    knock.Seed = 21;
    AddBurst(t, knock);
    return t;
}

Track MakeGemFall() {
    // A small glassy clink: high inharmonic partials that die away fast.
    Track t(0.2);
    const std::array<double, 3> freqs = {2794, 4310, 6120};
    const std::array<double, 3> levels = {1, 0.5, 0.25};
    for (std::size_t i = 0; i < freqs.size(); ++i) {
        Tone p;
        p.Freq = freqs[i];
        p.Level = levels[i];
        p.Attack = 0.001;
        p.Decay = 0.045 - 0.01 * static_cast<double>(i);
        p.Length = 0.2;
        AddTone(t, p);
    }
    Burst tick;
    tick.Level = 0.3;
    tick.Attack = 0.0005;
    tick.Decay = 0.003;
    tick.Length = 0.02;
    tick.From = tick.To = 6000;
    tick.FloorHz = 2000;
    tick.Seed = 31;
    AddBurst(t, tick);
    return t;
}

Track MakePush() {
    // Stone dragged over stone: low noise that judders, over a low hum.
    Track t(0.22);
    Burst grind;
    grind.Attack = 0.03;
    grind.Decay = 0.12;
    grind.Length = 0.22;
    grind.From = grind.To = 520;
    grind.FloorHz = 70;
    grind.Hold = 3;
    grind.Tremolo = 0.7;
    grind.TremoloRate = 31;
    grind.Seed = 41;
    AddBurst(t, grind);
    Tone hum;
    hum.Freq = 82;
    hum.Level = 0.35;
    hum.Attack = 0.03;
    hum.Decay = 0.1;
    hum.Length = 0.22;
    hum.Partials = {1, 0.6, 0.3, 0};
    AddTone(t, hum);
    return t;
}

Track MakeGem() {
    // A bright bell, two notes a fifth apart, rising: the one sound a player
    // wants to hear again.
    Track t(0.42);
    Tone bell;
    bell.Attack = 0.002;
    bell.Decay = 0.11;
    bell.Length = 0.34;
    bell.Fm = 1.8;
    bell.FmRatio = 3.5;
    bell.FmDecay = 0.05;
    bell.Freq = Note(E6);
    AddTone(t, bell);
    bell.Start = 0.07;
    bell.Freq = Note(B6);
    bell.Decay = 0.13;
    AddTone(t, bell);
    return t;
}

Track MakeBlast() {
    // A boom: a falling sub tone under a roar of noise whose top closes
    // slowly, with the first crackle of debris.
    Track t(0.78);
    Tone boom;
    boom.Freq = 90;
    boom.FreqEnd = 32;
    boom.Glide = 0.12;
    boom.Level = 0.9;
    boom.Attack = 0.004;
    boom.Decay = 0.18;
    boom.Length = 0.78;
    boom.Partials = {1, 0.35, 0, 0};
    AddTone(t, boom);
    Burst roar;
    roar.Level = 1.3;
    roar.Attack = 0.003;
    roar.Decay = 0.16;
    roar.Length = 0.78;
    roar.From = 5000;
    roar.To = 180;
    roar.Glide = 0.12;
    roar.FloorHz = 40;
    roar.Hold = 2;
    roar.Seed = 51;
    AddBurst(t, roar);
    Burst crackle;
    crackle.Level = 0.5;
    crackle.Attack = 0.001;
    crackle.Decay = 0.012;
    crackle.Length = 0.05;
    crackle.From = crackle.To = 3500;
    crackle.FloorHz = 800;
    for (int i = 0; i < 5; ++i) {
        crackle.Start = 0.06 + 0.047 * i + 0.011 * (i % 2);
        crackle.Seed = static_cast<std::uint32_t>(60 + i);
        crackle.Level = 0.5 - 0.07 * i;
        AddBurst(t, crackle);
    }
    return t;
}

Track MakeCrush() {
    // A squelch that sinks (the monster), then three small pings rising (the
    // gems it leaves).
    Track t(0.46);
    Tone squelch;
    squelch.Freq = 520;
    squelch.FreqEnd = 110;
    squelch.Glide = 0.05;
    squelch.Attack = 0.003;
    squelch.Decay = 0.07;
    squelch.Length = 0.2;
    squelch.Fm = 3;
    squelch.FmRatio = 1.5;
    squelch.FmDecay = 0.1;
    AddTone(t, squelch);
    Tone ping;
    ping.Level = 0.45;
    ping.Attack = 0.001;
    ping.Decay = 0.045;
    ping.Length = 0.16;
    const std::array<int, 3> notes = {C7, C7 + 4, C7 + 7};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        ping.Start = 0.17 + 0.06 * static_cast<double>(i);
        ping.Freq = Note(notes[i]);
        AddTone(t, ping);
    }
    return t;
}

Track MakeExit() {
    // A rising call of four hollow notes: the way out is open.
    Track t(0.56);
    Tone n;
    n.Level = 0.8;
    n.Attack = 0.004;
    n.Decay = 0.12;
    n.Length = 0.24;
    n.Partials = {1, 0, 0.3, 0};
    const std::array<int, 4> notes = {C5, E5, G5, C6};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        n.Start = 0.08 * static_cast<double>(i);
        n.Freq = Note(notes[i]);
        if (i == notes.size() - 1) {
            n.Decay = 0.2;
            n.Length = 0.32;
            n.Vibrato = 0.006;
        }
        AddTone(t, n);
    }
    return t;
}

Track MakeWon() {
    // The jingle: three quick notes up, then the major chord held.
    Track t(0.98);
    Tone n;
    n.Level = 0.7;
    n.Attack = 0.004;
    n.Decay = 0.14;
    n.Length = 0.2;
    n.Partials = {1, 0.25, 0.1, 0};
    const std::array<int, 3> run = {C6, E6, G6};
    for (std::size_t i = 0; i < run.size(); ++i) {
        n.Start = 0.1 * static_cast<double>(i);
        n.Freq = Note(run[i]);
        AddTone(t, n);
    }
    n.Start = 0.32;
    n.Decay = 0.26;
    n.Length = 0.66;
    n.Level = 0.45;
    n.Vibrato = 0.004;
    for (int note : {C6, E6, G6, C7}) {
        n.Freq = Note(note);
        AddTone(t, n);
    }
    return t;
}

Track MakeLost() {
    // The sting: a slow fall of three notes and a last one that sags and
    // wavers, over a low dissonant drone.
    Track t(0.92);
    Tone n;
    n.Attack = 0.01;
    n.Decay = 0.2;
    n.Length = 0.16;
    n.Partials = {1, 0, 0.11, 0}; // hollow, like a muted horn
    const std::array<int, 3> fall = {G4, Fs4, F4};
    for (std::size_t i = 0; i < fall.size(); ++i) {
        n.Start = 0.15 * static_cast<double>(i);
        n.Freq = Note(fall[i]);
        AddTone(t, n);
    }
    n.Start = 0.45;
    n.Freq = Note(E4);
    n.FreqEnd = Note(E4) * 0.94;
    n.Glide = 0.3;
    n.Decay = 0.3;
    n.Length = 0.47;
    n.Vibrato = 0.015;
    n.VibratoRate = 5;
    AddTone(t, n);
    Tone drone;
    drone.Start = 0.45;
    drone.Freq = Note(As3);
    drone.Level = 0.35;
    drone.Attack = 0.02;
    drone.Decay = 0.3;
    drone.Length = 0.47;
    drone.Partials = {1, 0.3, 0, 0};
    AddTone(t, drone);
    return t;
}

// Each effect's loudness in the mix (dB below full scale, the loudest 50 ms):
// what warns or rewards stands out, what repeats stays in the background.
double TargetDb(SoundId id) {
    switch (id) {
    case SoundId::Dig:
        return -23;
    case SoundId::Rock:
        return -17;
    case SoundId::GemFall:
        return -21;
    case SoundId::Push:
        return -20;
    case SoundId::Gem:
        return -16;
    case SoundId::Blast:
        return -12;
    case SoundId::Crush:
        return -15;
    case SoundId::Exit:
        return -16;
    case SoundId::Won:
    case SoundId::Lost:
        return -15;
    }
    return -20;
}

// The loudest 50 ms, as RMS of values on the scale of full = 1.
double LoudestRms(const std::vector<double>& s) {
    const std::size_t window = static_cast<std::size_t>(Samples(0.05));
    double best = 0;
    for (std::size_t at = 0; at < s.size(); at += window / 4) {
        double sum = 0;
        const std::size_t end = std::min(s.size(), at + window);
        for (std::size_t i = at; i < end; ++i)
            sum += s[i] * s[i];
        best = std::max(best, sum / static_cast<double>(window));
    }
    return std::sqrt(best);
}

double ToDb(double level) {
    return level > 0 ? 20 * std::log10(level) : -1e9;
}

} // namespace

std::vector<std::int16_t> SynthesiseEffect(SoundId id) {
    Track t(0);
    switch (id) {
    case SoundId::Dig:
        t = MakeDig();
        break;
    case SoundId::Rock:
        t = MakeRock();
        break;
    case SoundId::GemFall:
        t = MakeGemFall();
        break;
    case SoundId::Push:
        t = MakePush();
        break;
    case SoundId::Gem:
        t = MakeGem();
        break;
    case SoundId::Blast:
        t = MakeBlast();
        break;
    case SoundId::Crush:
        t = MakeCrush();
        break;
    case SoundId::Exit:
        t = MakeExit();
        break;
    case SoundId::Won:
        t = MakeWon();
        break;
    case SoundId::Lost:
        t = MakeLost();
        break;
    }
    // Scaled to the effect's loudness, the peak kept 1 dB under full scale.
    // The scale is rounded to a power-of-two fraction so that it, too, is the
    // same on every machine whatever its library's logarithms.
    const double rms = LoudestRms(t.S);
    double peak = 0;
    for (double v : t.S)
        peak = std::max(peak, std::fabs(v));
    double scale = rms > 0 ? std::pow(10.0, TargetDb(id) / 20) / rms : 0;
    if (peak * scale > 0.89) scale = 0.89 / peak;
    scale = std::floor(scale * 4096) / 4096;
    std::vector<std::int16_t> out(t.S.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double v = std::clamp(t.S[i] * scale * 32767, -32767.0, 32767.0);
        out[i] = static_cast<std::int16_t>(v < 0 ? -static_cast<int>(-v + 0.5)
                                                 : static_cast<int>(v + 0.5));
    }
    return out;
}

double LoudnessDb(const std::vector<std::int16_t>& samples) {
    std::vector<double> s(samples.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = samples[i] / 32768.0;
    return ToDb(LoudestRms(s));
}

double PeakDb(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t v : samples)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return ToDb(peak / 32768.0);
}

void SynthesiseBank(SoundBank& bank) {
    for (int s = 0; s < SoundCount; ++s)
        bank.Samples[static_cast<std::size_t>(s)] = SynthesiseEffect(static_cast<SoundId>(s));
}

bool SoundSignature(const std::vector<std::string>& sources, std::string& lines,
                    std::string& error) {
    auto bank = std::make_unique<SoundBank>();
    SynthesiseBank(*bank);
    lines.clear();
    for (const std::string& path : sources) {
        std::string text;
        LevelSource source;
        auto map = std::make_unique<LevelMap>();
        std::vector<StepInput> steps;
        if (!ReadWholeFile(path, text) || !ParseLevelSource(text, source, error) ||
            !ParseCave(source.Cave, *map, error) || !ParseSteps(source.Solution, steps, error)) {
            error = path + ": " + (error.empty() ? "cannot read the file" : error);
            return false;
        }
        std::vector<std::int16_t> sound;
        if (!RenderRun(*map, steps, *bank, sound)) {
            error = path + ": the cave is too full to play";
            return false;
        }
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(SoundHash(sound)));
        lines += std::filesystem::path(path).stem().string() + " " + hash + "\n";
    }
    return true;
}

} // namespace rk
