// The session's sound: the effects read at start, each step's events handed
// to the mixer, each tick's samples handed to the front end, the M switch.
#pragma once

#include "Session.h"

namespace rk {

// Reads the effects from the working directory. Without them the game plays
// silently: nothing is said, since a game without sound is still the game.
void LoadSounds(Session& s);

// Starts the effects of the step just run, placed by the view that shows it.
void SoundOfStep(Session& s);

// Renders this tick's sound and gives it to the host, while the sound is on.
void SoundOfTick(Session& s, SessionHost& host);

// M: the sound off or on, and the host told so.
void SwitchSound(Session& s, SessionHost& host);

} // namespace rk
