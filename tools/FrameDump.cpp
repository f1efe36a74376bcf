// Frame-by-frame pictures of a level for rokkadu-sim --frames (drawing not built yet).
#include "FrameDump.h"

namespace rk {

bool BeginFrameDump(FrameDump&, const std::string&, const std::string&, const std::string&,
                    std::string& error) {
    error = "frame pictures are not available in this build";
    return false;
}

bool DumpIntro(FrameDump&, const LevelMap&, const WorldState&, std::string&) { return false; }

bool DumpPlayFrames(FrameDump&, int, const LevelMap&, const WorldState&, std::string&) {
    return false;
}

} // namespace rk
