// rokkadu-levels: turns level sources into the level files the game reads.
//
//   rokkadu-levels SOURCE LEVELFILE
//
// Reads SOURCE (see LevelSource.h), checks its cave and its step string, and
// writes the cave as LEVELFILE. Any fault stops the build with a message
// naming the source.
#include "CaveText.h"
#include "LevelSource.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: rokkadu-levels SOURCE LEVELFILE\n";
        return 2;
    }
    const std::string sourcePath = argv[1], outPath = argv[2];
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        std::cerr << sourcePath << ": cannot read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    rk::LevelSource source;
    std::string error;
    auto map = std::make_unique<rk::LevelMap>();
    std::vector<rk::StepInput> steps;
    if (!rk::ParseLevelSource(text.str(), source, error) ||
        !rk::ParseCave(source.Cave, *map, error) || !rk::CheckShippedCave(*map, error) ||
        !rk::ParseSteps(source.Solution, steps, error)) {
        std::cerr << sourcePath << ": " << error << "\n";
        return 1;
    }
    if (!rk::WriteLevelFile(outPath, *map)) {
        std::cerr << outPath << ": cannot write\n";
        return 1;
    }
    return 0;
}
