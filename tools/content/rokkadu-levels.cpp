// rokkadu-levels: turns level sources into the level files the game reads.
//
//   rokkadu-levels SOURCE LEVELFILE
//
// Reads SOURCE (see LevelSource.h), checks its cave, plays its solution with
// the game's engine, and writes the cave as LEVELFILE. A fault, or a solution
// that does not win, stops the build with a message naming the source.
#include "CaveText.h"
#include "LevelSource.h"
#include "TextFile.h"

#include <iostream>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: rokkadu-levels SOURCE LEVELFILE\n";
        return 2;
    }
    const std::string sourcePath = argv[1], outPath = argv[2];
    std::string text;
    if (!rk::ReadWholeFile(sourcePath, text)) {
        std::cerr << sourcePath << ": cannot read\n";
        return 1;
    }

    rk::LevelSource source;
    std::string error;
    auto map = std::make_unique<rk::LevelMap>();
    std::vector<rk::StepInput> steps;
    if (!rk::ParseLevelSource(text, source, error) || !rk::ParseCave(source.Cave, *map, error) ||
        !rk::CheckShippedCave(*map, error) || !rk::ParseSteps(source.Solution, steps, error)) {
        std::cerr << sourcePath << ": " << error << "\n";
        return 1;
    }
    // Play the solution on a copy: the engine rewrites the cave as it goes.
    auto played = std::make_unique<rk::LevelMap>(*map);
    auto world = std::make_unique<rk::WorldState>();
    rk::StartLevel(*world, *played, 0);
    for (const rk::StepInput& step : steps) {
        rk::CommitStep(*world, *played);
        rk::PlanStep(*world, *played, step.Command, step.Snap);
    }
    if (std::string(rk::ResultWord(*world)) != "won") {
        std::cerr << sourcePath << ": the solution does not win the level (it ends "
                  << rk::ResultWord(*world) << " after " << steps.size() << " steps)\n"
                  << rk::FormatCells(*played);
        return 1;
    }
    if (!rk::WriteLevelFile(outPath, *map)) {
        std::cerr << outPath << ": cannot write\n";
        return 1;
    }
    return 0;
}
