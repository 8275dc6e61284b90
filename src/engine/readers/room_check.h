// The room checker: what a room file must satisfy beyond its syntax, against the object table
// and the room table. Used by the test over every room file and by tools/room_check.
#pragma once

#include <string>
#include <vector>

#include "engine/core/kind.h"
#include "engine/readers/object_table.h"
#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"

namespace kv {

// The problems found in the room, each as "line N: what" (or "what" where no line fits); an
// empty list when there are none. With the game's kinds (`kinds`, finalised), every setting of
// an instance whose kind the game has built must name a variable of that kind or a built-in
// one; without them settings are not checked.
std::vector<std::string> check_room(const RoomFile& room, const std::vector<ObjectRow>& objects,
                                    const std::vector<RoomRow>& rooms, const KindRegistry* kinds);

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

// What the game cannot build or apply of a room file, as the game reports it for a file it is
// given to start in: instances of a kind no class of the game registers (left out when the
// room is entered) and settings that name neither a variable of the kind nor a built-in one.
std::vector<std::string> check_room_names(const RoomFile& room, const KindRegistry& kinds);

} // namespace kv
