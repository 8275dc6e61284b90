/*
 * Draws come from four state words expanded from one seed, and each call to next_u64 moves that
 * state on, so results depend on call order.
 */
#include "engine/core/random.h"

#include <cmath>

namespace kv {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::seed_with(uint64_t seed) {
    seed_ = seed;
    // splitmix advances x each time, so the four words differ and cannot all be zero, a state the
    // generator would never leave.
    uint64_t x = seed;
    for (auto& s : state_)
        s = splitmix(x);
}

// xoshiro256**
uint64_t Random::next_u64() {
    uint64_t* s = state_;
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

double Random::next_double() {
    return static_cast<double>(next_u64() >> 11) * 0x1.0p-53;
}

double Random::irandom(double n) {
    // The bound is floored first: 2.9 gives 0 to 2, -3 gives -3 to 0.
    double whole = std::floor(n);
    if (whole < 0) return -std::floor(next_double() * (-whole + 1));
    return std::floor(next_double() * (whole + 1));
}

double Random::irandom_range(double a, double b) {
    double lo = std::floor(std::fmin(a, b)), hi = std::floor(std::fmax(a, b));
    return lo + std::floor(next_double() * (hi - lo + 1));
}

} // namespace kv
