// The Backdrops test room (data/rooms/sandbox/Backdrops.room): a red boss piece thrown onto the
// middle floor, where it bounces once, and a fallen rope stone dropping out of the room.
#include "effects/effect.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {
namespace {

constexpr float kMiddleFloor = 640;

const RoomCodeRegistration registration("Backdrops", [] {
    if (auto* part = instance_create_layer<oRedBossPart>(600, 560, "Instances")) {
        part->sprite_index = spr_redboss_parts;
        part->image_index = 3;
        part->depth = -10;
        part->landy = kMiddleFloor;
    }
    instance_create_layer<oRopestoneDone>(400, 120, "Instances");
});

} // namespace
} // namespace kv
