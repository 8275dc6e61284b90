/*
 * Splits a step count into minutes, seconds and a fraction, then joins as much of them as the
 * decimals ask for.
 */
#include "core/time_text.h"

#include "engine/core/maths.h"

namespace kv {

std::optional<std::string> time_text(double steps, double decimals) {
    const double s = floor(steps / 60), f = frac(steps / 60), m = floor(s / 60), sec = s - 60 * m;
    const std::string whole = string(m) + ":" + string(sec);
    const std::string fraction = string(f);
    if (real_eq(decimals, 0)) return whole;
    // Index 2 skips the "0.": 3930 steps leave 0.5, printed "0.50", giving "5"; shorter text gives
    // zeros.
    if (real_eq(decimals, 1))
        return whole + "." + (fraction.size() >= 3 ? fraction.substr(2, 1) : "0");
    if (real_eq(decimals, 2))
        return whole + "." + (fraction.size() >= 3 ? fraction.substr(2, 2) : "00");
    return std::nullopt;
}

} // namespace kv
