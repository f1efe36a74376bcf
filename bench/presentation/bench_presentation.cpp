// Benchmark of one play frame of a busy scrolling cave against a full-screen copy.
#include "CountAllocations.h"
#include "Presentation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// What the game's window owns for drawing, one each.
struct Scene {
    // Map holds each cell's code and World the planned move of each cell; Sheet is the picture
    // drawn from and Screen the picture each frame is drawn into.
    rk::LevelMap Map;
    rk::WorldState World;
    rk::Bitmap Sheet;
    rk::Bitmap Screen;
};

// True for an inner cell (columns 2..39, rows 2..29, inside the steel border) that is empty and
// has no plan; a Reserved cell has code Empty but fails the move test, so no two plans claim one
// cell.
bool Free(const Scene& s, int col, int row) {
    return col >= 2 && col <= 39 && row >= 2 && row <= 29 &&
           rk::CellAt(s.Map, col, row) == rk::Empty && rk::MoveAt(s.World, col, row) == rk::Idle;
}

// Sets a cell's code and its move together, so Free sees both at once.
void Plan(Scene& s, int col, int row, rk::CellCode code, rk::MoveCode move) {
    rk::CellAt(s.Map, col, row) = code;
    rk::MoveAt(s.World, col, row) = move;
}

// A 40 x 30 cave in the middle of a busy step: most things fall, roll, walk,
// get pushed, burn or blow up, each with its target cells reserved, objects
// enter the view from every side, the player walks right so that the view
// scrolls, and the gem counter shows four digits.
std::unique_ptr<Scene> BusyScene() {
    auto s = std::make_unique<Scene>();
    // Filled at screen size with Screen's stride, so BM_FullScreenCopy can copy all of it; the
    // top-left 24 x 24 block is opaque black and the rest gets a pattern from the coordinates,
    // with alpha forced to 0xff.
    for (int y = 0; y < rk::ScreenHeight; ++y)
        for (int x = 0; x < rk::ScreenWidth; ++x)
            s->Sheet.Pixels[y * rk::ScreenWidth + x] =
                x < 24 && y < 24 ? 0xff000000u : 0xff000000u | (y * 977u + x * 131u);
    // Width and height go on both records, because both are indexed cell by cell.
    s->Map.Width = s->World.Width = 40;
    s->Map.Height = s->World.Height = 30;
    // Every move starts Idle, so Free finds no plan left over.
    s->World.Moves.fill(rk::Idle);
    for (int col = 1; col <= 40; ++col)
        for (int row = 1; row <= 30; ++row)
            rk::CellAt(s->Map, col, row) =
                col == 1 || col == 40 || row == 1 || row == 30 ? rk::SteelWall : rk::Empty;

    // The player at 20,15 moves right into the reserved 21,15, and World's player fields agree
    // with that cell.
    Plan(*s, 20, 15, rk::Player, rk::MoveRight);
    Plan(*s, 21, 15, rk::Empty, rk::Reserved);
    s->World.PlayerCol = 20;
    s->World.PlayerRow = 15;
    s->World.PlayerPresent = 1;
    // Gives the gem counter four digits to draw.
    s->World.GemsNeeded = 4321;

    // A fixed seed makes every run build the same scene.
    std::mt19937 random(4321);
    // Rows are scanned bottom up, so a cell marked Reserved as the target of a cell below is
    // skipped when its own row comes.
    for (int row = 29; row >= 2; --row)
        for (int col = 2; col <= 39; ++col) {
            if (!Free(*s, col, row)) continue;
            // Codes 0..3 always place something; codes 4..9 place only if their target cells are
            // free, and otherwise leave the cell empty.
            switch (random() % 10) {
            case 0:
                Plan(*s, col, row, rk::Dirt, rk::Idle);
                break;
            case 1:
                Plan(*s, col, row, rk::Wall, rk::Idle);
                break;
            case 2:
                Plan(*s, col, row, rk::Bomb, rk::Active);
                break;
            case 3:
                Plan(*s, col, row, rk::Boulder, rk::Blast);
                break;
            case 4:
            case 5:
                // On row 29 the cell below is row 30, which Free rejects, so nothing falls on the
                // bottom inner row.
                if (Free(*s, col, row + 1)) {
                    Plan(*s, col, row, random() % 2 ? rk::Boulder : rk::Gem, rk::Fall);
                    Plan(*s, col, row + 1, rk::Empty, rk::Reserved);
                }
                break;
            case 6:
                if (Free(*s, col - 1, row) && Free(*s, col - 1, row + 1)) {
                    Plan(*s, col, row, rk::Gem, rk::RollLeft);
                    Plan(*s, col - 1, row, rk::Empty, rk::Reserved);
                    Plan(*s, col - 1, row + 1, rk::Empty, rk::Reserved);
                }
                break;
            case 7:
                if (Free(*s, col + 1, row) && Free(*s, col + 1, row + 1)) {
                    Plan(*s, col, row, rk::Boulder, rk::RollRight);
                    Plan(*s, col + 1, row, rk::Empty, rk::Reserved);
                    Plan(*s, col + 1, row + 1, rk::Empty, rk::Reserved);
                }
                break;
            case 8:
                if (Free(*s, col + 1, row)) {
                    Plan(*s, col, row, rk::Monster, rk::MoveRight);
                    Plan(*s, col + 1, row, rk::Empty, rk::Reserved);
                }
                break;
            default:
                // On row 2 the cell above is the border, so no monster there moves up.
                if (Free(*s, col, row - 1)) {
                    Plan(*s, col, row, rk::Monster, rk::MoveUp);
                    Plan(*s, col, row - 1, rk::Empty, rk::Reserved);
                }
                break;
            }
        }
    return s;
}

void BM_DrawPlayFrame(benchmark::State& state) {
    const auto s = BusyScene();
    const rk::DrawTarget target{s->Screen, s->Sheet, s->Map, s->World};
    // Cycles 1, 2, 3, 4, 1: at phase 4, 4 % 4 + 1 gives 1.
    int phase = 1;
    const long before = rk::AllocationCount();
    for (auto _ : state) {
        rk::DrawPlayFrame(phase, target);
        benchmark::DoNotOptimize(s->Screen.Pixels.data());
        // Makes the writes to Screen count as observed, so the drawing cannot be dropped.
        benchmark::ClobberMemory();
        phase = phase % 4 + 1;
    }
    const long made = rk::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(made);
    // Any allocation made inside the timed loop marks the result as an error.
    if (made != 0) state.SkipWithError("drawing a frame allocated memory");
}
BENCHMARK(BM_DrawPlayFrame);

void BM_FullScreenCopy(benchmark::State& state) {
    const auto s = BusyScene();
    // The yardstick: a plain copy of one whole screen, the sheet onto Screen.
    const rk::Rect whole{0, 0, rk::ScreenWidth, rk::ScreenHeight};
    for (auto _ : state) {
        rk::CopyRect(s->Screen, 0, 0, s->Sheet, whole, rk::CopyMode::Plain);
        benchmark::DoNotOptimize(s->Screen.Pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenCopy);

} // namespace

BENCHMARK_MAIN();
