// rokkadu-sim: plays a level without a window, step by step, and prints the world.
#include "CaveText.h"
#include "FrameDump.h"
#include "Sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

namespace {

int Usage() {
    std::fputs("usage: rokkadu-sim [--trace] [--frames DIR --sheet SHEETFILE [--title TITLEFILE]] "
               "[--sound WAVFILE] LEVELFILE STEPS\n"
               "STEPS: one character per game step ('-' reads them from standard input):\n"
               "  .  nothing          ,  nothing, Shift held\n"
               "  L R U D  walk       l r u d  take without moving (Shift)\n"
               "  X  give up          x  give up, Shift held\n"
               "--sound writes the run's sound as a WAV file, step n's sound n x 228 ms into it;\n"
               "the effects are read from the level file's directory.\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool trace = false;
    std::string framesDir, sheetFile, titleFile, soundFile;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        const std::string option = argv[i];
        if (option == "--trace") {
            trace = true;
        } else if ((option == "--frames" || option == "--sheet" || option == "--title" ||
                    option == "--sound") &&
                   i + 1 < argc) {
            (option == "--frames"  ? framesDir
             : option == "--sheet" ? sheetFile
             : option == "--sound" ? soundFile
                                   : titleFile) = argv[++i];
        } else {
            return Usage();
        }
    }
    if (argc - i != 2 || framesDir.empty() != sheetFile.empty()) return Usage();
    const char* levelFile = argv[i];
    std::string stepText = argv[i + 1];
    if (stepText == "-")
        stepText.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());

    std::vector<rk::StepInput> steps;
    std::string error;
    if (!rk::ParseSteps(stepText, steps, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    }

    // The records the game's window would own, one each.
    auto map = std::make_unique<rk::LevelMap>();
    auto world = std::make_unique<rk::WorldState>();
    std::unique_ptr<rk::FrameDump> dump;
    try {
        rk::ResetBufferedFiles();
        const int result = rk::LoadLevelMap(levelFile, *map);
        if (result != 0) {
            std::fprintf(stderr, "error: cannot load %s (result %d)\n", levelFile, result);
            return 2;
        }
    } catch (const rk::IoError& e) {
        std::fprintf(stderr, "error: cannot read %s: %s\n", levelFile, e.what());
        return 2;
    }

    if (!soundFile.empty()) {
        // The same run once more, as the game's mixer hears it.
        auto bank = std::make_unique<rk::SoundBank>();
        const std::string path = levelFile;
        const std::size_t slash = path.rfind('/');
        const std::string dir =
            slash == std::string::npos ? "" : path.substr(0, std::max<std::size_t>(slash, 1));
        std::vector<std::int16_t> sound;
        try {
            if (!rk::LoadSoundBank(dir, *bank, error)) {
                std::fprintf(stderr, "error: cannot read the sound effects: %s\n", error.c_str());
                return 2;
            }
            // A cave too full to play is told by the run below.
            (void)rk::RenderRun(*map, steps, *bank, sound);
        } catch (const rk::CheckError& e) {
            std::fprintf(stderr, "error: failed check: %s\n", e.what());
            return 3;
        }
        if (!rk::WriteFileAtomically(
                soundFile,
                rk::EncodeWave(sound.data(), sound.size(), rk::SoundChannels, rk::SoundRate),
                error)) {
            std::fprintf(stderr, "error: cannot write %s\n", error.c_str());
            return 2;
        }
    }

    try {
        if (!framesDir.empty()) {
            dump = std::make_unique<rk::FrameDump>();
            if (!rk::BeginFrameDump(*dump, framesDir, sheetFile, titleFile, error)) {
                std::fprintf(stderr, "error: %s\n", error.c_str());
                return 2;
            }
        }
        // A cave that fills the engine's pool ends the run as it ends the game:
        // the usage line instead of the states, and exit status 1.
        auto poolFull = [] {
            std::fflush(stdout);
            std::printf("%s\n", rk::PoolFullLine);
            std::fflush(stdout);
            return 1;
        };
        if (rk::StartLevel(*world, *map, 0) == rk::StepResult::PoolFull) return poolFull();
        if (dump && (!rk::DumpIntro(*dump, *map, *world, error) ||
                     !rk::DumpPlayFrames(*dump, 0, *map, *world, error))) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 2;
        }
        std::string out;
        if (trace || steps.empty()) out += rk::FormatState(0, *world, *map);
        for (std::size_t n = 0; n < steps.size(); ++n) {
            if (rk::Step(*world, *map, steps[n]) == rk::StepResult::PoolFull) return poolFull();
            const int done = static_cast<int>(n + 1);
            if (trace || n + 1 == steps.size()) out += rk::FormatState(done, *world, *map);
            if (dump && !rk::DumpPlayFrames(*dump, done, *map, *world, error)) {
                std::fprintf(stderr, "error: %s\n", error.c_str());
                return 2;
            }
            if (trace && out.size() > (1u << 16)) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        }
        out += "result: ";
        out += rk::ResultWord(*world);
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
    } catch (const rk::CheckError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "error: failed check: %s\n", e.what());
        return 3;
    }
    return 0;
}
