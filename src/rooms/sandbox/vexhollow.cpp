// The Vexhollow test room (data/rooms/sandbox/Vexhollow.room): the fight starts as after the
// dark chimera, with the villain's fourth actor made above the room's top edge (where no placed
// instance may stand) and skipPhase 2 set for a retry.
#include "core/globals.h"
#include "cutscenes/vexhollow_actor.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"

namespace kv {
namespace {

constexpr float kActorX = 160, kActorY = -16;

const RoomCodeRegistration registration("Vexhollow", [] {
    instance_create_layer<oCS_Vexhollow4>(kActorX, kActorY, "Instances");
    global.skipPhase = 2;
});

} // namespace
} // namespace kv
