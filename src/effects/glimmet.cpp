/*
 * Hops up under light gravity, shows frame 1 once it stops rising, and when alarm 0 runs out drops
 * its sideways speed and gravity and climbs at a steady 10 a step until it leaves the room.
 */
#include "effects/glimmet.h"

#include "core/sound.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

void oGlimmet::create() {
    image_speed = 0;
    image_index = 0;
    vspeed = static_cast<float>(random_range(-5, -3));
    gravity = 0.1f;
    alarm[0] = static_cast<int>(80 + random(20));
}

void oGlimmet::step() {
    if (sprite_index == spr_glimmet && real_ge(vspeed, 0)) image_index = 1;
}

void oGlimmet::alarm0() {
    hspeed = 0;
    gravity = 0;
    vspeed = -10;
    sprite_index = spr_glimmet_fly;
    image_index = 0;
    image_speed = 1;
    sound_here(snd_glimmet_fly, x, y, false, 1);
}

void oGlimmet::animation_end() {
    if (sprite_index == spr_glimmet_fly) {
        // The flying animation runs through once and is then held on this frame.
        image_index = 2;
        image_speed = 0;
    }
}

void oGlimmet::outside_room() {
    instance_destroy();
}

namespace {
KindRegistration<oGlimmet> reg_glimmet("oGlimmet");
} // namespace

} // namespace kv
