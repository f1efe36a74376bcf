// The sound of a whole run, tick by tick as the game makes it.
#include "Sound.h"

#include <memory>

namespace rk {

bool RenderRun(const LevelMap& map, const std::vector<StepInput>& steps, const SoundBank& bank,
               std::vector<std::int16_t>& out) {
    // The caller's map is copied so that the steps change only this copy; the world and the mixer
    // start fresh, and the mixer starts silent.
    auto cave = std::make_unique<LevelMap>(map);
    auto world = std::make_unique<WorldState>();
    auto mixer = std::make_unique<Mixer>();
    StepEvents events;
    TickSamples tick{};
    // Each rendered tick mixes every voice and appends TickFrames stereo frames to `out`, which is
    // 2736 × 2 = 5472 samples per tick.
    const auto render = [&](int ticks) {
        for (int t = 0; t < ticks; ++t) {
            RenderTick(*mixer, bank, tick);
            out.insert(out.end(), tick.begin(), tick.end());
        }
    };
    // A start that fails returns before any sample is appended, so `out` is left as the caller
    // gave it.
    if (StartLevel(*world, *cave, 0) != StepResult::Done) return false;
    render(SoundStepTicks); // the ticks before the first step
    for (const StepInput& step : steps) {
        if (Step(*world, *cave, step, &events) != StepResult::Done) return false;
        ViewPlace view;
        // The view is worked out after the step has moved the world, so panning and level follow
        // where the view stands now.
        ViewOrigin(1, *cave, *world, view.Left, view.Top);
        TriggerStep(*mixer, bank, events, view);
        render(SoundStepTicks);
    }
    // Rendering one tick at a time lets the ring-out stop within a tick of the last voice ending,
    // rather than at a step boundary.
    while (MixerBusy(*mixer))
        render(1);
    return true;
}

std::uint64_t SoundHash(const std::vector<std::int16_t>& samples) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::int16_t s : samples) {
        const auto u = static_cast<std::uint16_t>(s);
        for (const std::uint8_t b :
             {static_cast<std::uint8_t>(u & 0xff), static_cast<std::uint8_t>(u >> 8)}) {
            h ^= b;
            h *= 1099511628211ull;
        }
    }
    return h;
}

} // namespace rk
