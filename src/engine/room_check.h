// The room checker: what a room file must satisfy beyond its syntax, against the object table
// and the room table. Used by the test over every room file and by tools/room_check.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object_table.h"
#include "engine/room_file.h"
#include "engine/room_table.h"

namespace kv {

// Whether a kind takes a variable that creation code sets (the variable's name without its
// indices): true or false, or nullopt when the caller does not know the kind.
using KindTakesVariable =
    std::function<std::optional<bool>(const std::string& kind, const std::string& variable)>;

// The problems found in the room, each as "line N: what" (or "what" where no line fits); an
// empty list when there are none. `takes` may be empty: settings are then not checked.
std::vector<std::string> check_room(const RoomFile& room, const std::vector<ObjectRow>& objects,
                                    const std::vector<RoomRow>& rooms,
                                    const KindTakesVariable& takes);

} // namespace kv
