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

constexpr Entry Frames(Slot p1, Slot p2, Slot p3, Slot p4, Travel moves = Still) {
    Entry e;
    const Slot slots[4] = {p1, p2, p3, p4};
    for (int k = 0; k < 4; ++k) {
        const Rect r = SlotRect(slots[k]);
        e.X[k] = static_cast<std::uint8_t>(r.Left);
        e.Y[k] = static_cast<std::uint8_t>(r.Top);
    }
    e.Moves = moves;
    e.Animated = true;
    return e;
}

constexpr Entry Image(Slot slot, Travel moves = Still) {
    Entry e = Frames(slot, slot, slot, slot, moves);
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
    row[Blast] = row[GemBlast] = Frames(Slot::Blast1, Slot::Blast2, Slot::Blast3, Slot::Blast4);
    return row;
}

constexpr std::array<Row, CodeRows> MakeImages() {
    using S = Slot;
    std::array<Row, CodeRows> t{};

    t[Empty] = Blasting(Image(S::Empty));

    t[Dirt] = Blasting(Image(S::Dirt));
    t[Dirt][Clearing] = Frames(S::DirtDug1, S::DirtDug2, S::Empty, S::Empty);

    t[SteelWall] = AllMoves(Image(S::SteelWall));

    t[Wall] = Blasting(Image(S::Wall));

    t[Exit] = Blasting(Image(S::ExitClosed));
    t[Exit][Active] = Image(S::ExitOpen);

    // Rolling right turns the boulder clockwise, through its quarter turn.
    t[Boulder] = Blasting(Image(S::Boulder));
    t[Boulder][RollLeft] =
        Frames(S::BoulderTurn3, S::BoulderTurn2, S::BoulderTurn1, S::Boulder, RollDownLeft);
    t[Boulder][Fall] = Image(S::Boulder, Down);
    t[Boulder][RollRight] =
        Frames(S::BoulderTurn1, S::BoulderTurn2, S::BoulderTurn3, S::Boulder, RollDownRight);
    t[Boulder][MoveLeft] =
        Frames(S::BoulderTurn3, S::BoulderTurn2, S::BoulderTurn1, S::Boulder, Left);
    t[Boulder][MoveRight] =
        Frames(S::BoulderTurn1, S::BoulderTurn2, S::BoulderTurn3, S::Boulder, Right);

    // The gem's roll right begins with its resting image, its roll left ends with it.
    t[Gem] = Blasting(Image(S::Gem));
    t[Gem][RollLeft] = Frames(S::GemTurn3, S::GemTurn2, S::GemTurn1, S::Gem, RollDownLeft);
    t[Gem][Fall] = Image(S::Gem, Down);
    t[Gem][RollRight] = Frames(S::Gem, S::GemTurn1, S::GemTurn2, S::GemTurn3, RollDownRight);
    t[Gem][Clearing] = Frames(S::GemTaken1, S::GemTaken2, S::Empty, S::Empty);

    t[Bomb] = Blasting(Image(S::Bomb));
    t[Bomb][Active] = Frames(S::BombFuse4, S::BombFuse3, S::BombFuse1, S::BombFuse2);
    t[Bomb][Fall] = Frames(S::BombFuse1, S::BombFuse2, S::BombFuse1, S::BombFuse2, Down);
    t[Bomb][MoveLeft] = Image(S::Bomb, Left);
    t[Bomb][MoveRight] = Image(S::Bomb, Right);

    t[Player] = Blasting(Image(S::PlayerRest));
    t[Player][MoveLeft] =
        Frames(S::PlayerLeft1, S::PlayerLeft2, S::PlayerLeft3, S::PlayerLeft4, Left);
    t[Player][MoveRight] =
        Frames(S::PlayerRight1, S::PlayerRight2, S::PlayerRight3, S::PlayerRight4, Right);
    t[Player][MoveUp] = Frames(S::PlayerUp2, S::PlayerUp3, S::PlayerUp3, S::PlayerUp1, Up);
    t[Player][MoveDown] =
        Frames(S::PlayerDown2, S::PlayerDown1, S::PlayerDown3, S::PlayerDown1, Down);

    // Once the level is won, the player's resting image becomes the way out:
    // two leaving frames, then nothing but the empty image.
    t[WonPlayerRow] = t[Player];
    const Entry leaving = Frames(S::PlayerRest, S::PlayerLeaving1, S::PlayerLeaving2, S::Empty);
    for (int move = 0; move < MoveColumns; ++move) {
        const bool keeps =
            move == Blast || move == GemBlast || (move >= MoveLeft && move <= MoveDown);
        if (!keeps) t[WonPlayerRow][move] = leaving;
    }

    t[Monster] = Blasting(Image(S::MonsterRest));
    t[Monster][MoveLeft] =
        Frames(S::MonsterLeft, S::MonsterRest, S::MonsterLeft, S::MonsterDown1, Left);
    t[Monster][MoveRight] =
        Frames(S::MonsterRight, S::MonsterRest, S::MonsterRight, S::MonsterDown1, Right);
    t[Monster][MoveUp] = Frames(S::MonsterUp1, S::MonsterUp2, S::MonsterUp1, S::MonsterUp2, Up);
    t[Monster][MoveDown] =
        Frames(S::MonsterDown1, S::MonsterDown2, S::MonsterDown1, S::MonsterDown2, Down);
    return t;
}

constexpr std::array<Row, CodeRows> Images = MakeImages();

// CellImage for a level won or not.
bool LookUpImage(CellCode code, MoveCode move, int phase, bool won, Rect& source, int& dx,
                 int& dy) {
    dx = 0;
    dy = 0;
    if (code < Empty || code > Monster) return false;
    const int row = code == Player && won ? WonPlayerRow : code;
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

} // namespace

bool CellImage(CellCode code, MoveCode move, int phase, const WorldState& world, Rect& source,
               int& dx, int& dy) {
    return LookUpImage(code, move, phase, world.LevelWon != 0, source, dx, dy);
}

Rect ImageOnSheet(CellCode code, MoveCode move, int phase) {
    Rect source = EmptyImage;
    int dx = 0, dy = 0;
    LookUpImage(code, move, phase, false, source, dx, dy);
    return source;
}

} // namespace rk
