// The game's sound on the desktop: each tick's samples pushed to the default
// audio output through Qt Multimedia, and the player's sound switch kept in a
// small settings file of the game directory.
#pragma once

#include "Sound.h"

#include <QByteArray>

#include <memory>
#include <string>

class QAudioSink;
class QIODevice;

namespace rk {

// The settings file beside the profile list, in the game directory. One
// line: "sound on" or "sound off".
inline constexpr const char* SoundSettingFile = "RKSOUND.CFG";

// Whether the sound is to be on at start: what the settings file at `path`
// says, on when there is no file or it says nothing the game knows.
bool ReadSoundSetting(const std::string& path);

// Keeps the switch for the next start: the settings file at `path` written
// whole or not at all. The result is not examined by the game.
bool WriteSoundSetting(const std::string& path, bool on);

// Plays what the mixer renders. The output is opened at the first tick, not
// before the window is up; without a device, or when the sound server is
// missing or fails, every tick is dropped quietly and the game plays on.
class SoundOutput {
public:
    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Queues one tick of sound to be heard next. Keeps at most a tick or so
    // queued, so the sound of a step is heard within a tick of its frame; a
    // tick that finds the queue fuller (the timer ran ahead of the sound
    // card) is dropped rather than heard late.
    void Play(const TickSamples& samples);

    // False once opening the output failed: the game is silent from then on.
    bool Working() const { return !Failed; }

private:
    void Open();

    std::unique_ptr<QAudioSink> Sink;
    QIODevice* Device = nullptr; // the sink's push device, while open
    bool Tried = false;          // opening was tried
    bool Failed = false;         // there is no output to play to
};

} // namespace rk
