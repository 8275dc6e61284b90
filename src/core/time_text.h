// The time texts of the level timer, the bonus clock and the map's best times: a count of steps
// (60 a second) as whole minutes, ":", the remaining whole seconds without a leading zero, and
// with 1 or 2 decimals "." and the first one or two digits of the fraction of a second's text.
#pragma once

#include <optional>
#include <string>

namespace kv {

// "1:5", "1:5.5" or "1:5.50" for 3930 steps with 0, 1 or 2 decimals; nothing for any other
// number of decimals.
std::optional<std::string> time_text(double steps, double decimals);

} // namespace kv
