// The game's rules for its room files, beyond the format's (engine/readers/room_check.h): what a room
// must hold for the game to play it, and the checks of a laid-out room's layout against the
// game's kinds and tiles. Used by the tests over every room file and by tools/room_check.
#pragma once

#include <string>
#include <vector>

#include "engine/readers/object_table.h"
#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"

namespace kv {

// The problems found in the room, each as "line N: what" (or "what" where no line fits): exactly
// one controller (none in a room without instances) and at most one hero; the `next` of an exit
// sign, of a spawner that creates one, or of an instance of open kind, a room of `rooms`; a
// spawner's `obj` an object number of the table; every spawn number but 0 carried by a trigger
// or listed under spawns-without-trigger, and that list naming only numbers that spawners use
// and no trigger carries.
std::vector<std::string> check_room_rules(const RoomFile& room, const std::vector<ObjectRow>& objects,
                                          const std::vector<RoomRow>& rooms);

// The checks of a laid-out room's layout (none for a room not laid out yet): every instance
// inside the room; no instance of a kind that stands or walks inside solid terrain (tiles or
// solid block instances); the hero's start on or above ground; the view inside the room; and,
// given the room's skeleton (its file as first written from its creation codes, before it was
// laid out), the room's creation-code flag and every coded instance of the skeleton still there
// with its code, its kind (where the skeleton names one) and its settings exactly, and no
// coded instance beyond them. Boxes come from the sprite registry: a kind's mask, else its
// sprite, from the object table.
std::vector<std::string> check_room_layout(const RoomFile& room, const std::vector<ObjectRow>& objects,
                                           const RoomFile* skeleton);

} // namespace kv
