// The solver's own view of a game state: a canonical byte form that tells
// states apart by what decides the game's future, its hash, and a packed copy
// small enough to keep for every state waiting in a search.
#pragma once

#include "Solver.h"

#include <array>
#include <cstdint>
#include <memory>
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
    ~StateCodec();
    StateCodec(const StateCodec&) = delete;
    StateCodec& operator=(const StateCodec&) = delete;

    // The canonical form of `game` into `out`; counts into `counts`.
    void Canonical(const Game& game, std::string& out, StateCounts& counts) const;

    // A packed copy of the state whose canonical form is `canonical`.
    void Pack(const std::string& canonical, std::string& out) const;

    // Rebuilds a state from its packed copy: the same cave, moves, fields and
    // lists; the pool entries are numbered afresh.
    void Unpack(const std::string& packed, Game& game) const;

    // The hash of a canonical form.
    static StateKey KeyOf(const std::string& canonical);

    // The hash of a canonical form as if all dirt were dug away: for plans, where two states that
    // differ only in which way the miner dug count as one, so that the search spends itself on what
    // the miner does rather than on how he gets there.
    StateKey DiggedKeyOf(const std::string& canonical) const;

    // The hash of the cells as they would look with every monster and all
    // dirt gone, the miner's place and his gems: states alike in where the
    // boulders, gems and bombs lie and what the miner holds, whichever way he
    // dug and whatever the monsters do meanwhile.
    StateKey LooseKeyOf(const Game& game) const;

private:
    std::unique_ptr<Game> Fresh; // the base with no lists and its whole pool free
    int Width;
    int Height;
    std::string BaseFixed;       // the fixed-size front of the base's canonical form
    mutable std::string Scratch; // DiggedKeyOf's copy of a form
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
