// Canonical forms, packed copies and hash sets of game states for the solver.
#include "State.h"

#include <cstring>
#include <memory>

namespace rk {

namespace {

constexpr int HeaderBytes = 9;

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0x7fb5d329728ea185ull;
    x ^= x >> 27;
    x *= 0x81dadef4bc2dd44dull;
    x ^= x >> 33;
    return x;
}

// Two 64-bit hashes of the bytes, eight at a time, with different seeds and
// multipliers, so that a collision of both is out of reach.
StateKey HashBytes(const unsigned char* p, std::size_t n) {
    std::uint64_t a = 0x9e3779b97f4a7c15ull ^ n;
    std::uint64_t b = 0xc2b2ae3d27d4eb4full + n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, p + i, 8);
        a = (a ^ Mix(v)) * 0x100000001b3ull;
        b = (b + v) * 0xff51afd7ed558ccdull;
        b ^= b >> 29;
    }
    std::uint64_t tail = 0;
    for (std::size_t k = 0; i + k < n; ++k)
        tail |= std::uint64_t(p[i + k]) << (8 * k);
    a = Mix(a ^ Mix(tail + 1));
    b = Mix(b ^ (tail * 0x9ddfea08eb382d69ull) ^ 0x5bd1e995ull);
    if (a == 0 && b == 0) a = 1; // the set's empty mark
    return {a, b};
}

void PutCount(std::string& out, std::size_t n) {
    while (n >= 128) {
        out += char(0x80 | (n & 0x7f));
        n >>= 7;
    }
    out += char(n);
}

std::size_t GetCount(const std::string& in, std::size_t& pos) {
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char c = static_cast<unsigned char>(in[pos++]);
        n |= std::size_t(c & 0x7f) << shift;
        if (!(c & 0x80)) return n;
    }
}

} // namespace

StateCodec::StateCodec(const Game& base)
    : Fresh(std::make_unique<Game>(base)), Width(base.Map.Width), Height(base.Map.Height) {
    std::string canonical;
    StateCounts counts;
    Canonical(base, canonical, counts);
    BaseFixed = canonical.substr(0, std::size_t(2 * Width * Height + HeaderBytes));
    // No lists, and every pool entry free in the order 1, 2, ...: Unpack
    // then only links the entries a state's lists use.
    WorldState& w = Fresh->World;
    for (RowLists& set : w.Lists) {
        set.Heads.fill(0);
        set.Tails.fill(0);
    }
    for (int e = 1; e <= PoolSize; ++e)
        w.Pool.Entries[e] = PoolEntry{0, static_cast<std::uint16_t>(e < PoolSize ? e + 1 : 0)};
    w.Pool.FreeHead = 1;
}

StateCodec::~StateCodec() = default;

void StateCodec::Canonical(const Game& game, std::string& out, StateCounts& counts) const {
    const WorldState& w = game.World;
    out.clear();
    counts = StateCounts{};
    const std::size_t cells = std::size_t(Width) * Height;
    out.resize(2 * cells + HeaderBytes);
    char* p = out.data();
    for (int col = 1; col <= Width; ++col) {
        std::memcpy(p + (col - 1) * Height, &game.Map.Cells[GridIndex(col, 1)], Height);
        std::memcpy(p + cells + (col - 1) * Height, &w.Moves[GridIndex(col, 1)], Height);
    }
    for (std::size_t i = 0; i < cells; ++i) {
        const auto cell = static_cast<std::uint8_t>(p[i]);
        counts.Gems += cell == Gem;
        counts.Monsters += cell == Monster;
        counts.GemBlasts += static_cast<std::uint8_t>(p[cells + i]) == GemBlast;
    }
    char* h = p + 2 * cells;
    h[0] = char(w.PlayerCol);
    h[1] = char(w.PlayerRow);
    h[2] = char(w.PlayerEnding);
    h[3] = char(w.PlayerPresent);
    h[4] = char(w.Snap);
    h[5] = char(w.GemsTaken & 0xff);
    h[6] = char(w.GemsTaken >> 8);
    h[7] = char(w.ExitPresent);
    h[8] = char(w.LevelWon);
    // The lists: per set and row, the number of entries, then their columns
    // in list order. A row holds at most 38 entries, so one byte counts them.
    for (const RowLists& set : w.Lists)
        for (int row = FirstListRow; row <= Height - 1 && row <= LastListRow; ++row) {
            const std::size_t at = out.size();
            out += char(0);
            int n = 0;
            for (std::uint16_t e = set.Heads[row]; e != 0 && n <= PoolSize;
                 e = w.Pool.Entries[e].Next, ++n)
                out += char(w.Pool.Entries[e].Col);
            out[at] = char(n);
        }
}

// The packed copy: the fixed-size front XORed with the base's, so that cells
// the game has not touched become zeros, then runs of zeros and of other bytes
// as counted stretches; the lists follow as they are.
void StateCodec::Pack(const std::string& canonical, std::string& out) const {
    out.clear();
    const std::size_t fixed = BaseFixed.size();
    std::size_t i = 0;
    while (i < fixed) {
        std::size_t zeros = 0;
        while (i + zeros < fixed && canonical[i + zeros] == BaseFixed[i + zeros])
            ++zeros;
        std::size_t literal = 0;
        while (i + zeros + literal < fixed &&
               canonical[i + zeros + literal] != BaseFixed[i + zeros + literal])
            ++literal;
        PutCount(out, zeros);
        PutCount(out, literal);
        for (std::size_t k = 0; k < literal; ++k) {
            const std::size_t at = i + zeros + k;
            out += char(canonical[at] ^ BaseFixed[at]);
        }
        i += zeros + literal;
    }
    out.append(canonical, fixed, std::string::npos);
}

