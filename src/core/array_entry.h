// A guarded look-up into one of the game's fixed arrays (the level, board and best-time tables):
// an index that came from a creation code or a counter is used only when it is one of the
// array's whole numbers; anything else is logged once, by the caller's name, and nothing is done.
#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"

namespace kv {

// The slot `index` of `array`, or nullptr when the index is not one of its whole numbers.
template <class A> auto* array_slot(A& array, double index) {
    const double i = round(index);
    return real_eq(i, index) && i >= 0 && i < static_cast<double>(array.size())
               ? &array[static_cast<size_t>(i)]
               : nullptr;
}

// The same, with one log line ("who: what N is outside the table; nothing recorded") when there
// is no such slot: for the writes of a record.
template <class A>
double* array_entry(A& array, double index, const std::string& who, const std::string& what) {
    if (double* slot = array_slot(array, index)) return slot;
    show_debug_message(who + ": " + what + " " + real_text(index) +
                       " is outside the table; nothing recorded");
    return nullptr;
}

} // namespace kv
