// The game's sound: the effects it knows, their files, and the mixer that
// renders each tick's samples from the events of the step. No toolkit here:
// a front end only plays the samples a tick leaves.
#pragma once

#include "Presentation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rk {

// --- The output ---

constexpr int SoundRate = 48000;  // frames a second, the effects' rate and the output's
constexpr int SoundTickMs = 57;   // one tick of the game's timer
constexpr int SoundStepTicks = 4; // a game step every fourth tick
constexpr int TickFrames = SoundRate * SoundTickMs / 1000; // 2736: a tick holds whole frames
static_assert(TickFrames * 1000 == SoundRate * SoundTickMs);
constexpr int SoundChannels = 2; // the output is stereo, left then right

// One tick of output: TickFrames frames of interleaved left and right samples.
using TickSamples = std::array<std::int16_t, TickFrames * SoundChannels>;

// --- The effects ---

// Every effect of the game, one file each. The order is the files' and the
// priorities' table order, nothing more.
enum class SoundId : std::uint8_t {
    Dig,     // dirt dug: a short soft scrape, heard on nearly every step
    Rock,    // a boulder or bomb lands: a dull thud
    GemFall, // a gem lands: a small glassy clink
    Push,    // a boulder or bomb pushed: a low grinding scrape
    Gem,     // a gem taken: a bright two-note chime
    Blast,   // a bomb or monster goes off: a boom with a falling roar
    Crush,   // a monster crushed into gems: a squelch and a sparkle
    Exit,    // the exit opens: a rising call
    Won,     // the level won: a short jingle
    Lost,    // the player's end: a falling sting
};
constexpr int SoundCount = 10;

// The file of an effect in the game directory, e.g. "RKDIG.WAV".
const char* SoundFileName(SoundId id);

// How much an effect matters when voices run short: higher wins.
int SoundPriority(SoundId id);

// The samples of every effect, mono 16-bit at SoundRate. Filled once before
// play; an effect without samples is silent.
struct SoundBank {
    std::array<std::vector<std::int16_t>, SoundCount> Samples;
};

// --- WAV files ---

// The bytes of a RIFF/WAVE file of 16-bit PCM samples, `channels` interleaved.
std::vector<std::uint8_t> EncodeWave(const std::int16_t* samples, std::size_t count, int channels,
                                     int rate);

// Reads a RIFF/WAVE file of mono 16-bit PCM at SoundRate from bytes[0..size)
// into `out`. False with `error` set for anything else or a damaged file.
bool DecodeWave(const std::uint8_t* bytes, std::size_t size, std::vector<std::int16_t>& out,
                std::string& error);

// Longest effect file read, in bytes: a few seconds at most.
constexpr std::size_t MaxWaveBytes = 1 << 20;

// Reads every effect from the directory `dir` ("" for the working directory).
// Only regular files are read, without waiting, and at most MaxWaveBytes of
// each. False with `error` naming the first file that cannot be read; the
// effects read so far stay in the bank.
bool LoadSoundBank(const std::string& dir, SoundBank& bank, std::string& error);

// Writes `bytes` to `path` whole or not at all, by the writer every file of
// the game goes through. False with `error` set ("PATH: what failed") when it cannot.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         std::string& error);

// --- The mixer ---

constexpr int VoiceCount = 8; // effects heard at once

// One effect being played.
struct Voice {
    bool Active = false;
    SoundId Sound = SoundId::Dig;
    std::uint32_t Position = 0; // next sample of the effect
    std::int32_t GainLeft = 0;  // Q15: 32768 is full level
    std::int32_t GainRight = 0;
    std::uint32_t Started = 0; // the mixer's step count when it began; older voices yield first
};

// The mixer's whole state. A fresh record is silent.
struct Mixer {
    std::array<Voice, VoiceCount> Voices{};
    std::uint32_t Steps = 0; // steps triggered so far
};

// Where the view stands: the cave cell shown in its top left corner.
struct ViewPlace {
    int Left = 1;
    int Top = 1;
};

// Stops every voice.
void ResetMixer(Mixer& mixer);

// Starts the effects of one step's events. Events of one effect in a step
// sound as one voice: panned to the mean column of those in view, full level
// when any is in view and quieter when all lie outside it. When no voice is
// free an effect takes the voice of the least important one, the oldest of
// them, never one that matters more. Allocates nothing.
void TriggerStep(Mixer& mixer, const SoundBank& bank, const StepEvents& events,
                 const ViewPlace& view);

// Starts one effect now at Q15 gains, as TriggerStep does for an event.
void StartVoice(Mixer& mixer, const SoundBank& bank, SoundId id, std::int32_t gainLeft,
                std::int32_t gainRight);

// Renders the next tick of every voice into `out`, clipped to 16 bits, and
// frees the voices that ended. Allocates nothing; the same voices always
// give the same samples.
void RenderTick(Mixer& mixer, const SoundBank& bank, TickSamples& out);

// True while any voice plays.
bool MixerBusy(const Mixer& mixer);

// --- A whole run ---

// The sound of playing `map` from its start with `steps`, as the game plays
// it: silent ticks up to the first step, each step's effects started on its
// tick (step n at n x 228 ms), and the last effects let ring out. Appends
// interleaved stereo samples to `out`. The map is played on a copy. False
// when the cave fills the engine's pool (the sound up to there is in `out`).
bool RenderRun(const LevelMap& map, const std::vector<StepInput>& steps, const SoundBank& bank,
               std::vector<std::int16_t>& out);

// The 64-bit FNV-1a hash of samples, as their little-endian bytes.
std::uint64_t SoundHash(const std::vector<std::int16_t>& samples);

} // namespace rk
