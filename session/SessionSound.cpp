// The session's sound: each step's events into the mixer, each tick's samples out.
#include "SessionSound.h"

namespace rk {

void LoadSounds(Session& s) {
    std::string error;
    if (!LoadSoundBank("", s.Sounds, error)) s.Sounds = SoundBank{};
}

void SoundOfStep(Session& s) {
    ViewPlace view;
    ViewOrigin(1, s.Map, s.World, view.Left, view.Top);
    TriggerStep(s.SoundMixer, s.Sounds, s.Events, view);
}

void SoundOfTick(Session& s, SessionHost& host) {
    if (!s.SoundOn) return;
    RenderTick(s.SoundMixer, s.Sounds, s.SoundOut);
    host.PlaySound(s.SoundOut);
}

void SwitchSound(Session& s, SessionHost& host) {
    SetSoundOn(s, !s.SoundOn);
    host.SoundSwitched(s.SoundOn);
}

void SetSoundOn(Session& s, bool on) {
    // Switched off, what was ringing stops; switched on, only what comes
    // from then on is heard.
    s.SoundOn = on;
    ResetMixer(s.SoundMixer);
}

} // namespace rk
