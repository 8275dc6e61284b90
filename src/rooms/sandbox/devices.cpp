// Devices: a room outside the game's order for trying the level devices by hand. Its creation
// code grants the pink spring and the pink pole and switches them on as the granting scenes do,
// gives the pole its height and buys the cage locator, so that the cages' locators show.
#include "level/devices/devices.h"
#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {
namespace {

constexpr float kPoleHeight = 4;

const RoomCodeRegistration registration("Devices", [] {
    global.pink[1] = 1;
    global.pink[2] = 1;
    global.quilbo_item[0] = 1;
    for (oPinkspring* s : with<oPinkspring>()) {
        s->active = 1;
        s->alarm[0] = -1;
        s->sprite_index = spr_spring_idle;
        s->image_speed = 1;
    }
    for (oPinkpole* p : with<oPinkpole>()) {
        p->active = 1;
        p->x = p->xstart;
        p->y = p->ystart;
        p->image_yscale = kPoleHeight;
    }
});

} // namespace
} // namespace kv
