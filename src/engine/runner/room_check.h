// The room checker: what a room file must satisfy beyond its syntax, against the object table
// and the room table: the format's own rules, which hold for any game. Used by the tests over
// every room file, by tools/room_check and by the room loader; what a room must hold for the
// game to play it is the game's to check.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/kind.h"
#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"
#include "engine/runner/object_table.h"

namespace kv {

// The problems found in the room, each as "line N: what" (or "what" where no line fits); an
// empty list when there are none: the number and name as in the room table, every kind in the
// object table, and the room's form (check_room_form). With the
// game's kinds (`kinds`, finalised), every setting of an instance whose kind the game has built
// must name a variable of that kind or a built-in one and give it what it takes, a sprite of the
// sort it takes among them (check_room_sprites); without them settings are not checked.
std::vector<std::string> check_room(const RoomFile& room, const std::vector<ObjectRow>& objects,
                                    const std::vector<RoomRow>& rooms, const KindRegistry* kinds);

// The format's rules that a room holds within itself, which check_room holds it to too: every
// instance of a laid-out room of a named kind, the coded instances numbered 0, 1, 2 ..., a
// background layer's sprite given by a sprite's name where a name is given, the tile layers
// whole and of known tile kinds, and a laid-out room's "Collision" layer covering it. The game
// holds every room file it reads to them (RoomLibrary).
std::vector<std::string> check_room_form(const RoomFile& room);

// What the game cannot build or apply of a room file, as the game reports it for a file it is
// given to start in: instances of a kind no class of the game registers (left out when the
// room is entered), settings that name neither a variable of the kind nor a built-in one, and
// settings that give their variable what it does not take (a name of another table, a value of
// another type, a number outside its range), each on the setting's own line. It reads the kinds
// alone, not the sprite registry, so that it may run on a thread that reads a room ahead.
std::vector<std::string> check_room_names(const RoomFile& room, const KindRegistry& kinds);

// The settings of instances whose kind the game builds that give a variable holding a sprite
// (SettingName::sprite) a sprite of another sort than the variable takes (SpriteSort: a plain
// sprite for a part sheet, a part sheet for an instance's own sprite), or a number that is no
// sprite, each on the setting's own line. It reads the sprite registry, which only the main
// thread changes.
std::vector<std::string> check_room_sprites(const RoomFile& room, const KindRegistry& kinds);

// Whether setting `i` of `inst`, of kind `kind`, gives a name of another table than its variable
// takes (a kind's name for a room, or any name for a variable that takes none): the game leaves
// its variable as it was, as check_room_names tells.
bool setting_refused_for_its_name(const RoomInstance& inst, size_t i, const Kind& kind);

// Room numbers carried by more than one file. `files` holds each file's path and the number it
// carries; for every file whose number another file of the list carries too, in the list's
// order: its path and "room N is also the number of OTHER" (every other such path, in order).
std::vector<std::pair<std::string, std::string>>
check_room_numbers(const std::vector<std::pair<std::string, int>>& files);

// A problem of a placed instance: "line N: what", or `what` alone for an instance built in code.
std::string at_line(const RoomInstance& inst, const std::string& what);

} // namespace kv
