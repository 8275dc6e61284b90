// Tables indexed by an animation frame (attack points, a platform's bob). The frame comes from
// sprite data, so a frame outside the table is held at its nearest end, with one log line per
// table, instead of reading past it.
#pragma once

#include <cstddef>
#include <span>

namespace kv {

// `frame` when it lies within 0 to `count` (excluded), else the nearest end's index.
double bounded_frame(double frame, size_t count, const char* table_name);

// The entry at the whole part of `frame`, bounded as above.
double frame_entry(std::span<const double> table, double frame, const char* table_name);

} // namespace kv
