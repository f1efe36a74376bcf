// The cell-image lookup: which picture of the tile sheet shows a cell, and where.
#include "Presentation.h"

namespace rk {

namespace {

// How an image travels over the four phases of a step.
enum Travel : std::uint8_t { Still, Left, Right, Up, Down, RollDownLeft, RollDownRight };

struct Offsets {
    std::int8_t Dx[4];
    std::int8_t Dy[4];
};

// Indexed by Travel. A roll slides beside the cell first and then drops into
// the cell diagonally below, hence 0, 6, 15, 24 downwards.
constexpr Offsets TravelOffsets[] = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}},          // Still
    {{-6, -12, -18, -24}, {0, 0, 0, 0}},   // Left
    {{6, 12, 18, 24}, {0, 0, 0, 0}},       // Right
    {{0, 0, 0, 0}, {-6, -12, -18, -24}},   // Up
    {{0, 0, 0, 0}, {6, 12, 18, 24}},       // Down
    {{-6, -12, -18, -24}, {0, 6, 15, 24}}, // RollDownLeft
    {{6, 12, 18, 24}, {0, 6, 15, 24}},     // RollDownRight
};

// The sheet positions of one entry for phases 1 to 4 and how it travels.
struct Entry {
    std::uint8_t X[4] = {};
    std::uint8_t Y[4] = {};
    Travel Moves = Still;
    bool Animated = false; // the image or its place depends on the phase
};

constexpr Entry Frames(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                       Travel moves = Still) {
    Entry e;
    e.X[0] = static_cast<std::uint8_t>(x1);
    e.Y[0] = static_cast<std::uint8_t>(y1);
    e.X[1] = static_cast<std::uint8_t>(x2);
    e.Y[1] = static_cast<std::uint8_t>(y2);
    e.X[2] = static_cast<std::uint8_t>(x3);
    e.Y[2] = static_cast<std::uint8_t>(y3);
    e.X[3] = static_cast<std::uint8_t>(x4);
    e.Y[3] = static_cast<std::uint8_t>(y4);
    e.Moves = moves;
    e.Animated = true;
    return e;
}

constexpr Entry Image(int x, int y, Travel moves = Still) {
    Entry e = Frames(x, y, x, y, x, y, x, y, moves);
    e.Animated = moves != Still;
    return e;
}

// Move codes 0 to 11 have their own column; every other value (Idle among
// them) shares the last one.
constexpr int OtherMove = 12;
constexpr int MoveColumns = 13;

// Rows 1 to 10 are the cell codes; row 11 is the player once the level is won
// (leaving through the exit instead of standing). Row 0 stays unused.
constexpr int WonPlayerRow = 11;
constexpr int CodeRows = 12;

using Row = std::array<Entry, MoveColumns>;

constexpr Row AllMoves(const Entry& e) {
    Row row{};
    for (auto& cell : row)
        cell = e;
    return row;
}

// Every code but the steel wall turns into the blast frames under a blast mark.
constexpr Row Blasting(const Entry& rest) {
    Row row = AllMoves(rest);
    row[Blast] = row[GemBlast] = Frames(24, 0, 48, 0, 72, 0, 96, 0);
    return row;
}

constexpr std::array<Row, CodeRows> MakeImages() {
    std::array<Row, CodeRows> t{};

    t[Empty] = Blasting(Image(0, 0));

    t[Dirt] = Blasting(Image(0, 24));
    t[Dirt][Clearing] = Frames(24, 24, 48, 24, 0, 0, 0, 0);

    t[SteelWall] = AllMoves(Image(72, 24));

    t[Wall] = Blasting(Image(96, 24));

    t[Exit] = Blasting(Image(96, 72));
    t[Exit][Active] = Image(120, 72);

    t[Boulder] = Blasting(Image(0, 72));
    t[Boulder][RollLeft] = Frames(72, 72, 48, 72, 24, 72, 0, 72, RollDownLeft);
    t[Boulder][Fall] = Image(0, 72, Down);
    t[Boulder][RollRight] = Frames(24, 72, 48, 72, 72, 72, 0, 72, RollDownRight);
    t[Boulder][MoveLeft] = Frames(72, 72, 48, 72, 24, 72, 0, 72, Left);
    t[Boulder][MoveRight] = Frames(24, 72, 48, 72, 72, 72, 0, 72, Right);

    t[Gem] = Blasting(Image(0, 48));
    t[Gem][RollLeft] = Frames(120, 48, 96, 48, 72, 48, 0, 48, RollDownLeft);
    t[Gem][Fall] = Image(0, 48, Down);
    t[Gem][RollRight] = Frames(0, 48, 72, 48, 96, 48, 120, 48, RollDownRight);
    t[Gem][Clearing] = Frames(24, 48, 48, 48, 0, 0, 0, 0);

    t[Bomb] = Blasting(Image(0, 96));
    t[Bomb][Active] = Frames(96, 96, 72, 96, 24, 96, 48, 96);
    t[Bomb][Fall] = Frames(24, 96, 48, 96, 24, 96, 48, 96, Down);
    t[Bomb][MoveLeft] = Image(0, 96, Left);
    t[Bomb][MoveRight] = Image(0, 96, Right);

    t[Player] = Blasting(Image(72, 120));
    t[Player][MoveLeft] = Frames(168, 144, 144, 144, 120, 144, 96, 144, Left);
    t[Player][MoveRight] = Frames(0, 144, 24, 144, 48, 144, 72, 144, Right);
    t[Player][MoveUp] = Frames(120, 120, 144, 120, 144, 120, 96, 120, Up);
    t[Player][MoveDown] = Frames(24, 120, 0, 120, 48, 120, 0, 120, Down);

    // Once the level is won, the player's resting image becomes the way out:
    // two leaving frames, then nothing but the empty image.
    t[WonPlayerRow] = t[Player];
    const Entry leaving = Frames(72, 120, 168, 120, 168, 168, 0, 0);
    for (int move = 0; move < MoveColumns; ++move) {
        const bool keeps =
            move == Blast || move == GemBlast || (move >= MoveLeft && move <= MoveDown);
        if (!keeps) t[WonPlayerRow][move] = leaving;
    }

    t[Monster] = Blasting(Image(24, 168));
    t[Monster][MoveLeft] = Frames(96, 168, 24, 168, 96, 168, 0, 168, Left);
    t[Monster][MoveRight] = Frames(72, 168, 24, 168, 72, 168, 0, 168, Right);
    t[Monster][MoveUp] = Frames(120, 168, 144, 168, 120, 168, 144, 168, Up);
    t[Monster][MoveDown] = Frames(0, 168, 48, 168, 0, 168, 48, 168, Down);
    return t;
}

constexpr std::array<Row, CodeRows> Images = MakeImages();

} // namespace

bool CellImage(CellCode code, MoveCode move, int phase, const WorldState& world, Rect& source,
               int& dx, int& dy) {
    dx = 0;
    dy = 0;
    if (code < Empty || code > Monster) return false;
    const int row = code == Player && world.LevelWon ? WonPlayerRow : code;
    const int column = move < OtherMove ? move : OtherMove;
    const Entry& e = Images[row][column];
    int frame = 0;
    if (e.Animated) {
        CheckRange(phase, 1, 4, "animation phase out of range");
        frame = phase - 1;
        const Offsets& o = TravelOffsets[e.Moves];
        dx = o.Dx[frame];
        dy = o.Dy[frame];
    }
    source = TileRect(e.X[frame], e.Y[frame]);
    return true;
}

} // namespace rk
