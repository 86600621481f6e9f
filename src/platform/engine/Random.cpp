/*
 * Produces random numbers from four 32-bit words of shared static state. InitState spreads a seed
 * over them, NextUInt steps them, and the other draws build on NextUInt. Adding or reordering a
 * draw therefore shifts all later results for a seed.
 */
#include "platform/engine/Random.h"

namespace engine {
namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    const uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // Four zero words would stay zero through every step.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range consumes no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by the span and keeps the high half: in Range(0, 6) a draw of 0x80000000
    // gives 3.
    return static_cast<int>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the result reach 1.
float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

Random::State Random::GetState() { return State{{s_[0], s_[1], s_[2], s_[3]}}; }
void Random::SetState(const State& st) {
    for (int i = 0; i < 4; ++i) s_[i] = st.s[i];
}

}  // namespace engine
