// The world's one seedable generator. Same seed, same sequence, on every machine: the mapping
// from raw bits to numbers is our own, not the standard library's distributions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace kv {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { seed_with(seed); }
    void seed_with(uint64_t seed);
    uint64_t seed() const { return seed_; }
    uint64_t next_u64();
    double next_double(); // [0, 1)

    double random(double n) { return next_double() * n; }
    double random_range(double a, double b) { return a + next_double() * (b - a); }
    // Whole number from 0 to n inclusive (n negative: from n to 0).
    double irandom(double n);
    double irandom_range(double a, double b);
    template <class T> T choose(std::initializer_list<T> options) {
        auto n = options.size();
        return *(options.begin() + static_cast<size_t>(next_u64() % n));
    }

  private:
    uint64_t seed_ = 1;
    uint64_t state_[4] = {};
};

} // namespace kv
