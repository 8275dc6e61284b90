// The claimed exits of Canvasburg2_3 and Canvasburg3_3: where they lead is chosen when the sign is
// created, by which of the two levels the painter's mama was unlocked in.
#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "ids/rooms.h"

namespace kv {
namespace {

constexpr int kRoomMamaLobby = rooms::Canvasburg3_4;
constexpr int kRoomMap = rooms::Map;

void claimed_exit(Instance& sign, double unlock_which, int completed_level) {
    if (real_eq(global.mamaUnlockWhich, unlock_which)) {
        instance_set(sign, "next", kRoomMamaLobby);
    } else {
        instance_set(sign, "completed", completed_level);
        instance_set(sign, "next", kRoomMap);
    }
}

const InstanceCodeRegistration registration{
    {rooms::Canvasburg2_3, 30, [](Instance& i) { claimed_exit(i, 1, 13); }},
    {rooms::Canvasburg3_3, 28, [](Instance& i) { claimed_exit(i, 2, 14); }},
};

} // namespace
} // namespace kv
