// Reader of data/objects.tsv, the table of every object kind: its number, name, parent and the
// static properties an instance starts with (sprite, mask, depth, persistent, visible, solid), one
// ObjectRow (engine/readers/object_row.h) each.
#pragma once

#include <string>
#include <vector>

#include "engine/core/kind.h"
#include "engine/readers/object_row.h"

namespace kv {

// Reads the table into `out` (in file order). Besides bad cells it rejects duplicate names and
// numbers, parents that are not kinds of the table and parent chains that loop. Returns false on
// any fault; `error` then names the file, the line and what is wrong, one line per fault, and
// `out` holds the rows that could be read. With `check_sprites`, a row's sprite and mask must each
// be -1 or a sprite of the sprite registry (the sprite table, read first).
bool load_object_table(const std::string& path, std::vector<ObjectRow>& out, std::string& error,
                       bool check_sprites = false);

// The rows as the kind registry takes them (KindRegistry::finalize).
std::vector<KindRegistry::Row> kind_rows(const std::vector<ObjectRow>& rows);

} // namespace kv
