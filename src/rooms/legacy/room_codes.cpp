// The room creation code of DARK LEGACY: its first room reveals the achievement for the level
// played through without a hit at every entry.
#include "engine/runner/room_loader.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "save/achievements.h"

namespace kv {
namespace {

const RoomCodeRegistration registration{
    {rooms::Legacy1, [] { open_achievement(achis::TrapMaster); }},
};

} // namespace
} // namespace kv
