// A room change the game cannot make: the next room's file is missing or has faults, or the
// number is not in the room table. The room is not entered; the player is told on screen, the log
// says why (where an exit sign of the room leads there, naming the sign's file and line), and the
// game goes back to the world map without saving the slot, or to the title menu where no slot was
// chosen or the map is the room refused. A refused title menu ends the game.
#pragma once

#include "engine/runner/world.h"

namespace kv {

// Makes `w` answer its refused room changes as the game does.
void answer_refused_rooms(World& w);

} // namespace kv
