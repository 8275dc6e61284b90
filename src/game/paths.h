// The game's paths, numbered as the kinds that follow them ask for them.
#pragma once

namespace kv {

// Registers every path with the runtime (path_add); game_init calls it once.
void add_game_paths();

} // namespace kv
