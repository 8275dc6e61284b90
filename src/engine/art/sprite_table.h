// Reader of data/sprites.tsv, the table of every sprite the game uses (see the file's header
// for the columns).
#pragma once

#include <functional>
#include <string>

#include "engine/drawing/sprite.h"

namespace kv {

// Adds every good row of the table to the sprite registry (engine/drawing/sprite.h). A bad row is
// left out and named in `error` ("path:line: what", one line per fault); the result is false when
// the file cannot be read, its header is wrong or any row was left out. `check`, when given, says
// what is wrong with a row that is good in itself against what the game's other data holds ("" when
// nothing is).
using SpriteCheck = std::function<std::string(const SpriteInfo&)>;
bool load_sprite_table(const std::string& path, std::string& error, const SpriteCheck& check = {});

// Where the table last read gives sprite `number` ("path:line"), for a message that names the
// row; "" for a sprite it does not give.
std::string sprite_table_row(int number);

} // namespace kv
