// The room creation code of the Toys rooms: Toys1_1, the world's first room, and Toys2_1, the
// first room of the time-trial level, reveal their world's achievements at every entry.
#include "engine/runner/room_loader.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "save/achievements.h"

namespace kv {
namespace {

const RoomCodeRegistration registration{
    {rooms::Toys1_1, [] { open_achievement(achis::MasterOfMirthwick); }},
    {rooms::Toys2_1, [] { open_achievement(achis::FastestKidInTheBlock); }},
};

} // namespace
} // namespace kv
