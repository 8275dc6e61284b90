// Test-room code of Furniture, a room outside the game's order for looking at the level
// furniture: the cage locator is owned, so that finders show, and the pink helpers are free, with
// the placed pink rings switched on as the scene that frees the helpers does.
#include "level/rings/furniture.h"
#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {
namespace {

const RoomCodeRegistration registration("Furniture", [] {
    global.quilbo_item[0] = 1;
    global.pink[0] = 1;
    for (oPinkring* r : with<oPinkring>()) {
        r->active = 1;
        r->sprite_index = spr_ring_active;
    }
});

} // namespace
} // namespace kv
