// Fuzzes the level loader: any bytes as a level file. A refused file must
// leave the loaded level alone; an accepted one must hold exactly the file's
// cells and play without a failed check.
#include "LevelFiles.h"
#include "RKbase.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The level file lives in memory: a memory file, opened by the loader
// through its /proc name like any level file, so fuzzing writes nothing to
// disk and leaves nothing behind.
struct MemoryFile {
    int Fd = ::memfd_create("rk-fuzz-level", MFD_CLOEXEC);
    std::string Path = "/proc/self/fd/" + std::to_string(Fd);
};

const MemoryFile& LevelFile() {
    static const MemoryFile file;
    return file;
}

bool Write(const std::uint8_t* data, std::size_t size) {
    const int fd = LevelFile().Fd;
    if (fd < 0 || ::ftruncate(fd, 0) != 0) return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void Require(bool ok) {
    if (!ok) std::abort();
}

// Plays the loaded cave for a while, commands taken from the file's own bytes.
void Play(rk::LevelMap& map, const std::uint8_t* data, std::size_t size) {
    // A cave whose interior holds more moving things than the pool has
    // entries stops the program by design; that is not a finding.
    int objects = 0;
    for (int c = 2; c < map.Width; ++c)
        for (int r = 2; r < map.Height; ++r) {
            const rk::CellCode code = rk::CellAt(map, c, r);
            if (code == rk::Boulder || code == rk::Gem || code == rk::Bomb || code == rk::Monster)
                ++objects;
        }
    // Only the largest cave has more interior cells than the pool has
    // entries; keep it well clear of that limit, since blasts that leave gems
    // add objects as play goes on.
    if ((map.Width - 2) * (map.Height - 2) > rk::PoolSize && objects > 700) return;

    static rk::WorldState world; // one world for every cave, as in the game
    // A pool that fills is a result, not a fault; such a world plays no further.
    if (rk::StartLevel(world, map, 0) == rk::StepResult::PoolFull) return;
    rk::CheckWorld(world, map);
    const rk::CommandCode commands[] = {rk::CommandNone,  rk::CommandLeft, rk::CommandRight,
                                        rk::CommandUp,    rk::CommandDown, rk::CommandLeft,
                                        rk::CommandRight, rk::CommandDown};
    for (std::size_t s = 0; s < 200; ++s) {
        const std::uint8_t b = data[s % size];
        const rk::CommandCode command = (b & 0x7f) == 0x7f ? rk::CommandGiveUp : commands[b & 7];
        if (rk::Step(world, map, {command, ((b >> 3) & 1) != 0}) == rk::StepResult::PoolFull)
            return;
        rk::CheckWorld(world, map);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Require(Write(data, size));
    static rk::LevelMap map;
    const rk::LevelMap before = map;
    const std::uint8_t result = rk::LoadLevelMap(LevelFile().Path.c_str(), map);
    if (result != 0) {
        Require(result == 2);
        Require(map.Cells == before.Cells && map.Width == before.Width &&
                map.Height == before.Height);
        return 0;
    }
    const int w = data[0], h = data[1];
    Require(size == static_cast<std::size_t>(2 + w * h));
    Require(map.Width == w && map.Height == h);
    int players = 0, exits = 0;
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) {
            const std::uint8_t code = data[2 + (y - 1) * w + (x - 1)];
            Require(rk::CellAt(map, x, y) == code && code >= 1 && code <= 10);
            players += code == rk::Player;
            exits += code == rk::Exit;
        }
    Require(players == 1 && exits == 1);
    rk::LevelMap live = map; // play a copy: the next input compares against the loaded level
    Play(live, data, size);
    return 0;
}
