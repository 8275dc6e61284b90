// A row of data/objects.tsv, the table of every object kind (read by engine/runner/object_table.h),
// and the lookups of a kind's row by name and number, which the room reader uses to read a kind
// a room names.
#pragma once

#include <string>
#include <vector>

namespace kv {

struct ObjectRow {
    int number = -1;
    std::string name;
    std::string parent; // empty: no parent
    int sprite = -1, mask = -1;
    double depth = 0;
    bool persistent = false, visible = true;
    bool ours = false;  // a number we gave a kind the game itself leaves unnumbered
    bool solid = false; // the last column, which a row may leave off
};

// The row of that kind, or nullptr.
inline const ObjectRow* find_object(const std::vector<ObjectRow>& rows, const std::string& name) {
    for (const ObjectRow& r : rows)
        if (r.name == name) return &r;
    return nullptr;
}
inline const ObjectRow* find_object(const std::vector<ObjectRow>& rows, int number) {
    for (const ObjectRow& r : rows)
        if (r.number == number) return &r;
    return nullptr;
}

} // namespace kv
