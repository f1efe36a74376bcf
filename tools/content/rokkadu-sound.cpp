// rokkadu-sound: synthesises every sound effect of the game into a directory,
// or prints the signature of the sound of shipped levels' solutions.
//
//   rokkadu-sound DIRECTORY
//   rokkadu-sound --signature SOURCE...
#include "SoundEffects.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // "--signature" followed by at least one source hands all remaining arguments to
    // SoundSignature. That call fills lines with the text to print, or fills error with the reason
    // it failed.
    if (argc >= 3 && std::string(argv[1]) == "--signature") {
        std::string lines, error;
        if (!rk::SoundSignature(std::vector<std::string>(argv + 2, argv + argc), lines, error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
        std::fputs(lines.c_str(), stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs("usage: rokkadu-sound DIRECTORY\n"
                   "       rokkadu-sound --signature SOURCE...\n"
                   "Writes the game's sound effects (RK*.WAV) into DIRECTORY, or prints the\n"
                   "signature of the sound of each level source's solution.\n",
                   stderr);
        return 2;
    }
    const std::string dir = argv[1];
    // Writes one WAV per SoundId from 0 to SoundCount - 1, as mono samples at SoundRate, written
    // atomically to DIRECTORY/SoundFileName(id). The first failed write stops with status 1, and
    // the files already written stay in place.
    for (int s = 0; s < rk::SoundCount; ++s) {
        const auto id = static_cast<rk::SoundId>(s);
        const std::vector<std::int16_t> samples = rk::SynthesiseEffect(id);
        std::string error;
        if (!rk::WriteFileAtomically(
                dir + "/" + rk::SoundFileName(id),
                rk::EncodeWave(samples.data(), samples.size(), 1, rk::SoundRate), error)) {
            std::fprintf(stderr, "error: cannot write %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
