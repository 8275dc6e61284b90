/*
 * Turns an animation frame into an index that is valid for a table; frame_entry relies on
 * bounded_frame for this and handles the empty table itself.
 */
#include "enemies/frame_table.h"

#include <set>
#include <string>

#include "engine/core/log.h"

namespace kv {

double bounded_frame(double frame, size_t count, const char* table_name) {
    const double end = static_cast<double>(count);
    if (frame >= 0 && frame < end) return frame;
    static std::set<std::string> reported;
    if (reported.insert(table_name).second)
        show_debug_message(std::string(table_name) + ": frame " + std::to_string(frame) +
                           " lies outside the table; its nearest entry is used");
    // With 8 entries, frame 9.5 gives 7 and frame -1 gives 0.
    return frame < 0 || count == 0 ? 0 : end - 1;
}

double frame_entry(std::span<const double> table, double frame, const char* table_name) {
    // Must come first: for a count of 0 bounded_frame still returns 0, which an empty table cannot
    // be read at.
    if (table.empty()) return 0;
    return table[static_cast<size_t>(bounded_frame(frame, table.size(), table_name))];
}

} // namespace kv
