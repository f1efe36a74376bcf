// Frame-by-frame pictures of a level for rokkadu-sim --frames, written as bitmap files.
#include "FrameDump.h"

#include "Bmp.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace rk {

namespace {

bool WriteFrame(const FrameDump& dump, const char* name, std::string& error) {
    const std::string path = (std::filesystem::path(dump.Dir) / name).string();
    const FileStatus status = WriteScreenBitmap(path, dump.Screen);
    if (status) return true;
    error = DescribeFileStatus(path, status);
    return false;
}

} // namespace

bool BeginFrameDump(FrameDump& dump, const std::string& dir, const std::string& sheetFile,
                    const std::string& titleFile, std::string& error) {
    dump.Dir = dir;
    std::error_code failed;
    std::filesystem::create_directories(dir, failed);
    if (failed || !std::filesystem::is_directory(dir)) {
        error = "cannot create the folder " + dir;
        return false;
    }
    if (!LoadScreenBitmap(sheetFile, dump.Sheet, error)) return false;
    dump.Title.Pixels.fill(0xff000000u);
    if (!titleFile.empty() && !LoadScreenBitmap(titleFile, dump.Title, error)) return false;
    // The window shows the title picture until the intro wipes it away.
    dump.Screen = dump.Title;
    return true;
}

bool DumpIntro(FrameDump& dump, const LevelMap& map, const WorldState& world, std::string& error) {
    dump.Screen = dump.Title;
    const DrawTarget target{dump.Screen, dump.Sheet, map, world};
    int counter = 0;
    for (int frame = 0; frame < 15; ++frame) {
        DrawTransition(counter, 1, target);
        char name[32];
        std::snprintf(name, sizeof name, "intro-%02d.bmp", frame);
        if (!WriteFrame(dump, name, error)) return false;
    }
    return true;
}

bool DumpPlayFrames(FrameDump& dump, int step, const LevelMap& map, const WorldState& world,
                    std::string& error) {
    // Frames are drawn over the previous one, as in the game: a cell that no
    // one paints keeps what was there.
    const DrawTarget target{dump.Screen, dump.Sheet, map, world};
    for (int phase = 1; phase <= 4; ++phase) {
        DrawPlayFrame(phase, target);
        char name[40];
        std::snprintf(name, sizeof name, "play-%04d-%d.bmp", step, phase);
        if (!WriteFrame(dump, name, error)) return false;
    }
    return true;
}

} // namespace rk
