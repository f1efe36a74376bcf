// rokkadu-sim: plays a level without a window, step by step, and prints the world.
#include "CaveText.h"
#include "FrameDump.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Prints the step alphabet to standard error and returns 2, the exit status main uses for every
// error in its arguments or input.
int Usage() {
    std::fputs("usage: rokkadu-sim [--trace] [--frames DIR --sheet SHEETFILE [--title TITLEFILE]] "
               "LEVELFILE STEPS\n"
               "STEPS: one character per game step ('-' reads them from standard input):\n"
               "  .  nothing          ,  nothing, Shift held\n"
               "  L R U D  walk       l r u d  take without moving (Shift)\n"
               "  X  give up          x  give up, Shift held\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool trace = false;
    std::string framesDir, sheetFile, titleFile;
    int i = 1;
    // Options are read only while an argument starts with "--". The first argument that does not
    // ends them, so the level file and the steps always come after all options.
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        const std::string option = argv[i];
        if (option == "--trace") {
            trace = true;
        } else if ((option == "--frames" || option == "--sheet" || option == "--title") &&
                   i + 1 < argc) {
            (option == "--frames"  ? framesDir
             : option == "--sheet" ? sheetFile
                                   : titleFile) = argv[++i];
        } else {
            return Usage();
        }
    }
    // Exactly two positional arguments must remain. --frames and --sheet must be given together or
    // not at all, while --title may be left out either way.
    if (argc - i != 2 || framesDir.empty() != sheetFile.empty()) return Usage();
    const char* levelFile = argv[i];
    std::string stepText = argv[i + 1];
    // The argument "-" reads the whole of standard input as the step text, so long step strings
    // can be piped in.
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
        // A nonzero load result ends the run with status 2 and prints the number. Read failures
        // arrive as IoError instead and are reported in the catch below.
        if (result != 0) {
            std::fprintf(stderr, "error: cannot load %s (result %d)\n", levelFile, result);
            return 2;
        }
    } catch (const rk::IoError& e) {
        std::fprintf(stderr, "error: cannot read %s: %s\n", levelFile, e.what());
        return 2;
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
            // States still gathered in `out` are never written, so the pool line takes their
            // place; the stream is flushed around it before main returns 1.
            std::fflush(stdout);
            std::printf("%s\n", rk::PoolFullLine);
            std::fflush(stdout);
            return 1;
        };
        // Starting the level can already fill the pool, before any step is played.
        if (rk::StartLevel(*world, *map, 0) == rk::StepResult::PoolFull) return poolFull();
        if (dump && (!rk::DumpIntro(*dump, *map, *world, error) ||
                     !rk::DumpPlayFrames(*dump, 0, *map, *world, error))) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 2;
        }
        std::string out;
        // Without --trace only one state is printed: state 0 when no steps are given, otherwise
        // only the state after the last step (for "RR", state 2).
        if (trace || steps.empty()) out += rk::FormatState(0, *world, *map);
        for (std::size_t n = 0; n < steps.size(); ++n) {
            if (rk::Step(*world, *map, steps[n]) == rk::StepResult::PoolFull) return poolFull();
            const int done = static_cast<int>(n + 1);
            if (trace || n + 1 == steps.size()) out += rk::FormatState(done, *world, *map);
            if (dump && !rk::DumpPlayFrames(*dump, done, *map, *world, error)) {
                std::fprintf(stderr, "error: %s\n", error.c_str());
                return 2;
            }
            // With --trace, the text is written out each time it passes 65536 bytes, so a long
            // trace is never held as one string. Without --trace at most one state is held.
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
