// The mixer's cost: one tick of sound with every voice busy, and a step's
// events turned into voices, against the 57 ms the tick has.
#include "SoundEffects.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const rk::SoundBank& Bank() {
    static const auto bank = [] {
        auto b = std::make_unique<rk::SoundBank>();
        rk::SynthesiseBank(*b);
        return b;
    }();
    return *bank;
}

// A busy step: something of every kind, in view and out of it.
rk::StepEvents BusyStep() {
    rk::StepEvents events;
    const rk::EventKind kinds[] = {
        rk::EventKind::Landed,     rk::EventKind::Pushed,          rk::EventKind::Dug,
        rk::EventKind::GemTaken,   rk::EventKind::BombExploded,    rk::EventKind::MonsterCrushed,
        rk::EventKind::ExitOpened, rk::EventKind::MonsterExploded, rk::EventKind::LevelWon};
    for (int i = 0; i < rk::MaxStepEvents; ++i) {
        rk::StepEvent& e = events.List[static_cast<std::size_t>(i)];
        e.Kind = kinds[i % 9];
        e.Col = static_cast<std::uint8_t>(2 + i % 38);
        e.Row = static_cast<std::uint8_t>(2 + i % 28);
        e.Object = i % 2 ? rk::Gem : rk::Boulder;
    }
    events.Count = rk::MaxStepEvents;
    return events;
}

// One tick with all eight voices playing the longest effects.
void MixTickAllVoices(benchmark::State& state) {
    const rk::SoundBank& bank = Bank();
    rk::Mixer mixer;
    rk::TickSamples out{};
    for (auto _ : state) {
        state.PauseTiming();
        for (int v = 0; v < rk::VoiceCount; ++v)
            rk::StartVoice(mixer, bank, rk::SoundId::Won, 20000, 20000);
        state.ResumeTiming();
        rk::RenderTick(mixer, bank, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MixTickAllVoices);

// A step's worth of events turned into voices, then its first tick.
void TriggerAndMixBusyStep(benchmark::State& state) {
    const rk::SoundBank& bank = Bank();
    const rk::StepEvents events = BusyStep();
    rk::Mixer mixer;
    rk::TickSamples out{};
    for (auto _ : state) {
        rk::TriggerStep(mixer, bank, events, rk::ViewPlace{10, 8});
        rk::RenderTick(mixer, bank, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(TriggerAndMixBusyStep);

} // namespace

BENCHMARK_MAIN();
