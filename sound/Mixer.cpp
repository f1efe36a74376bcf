// The mixer: voices started from a step's events, rendered a tick at a time.
#include "Sound.h"

#include <algorithm>

namespace rk {

namespace {

struct SoundInfo {
    const char* File;
    int Priority;
};

// By SoundId. The end of a level and the blasts matter most; digging, heard
// on nearly every step, least.
constexpr std::array<SoundInfo, SoundCount> Sounds = {{
    {"RKDIG.WAV", 1},
    {"RKROCK.WAV", 4},
    {"RKGEMFAL.WAV", 3},
    {"RKPUSH.WAV", 2},
    {"RKGEM.WAV", 5},
    {"RKBLAST.WAV", 8},
    {"RKCRUSH.WAV", 7},
    {"RKEXIT.WAV", 6},
    {"RKWON.WAV", 9},
    {"RKLOST.WAV", 9},
}};

// Equal-power pan over the view's 15 columns, Q15, held short of the hard
// sides so that nothing is ever heard in one ear only.
constexpr std::array<std::int32_t, ViewColumns> PanLeft = {30274, 29523, 28679, 27745, 26724,
                                                           25619, 24433, 23170, 21835, 20431,
                                                           18962, 17434, 15851, 14218, 12540};
constexpr std::array<std::int32_t, ViewColumns> PanRight = {12540, 14218, 15851, 17434, 18962,
                                                            20431, 21835, 23170, 24433, 25619,
                                                            26724, 27745, 28679, 29523, 30274};

// What is out of view sounds at this share of full level (Q15, about -9 dB),
// near enough to warn, far enough not to be mistaken for what is seen.
constexpr std::int32_t OffViewGain = 11500;

// The effects of an event, none or up to two.
int SoundsOf(const StepEvent& e, std::array<SoundId, 2>& out) {
    switch (e.Kind) {
    case EventKind::Landed:
        out[0] = e.Object == Gem ? SoundId::GemFall : SoundId::Rock;
        return 1;
    case EventKind::Pushed:
        out[0] = SoundId::Push;
        return 1;
    case EventKind::Dug:
        out[0] = SoundId::Dig;
        return 1;
    case EventKind::GemTaken:
        out[0] = SoundId::Gem;
        return 1;
    case EventKind::BombExploded:
    case EventKind::MonsterExploded:
        out[0] = SoundId::Blast;
        return 1;
    case EventKind::MonsterCrushed:
        out[0] = SoundId::Crush;
        return 1;
    case EventKind::ExitOpened:
        out[0] = SoundId::Exit;
        return 1;
    case EventKind::PlayerDied:
        // The player's end is a blast too, also when it was given up.
        out[0] = SoundId::Blast;
        out[1] = SoundId::Lost;
        return 2;
    case EventKind::LevelWon:
        out[0] = SoundId::Won;
        return 1;
    }
    return 0;
}

} // namespace

const char* SoundFileName(SoundId id) {
    return Sounds[static_cast<std::size_t>(id)].File;
}

int SoundPriority(SoundId id) {
    return Sounds[static_cast<std::size_t>(id)].Priority;
}

void ResetMixer(Mixer& mixer) {
    mixer = Mixer{};
}

void StartVoice(Mixer& mixer, const SoundBank& bank, SoundId id, std::int32_t gainLeft,
                std::int32_t gainRight) {
    if (bank.Samples[static_cast<std::size_t>(id)].empty()) return;
    // A free voice, else the least important one that matters no more than
    // this effect, the oldest of those.
    Voice* chosen = nullptr;
    for (Voice& v : mixer.Voices) {
        if (!v.Active) {
            chosen = &v;
            break;
        }
    }
    if (chosen == nullptr) {
        for (Voice& v : mixer.Voices) {
            if (SoundPriority(v.Sound) > SoundPriority(id)) continue;
            if (chosen == nullptr || SoundPriority(v.Sound) < SoundPriority(chosen->Sound) ||
                (SoundPriority(v.Sound) == SoundPriority(chosen->Sound) &&
                 v.Started < chosen->Started))
                chosen = &v;
        }
    }
    if (chosen == nullptr) return;
    chosen->Active = true;
    chosen->Sound = id;
    chosen->Position = 0;
    chosen->GainLeft = gainLeft;
    chosen->GainRight = gainRight;
    chosen->Started = mixer.Steps;
}

void TriggerStep(Mixer& mixer, const SoundBank& bank, const StepEvents& events,
                 const ViewPlace& view) {
    ++mixer.Steps;
    // Per effect: how many of its events lie in view, the sum of their view
    // columns, and the nearest edge column of those that do not.
    std::array<int, SoundCount> seen{};
    std::array<int, SoundCount> columnSum{};
    std::array<int, SoundCount> unseen{};
    std::array<int, SoundCount> unseenColumnSum{};
    for (int i = 0; i < events.Count && i < MaxStepEvents; ++i) {
        const StepEvent& e = events.List[static_cast<std::size_t>(i)];
        std::array<SoundId, 2> ids{};
        const int n = SoundsOf(e, ids);
        const int col = e.Col - view.Left;
        const int row = e.Row - view.Top;
        const bool inView = col >= 0 && col < ViewColumns && row >= 0 && row < ViewRows;
        for (int k = 0; k < n; ++k) {
            const auto s = static_cast<std::size_t>(ids[static_cast<std::size_t>(k)]);
            if (inView) {
                ++seen[s];
                columnSum[s] += col;
            } else {
                ++unseen[s];
                unseenColumnSum[s] += std::clamp(col, 0, ViewColumns - 1);
            }
        }
    }
    // Most important first, so that they find voices before the rest.
    for (int priority = 9; priority >= 1; --priority) {
        for (int s = 0; s < SoundCount; ++s) {
            const auto id = static_cast<SoundId>(s);
            if (SoundPriority(id) != priority) continue;
            const auto i = static_cast<std::size_t>(s);
            if (seen[i] == 0 && unseen[i] == 0) continue;
            const bool inView = seen[i] > 0;
            const int column = inView ? columnSum[i] / seen[i] : unseenColumnSum[i] / unseen[i];
            const std::int32_t level = inView ? 32768 : OffViewGain;
            const auto c = static_cast<std::size_t>(column);
            StartVoice(mixer, bank, id, PanLeft[c] * level >> 15, PanRight[c] * level >> 15);
        }
    }
}

void RenderTick(Mixer& mixer, const SoundBank& bank, TickSamples& out) {
    std::array<std::int32_t, TickFrames * SoundChannels> sum{};
    for (Voice& v : mixer.Voices) {
        if (!v.Active) continue;
        const std::vector<std::int16_t>& samples = bank.Samples[static_cast<std::size_t>(v.Sound)];
        const std::size_t left = samples.size() > v.Position ? samples.size() - v.Position : 0;
        const std::size_t frames = std::min<std::size_t>(left, TickFrames);
        const std::int16_t* from = samples.data() + v.Position;
        for (std::size_t f = 0; f < frames; ++f) {
            const std::int32_t x = from[f];
            sum[2 * f] += x * v.GainLeft >> 15;
            sum[2 * f + 1] += x * v.GainRight >> 15;
        }
        v.Position += static_cast<std::uint32_t>(frames);
        if (v.Position >= samples.size()) v.Active = false;
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

bool MixerBusy(const Mixer& mixer) {
    for (const Voice& v : mixer.Voices)
        if (v.Active) return true;
    return false;
}

} // namespace rk
