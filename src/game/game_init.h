// Loads the game's data tables and finalises the object kinds. Run once before the first
// world starts (the executable and the tests of the game both do).
#pragma once

#include <string>

namespace kv {

// Reads sprites, sounds and object kinds from `data_dir` and gives every registered kind its
// number and properties; the fonts made later take their glyph files from its fonts/ folder,
// and the level editor's page is the docs/level-editor.html beside it.
// Returns false with the problems in `error` (each naming file and line) when a table is
// missing or damaged or a kind does not match its row. What could be read is
// still in place, but the game does not start on such data: a kind without its row has no
// number and no instance of it can be made.
bool game_init(const std::string& data_dir, std::string& error);

// The data folder: the one given; else, for a game run from an install (PREFIX/games/kavlin),
// the install's PREFIX/share/games/kavlin/data; else the source tree's data/ folder the build
// knows, for the game and the tools run from a build tree.
std::string game_data_dir(const std::string& given = "");

} // namespace kv
