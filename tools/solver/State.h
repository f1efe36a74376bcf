// The solver's own view of a game state: a canonical byte form that tells
// states apart by what decides the game's future, its hash, and a packed copy
// small enough to keep for every state waiting in a search.
#pragma once

#include "Solver.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rk {

// A 128-bit hash: two independent 64-bit halves.
struct StateKey {
    std::uint64_t A = 0;
    std::uint64_t B = 0;
    bool operator==(const StateKey&) const = default;
};

// What the canonical form noticed while it was built.
struct StateCounts {
    int Gems = 0;      // gems lying in the cave
    int Monsters = 0;  // monsters in the cave
    int GemBlasts = 0; // cells about to be blown into gems
};

// Turns states of one level into canonical forms and packed copies. The
// canonical form holds the cells and the move grid of the cave, the miner's
// fields and the object lists as columns in list order, but not which pool
// entries hold them: the game's future depends on the order of the lists,
// never on the entries' numbers, so two states that differ only there play
// alike and count as one.
class StateCodec {
public:
    // `base` is the state every packed copy is a difference from (the start
    // of the search); it fixes the cave's size, exit and gems needed.
    explicit StateCodec(const Game& base);

    // The canonical form of `game` into `out`; counts into `counts`.
    void Canonical(const Game& game, std::string& out, StateCounts& counts) const;

    // A packed copy of the state whose canonical form is `canonical`.
    void Pack(const std::string& canonical, std::string& out) const;

    // Rebuilds a state from its packed copy: the same cave, moves, fields and
    // lists; the pool entries are numbered afresh.
    void Unpack(const std::string& packed, Game& game) const;

    // The hash of a canonical form.
    static StateKey KeyOf(const std::string& canonical);

    // The hash of the cells as they would look with every monster gone, the
    // miner's place and his gems: states alike in what the miner has done,
    // whatever the monsters and falling things do meanwhile.
    StateKey LooseKeyOf(const Game& game) const;

private:
    const Game* Base;
    int Width;
    int Height;
    std::string BaseFixed; // the fixed-size front of the base's canonical form
};

// A set of state hashes (open addressing, no deletions).
class StateSet {
public:
    // Adds `key`; false when it was there already.
    bool Insert(const StateKey& key);
    bool Contains(const StateKey& key) const;
    std::size_t Bytes() const { return Slots.size() * sizeof(StateKey); }
    std::size_t Size() const { return Count; }

private:
    void Grow();
    std::vector<StateKey> Slots; // A == 0 && B == 0 marks a free slot
    std::size_t Count = 0;
};

} // namespace rk
