// rokkadu-draw: draws a whole cave with the game's tile images into one bitmap,
// so a level can be looked at at once instead of through the scrolling window.
//
//   rokkadu-draw SOURCE OUT.bmp [--scale N] [--sheet SHEETFILE] [--steps STEPS]
//
// SOURCE is a level source (or a bare cave in the cave alphabet). The cave is
// drawn as the level starts, every cell in its resting image, each pixel
// repeated N times across and down (2 unless told). With --steps the cave is
// drawn as it stands after those steps are played. The sheet defaults to
// data/RKICONS.BMP, relative to the working directory.
#include "Bmp.h"
#include "CaveText.h"
#include "LevelSource.h"
#include "TextFile.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Cell = rk::CellSize; // a cell image is this many pixels square

int Usage() {
    std::cerr << "usage: rokkadu-draw SOURCE OUT.bmp [--scale N] [--sheet SHEETFILE] "
                 "[--steps STEPS]\n";
    return 2;
}

// Reads the cave of a level source, or the whole text as a cave when it has no
// sections.
bool ReadCave(const std::string& text, rk::LevelMap& map, std::string& error) {
    rk::LevelSource source;
    std::string sourceError;
    if (rk::ParseLevelSource(text, source, sourceError))
        return rk::ParseCave(source.Cave, map, error);
    if (text.find("cave:") != std::string::npos) {
        error = sourceError;
        return false;
    }
    return rk::ParseCave(text, map, error);
}

// Draws SOURCE into OUT as the command line asks; the exit status of main.
int Run(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string sourceFile = argv[1], outFile = argv[2];
    std::string sheetFile = "data/RKICONS.BMP", steps;
    int scale = 2;
    for (int i = 3; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[i + 1];
        if (option == "--scale") {
            scale = std::atoi(value.c_str());
            if (scale < 1 || scale > 8) return Usage();
        } else if (option == "--sheet") {
            sheetFile = value;
        } else if (option == "--steps") {
            steps = value;
        } else {
            return Usage();
        }
    }

    std::string text, error;
    if (!rk::ReadWholeFile(sourceFile, text)) {
        std::cerr << "cannot read " << sourceFile << "\n";
        return 1;
    }
    auto map = std::make_unique<rk::LevelMap>();
    auto world = std::make_unique<rk::WorldState>();
    auto sheet = std::make_unique<rk::Bitmap>();
    if (!ReadCave(text, *map, error) || !rk::LoadScreenBitmap(sheetFile, *sheet, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::vector<rk::StepInput> inputs;
    if (!rk::ParseSteps(steps, inputs, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    bool full = rk::StartLevel(*world, *map, 0) == rk::StepResult::PoolFull;
    for (std::size_t i = 0; i < inputs.size() && !full; ++i)
        full = rk::Step(*world, *map, inputs[i]) == rk::StepResult::PoolFull;
    if (full) {
        std::cerr << "the cave holds more moving things than the game can play\n";
        return 1;
    }

    rk::Picture out;
    out.Width = map->Width * Cell * scale;
    out.Height = map->Height * Cell * scale;
    out.Pixels.assign(std::size_t(out.Width) * out.Height, 0xff000000u);
    for (int row = 1; row <= map->Height; ++row)
        for (int col = 1; col <= map->Width; ++col) {
            // The resting image, the first frame where it is animated (as for
            // the miner who has just won); its offset is left out.
            rk::Rect source;
            int dx = 0, dy = 0;
            if (!rk::CellImage(rk::CellAt(*map, col, row), rk::Idle, 1, *world, source, dx, dy))
                continue;
            for (int y = 0; y < Cell * scale; ++y)
                for (int x = 0; x < Cell * scale; ++x) {
                    const int sx = source.Left + x / scale, sy = source.Top + y / scale;
                    const int ox = (col - 1) * Cell * scale + x, oy = (row - 1) * Cell * scale + y;
                    out.Pixels[std::size_t(oy) * out.Width + ox] =
                        sheet->Pixels[std::size_t(sy) * rk::ScreenWidth + sx];
                }
        }
    if (!rk::WriteBmp(outFile, out)) {
        std::cerr << "cannot write " << outFile << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A cave the engine's checks refuse (a cell or pool entry out of range)
    // ends the tool with a message, not an abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "rokkadu-draw: " << e.what() << "\n";
        return 1;
    }
}
