// Frame-by-frame pictures of a level for rokkadu-sim --frames.
#pragma once

#include "Presentation.h"

#include <string>

namespace rk {

// The bitmaps a frame dump draws with, and where it writes.
struct FrameDump {
    std::string Dir; // the folder the frames are written to
    Bitmap Sheet;    // the tile sheet
    Bitmap Title;    // the title picture, black when none was given
    Bitmap Screen;   // the screen the frames are drawn into
};

// Loads the sheet (and the title picture when titleFile is not empty) as the
// game loads them. False with `error` set when a file cannot be read.
bool BeginFrameDump(FrameDump& dump, const std::string& dir, const std::string& sheetFile,
                    const std::string& titleFile, std::string& error);

// Draws the 15 intro frames from the title picture into DIR/intro-00.bmp ..
// intro-14.bmp. Call right after StartLevel.
bool DumpIntro(FrameDump& dump, const LevelMap& map, const WorldState& world, std::string& error);

// Draws the four play frames of the state after `step` steps into
// DIR/play-SSSS-P.bmp, P the phase 1 to 4.
bool DumpPlayFrames(FrameDump& dump, int step, const LevelMap& map, const WorldState& world,
                    std::string& error);

} // namespace rk