void StateCodec::Unpack(const std::string& packed, Game& game) const {
    game = *Fresh;
    WorldState& w = game.World;
    const std::size_t cells = std::size_t(Width) * Height;
    const std::size_t fixed = BaseFixed.size();
    // The differences go straight into the copy of the base, which holds the
    // base's cells and moves already; the miner's fields into a copy of the
    // base's.
    auto* cellBytes = reinterpret_cast<unsigned char*>(game.Map.Cells.data());
    auto* moveBytes = reinterpret_cast<unsigned char*>(w.Moves.data());
    unsigned char h[HeaderBytes];
    std::memcpy(h, BaseFixed.data() + 2 * cells, HeaderBytes);
    std::size_t pos = 0, i = 0;
    while (i < fixed) {
        i += GetCount(packed, pos);
        const std::size_t literal = GetCount(packed, pos);
        for (std::size_t k = 0; k < literal; ++k, ++i) {
            const auto d = static_cast<unsigned char>(packed[pos++]);
            if (i < cells)
                cellBytes[(i / Height) * MaxHeight + i % Height] ^= d;
            else if (i < 2 * cells)
                moveBytes[((i - cells) / Height) * MaxHeight + (i - cells) % Height] ^= d;
            else
                h[i - 2 * cells] ^= d;
        }
    }
    w.PlayerCol = h[0];
    w.PlayerRow = h[1];
    w.PlayerEnding = h[2];
    w.PlayerPresent = h[3];
    w.Snap = h[4];
    w.GemsTaken = static_cast<std::uint16_t>(h[5] | (h[6] << 8));
    w.ExitPresent = h[7];
    w.LevelWon = h[8];

    // The lists take entries 1, 2, ... in order; the rest stay free as they
    // are chained in the fresh pool.
    std::uint16_t next = 1;
    for (RowLists& set : w.Lists)
        for (int row = FirstListRow; row <= Height - 1 && row <= LastListRow; ++row) {
            const int n = static_cast<unsigned char>(packed[pos++]);
            for (int k = 0; k < n; ++k) {
                PoolEntry& entry = w.Pool.Entries[next];
                entry.Col = static_cast<std::uint8_t>(packed[pos++]);
                entry.Next = 0;
                if (set.Tails[row] == 0)
                    set.Heads[row] = next;
                else
                    w.Pool.Entries[set.Tails[row]].Next = next;
                set.Tails[row] = next;
                ++next;
            }
        }
    w.Pool.FreeHead = next <= PoolSize ? next : 0;
}

StateKey StateCodec::KeyOf(const std::string& canonical) {
    return HashBytes(reinterpret_cast<const unsigned char*>(canonical.data()), canonical.size());
}

StateKey StateCodec::DiggedKeyOf(const std::string& canonical) const {
    Scratch = canonical;
    const std::size_t cells = std::size_t(Width) * Height;
    for (std::size_t i = 0; i < cells; ++i)
        if (static_cast<std::uint8_t>(Scratch[i]) == Dirt) Scratch[i] = char(Empty);
    return KeyOf(Scratch);
}

StateKey StateCodec::LooseKeyOf(const Game& game) const {
    std::string bytes;
    bytes.resize(std::size_t(Width) * Height + 4);
    for (int col = 1; col <= Width; ++col)
        std::memcpy(bytes.data() + (col - 1) * Height, &game.Map.Cells[GridIndex(col, 1)], Height);
    for (std::size_t i = 0; i + 4 < bytes.size(); ++i) {
        const auto cell = static_cast<std::uint8_t>(bytes[i]);
        if (cell == Monster || cell == Dirt) bytes[i] = char(Empty);
    }
    char* t = bytes.data() + bytes.size() - 4;
    t[0] = char(game.World.PlayerCol);
    t[1] = char(game.World.PlayerRow);
    t[2] = char(game.World.GemsTaken & 0xff);
    t[3] = char(game.World.GemsTaken >> 8);
    return HashBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool StateSet::Insert(const StateKey& key) {
    if ((Count + 1) * 2 > Slots.size()) Grow();
    const std::size_t mask = Slots.size() - 1;
    for (std::size_t i = key.A & mask;; i = (i + 1) & mask) {
        if (Slots[i] == key) return false;
        if (Slots[i].A == 0 && Slots[i].B == 0) {
            Slots[i] = key;
            ++Count;
            return true;
        }
    }
}

bool StateSet::Contains(const StateKey& key) const {
    if (Slots.empty()) return false;
    const std::size_t mask = Slots.size() - 1;
    for (std::size_t i = key.A & mask;; i = (i + 1) & mask) {
        if (Slots[i] == key) return true;
        if (Slots[i].A == 0 && Slots[i].B == 0) return false;
    }
}

void StateSet::Grow() {
    std::vector<StateKey> old = std::move(Slots);
    Slots.assign(old.empty() ? 1024 : old.size() * 2, StateKey{});
    Count = 0;
    for (const StateKey& key : old)
        if (key.A != 0 || key.B != 0) Insert(key);
}

} // namespace rk
