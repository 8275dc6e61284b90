// Whole numbers from outside values. A number read from a file or a setting is a double; turning
// one that is not a number, or lies outside the integer type, into that type is undefined
// behaviour. Every such conversion goes through here.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace kv {

// `v` without its fraction (toward zero, as a cast), when that fits in I; nothing when `v` is not
// a number or lies outside I.
template <class I> std::optional<I> whole_number(double v) {
    static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
    // 2 to the number of value bits: exact in a double, and one past I's largest value.
    const double past_max = std::ldexp(1.0, std::numeric_limits<I>::digits);
    const double min = std::is_signed_v<I> ? -past_max : 0.0;
    const double t = std::trunc(v);
    if (!(t >= min && t < past_max)) return std::nullopt;
    return static_cast<I>(t);
}

// `v` without its fraction, clamped into I's range; 0 when `v` is not a number.
template <class I> I clamped_whole_number(double v) {
    if (std::isnan(v)) return 0;
    if (auto w = whole_number<I>(v)) return *w;
    return v < 0 ? std::numeric_limits<I>::min() : std::numeric_limits<I>::max();
}

// `v` without its fraction, clamped into lo..hi, with not-a-number taken as 0 (and clamped in
// turn). For a saved value that picks a frame or bounds a loop: any real, even an infinity or
// not a number, gives a usable whole number.
template <class I> I clamped_whole_number(double v, I lo, I hi) {
    return std::clamp(clamped_whole_number<I>(v), lo, hi);
}

} // namespace kv
