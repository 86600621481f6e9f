#pragma once
// The game's one seeded random source. xoshiro128** with our own range mapping (no std
// distributions), so a seed gives the same sequence on every platform and compiler.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed() { return seed_; }
    // [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1].
    static float value();
    static uint32_t NextUInt();

    // Saves and restores the whole generator (replays, tests).
    struct State {
        uint32_t s[4];
    };
    static State GetState();
    static void SetState(const State& st);

private:
    static inline uint32_t s_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
    static inline uint64_t seed_ = 0;
};

}  // namespace engine
