// The session's sound: each step's events into the mixer, each tick's samples out.
#include "Session.h"

namespace rk {

void Session::SetSounds(const SoundBank& bank) {
    Sound.Bank = &bank;
}

void Session::SetSoundOn(bool on) {
    // Switched off, what was ringing stops; switched on, only what comes
    // from then on is heard.
    Sound.On = on;
    ResetMixer(Sound.Voices);
}

void Session::SoundOfStep() {
    if (Sound.Bank == nullptr) return;
    ViewPlace view;
    ViewOrigin(1, Map, World, view.Left, view.Top);
    TriggerStep(Sound.Voices, *Sound.Bank, Sound.Events, view);
}

void Session::SoundOfTick() {
    if (!Sound.On) return;
    if (Sound.Bank == nullptr) {
        Sound.Out.fill(0);
    } else {
        RenderTick(Sound.Voices, *Sound.Bank, Sound.Out);
    }
    Host.PlaySound(Sound.Out);
}

void Session::SwitchSound() {
    SetSoundOn(!Sound.On);
    Host.SoundSwitched(Sound.On);
}

} // namespace rk
