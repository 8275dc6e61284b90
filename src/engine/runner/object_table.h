// Reader of data/objects.tsv, the table of every object kind: its number, name, parent and the
// static properties an instance starts with (sprite, mask, depth, persistent, visible, solid).
#pragma once

#include <string>
#include <vector>

#include "engine/core/kind.h"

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

// Reads the table into `out` (in file order). Besides bad cells it rejects duplicate names and
// numbers, parents that are not kinds of the table and parent chains that loop. Returns false on
// any fault; `error` then names the file, the line and what is wrong, one line per fault, and
// `out` holds the rows that could be read. With `check_sprites`, a row's sprite and mask must each
// be -1 or a sprite of the sprite registry (the sprite table, read first).
bool load_object_table(const std::string& path, std::vector<ObjectRow>& out, std::string& error,
                       bool check_sprites = false);

// The rows as the kind registry takes them (KindRegistry::finalize).
std::vector<KindRegistry::Row> kind_rows(const std::vector<ObjectRow>& rows);

// The row of that kind, or nullptr.
const ObjectRow* find_object(const std::vector<ObjectRow>& rows, const std::string& name);
const ObjectRow* find_object(const std::vector<ObjectRow>& rows, int number);

} // namespace kv
