// The game's sound effects, synthesised: every effect from tones, noise and
// envelopes, the same samples on every machine.
#pragma once

#include "Sound.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rk {

// The samples of effect `id`: mono 16-bit at SoundRate, starting and ending
// at rest, its loudness set to the effect's place in the mix.
std::vector<std::int16_t> SynthesiseEffect(SoundId id);

// The loudness of samples: the level of the loudest 50 ms, as RMS in dB
// below full scale (0 for a full-scale square wave; -inf for silence).
double LoudnessDb(const std::vector<std::int16_t>& samples);

// The peak level in dB below full scale.
double PeakDb(const std::vector<std::int16_t>& samples);

// Every effect synthesised into a bank, as the game would read them.
void SynthesiseBank(SoundBank& bank);

// The signature of the sound of shipped levels: for each level source (a
// path to data/levels/LEVELnn.txt), a line with the level's name and the hash
// of the sound of its solution. False with `error` set for a source that
// cannot be read.
bool SoundSignature(const std::vector<std::string>& sources, std::string& lines,
                    std::string& error);

} // namespace rk
