// The space rays: a beam grows out of where it was fired, then travels whole; its base kind
// hurts on contact, fizzles on solid tiles and goes outside the room.
#include "bosses/theatre/theatre_bosses.h"
#include "bosses/theatre/theatre_rules.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

using namespace theatre;

namespace {

constexpr double kFallSpeed = 4;

KindRegistration<oSpaceray_ball> reg_ball("oSpaceray_ball");
KindRegistration<oSpaceray, oSpaceray_ball> reg_ray("oSpaceray", [](KindBuilder<oSpaceray>& k) {
    k.pictures([] { sprite_art_make(spr_spaceray_body); }); // the beam between its two ends
    k.var("length", &oSpaceray::length);
    k.var("len", &oSpaceray::len);
    k.var("spd", &oSpaceray::spd);
    k.var("collided", &oSpaceray::collided);
    k.collision<oSpaceray>(&oSpaceray::on_ray);
});

// A nonzero collided ends the sideways travel in step, and vspeed then takes the ray straight down
// at 4 pixels a step.
void stop(oSpaceray& ray) {
    ray.collided = 1;
    ray.vspeed = static_cast<float>(kFallSpeed);
    ray.hspeed = 0;
}
} // namespace

void oSpaceray_ball::create() {
    gravity = 0.2f;
}

void oSpaceray_ball::step() {
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    if (tile_at(*this, x, y, TileCategory::solid)) {
        effect(x, y, kBurst, -10, 1);
        instance_destroy();
    }
}

void oSpaceray_ball::outside_room() {
    instance_destroy();
}

// The base create is not called, so a ray does not get the ball's 0.2 gravity and flies level. The
// frame is held still because draw picks it by difficulty.
void oSpaceray::create() {
    image_index = 0;
    image_speed = 0;
}

void oSpaceray::step() {
    oSpaceray_ball::step();
    // While growing, len and x advance by the same spd, so the rear end stays where the ray was
    // fired. Fired at x 100 with image_xscale 1, after ten steps x is 130, len is 30 and the rear
    // is still at 100. Once length is 0 the whole beam moves.
    if (real_gt(length, 0)) {
        length -= 1;
        len += spd;
    }
    if (real_eq(collided, 0)) x += static_cast<float>(spd * image_xscale);
}

// Both rays are stopped here with plain assignments, so handling the same meeting from the other
// side changes nothing.
void oSpaceray::on_ray(oSpaceray& other) {
    stop(*this);
    stop(other);
}

void oSpaceray::draw() {
    const int frame = static_cast<int>(global.bossdifficulty);
    draw_sprite_ext(sprite_index, frame, x, y, -image_xscale, image_yscale, 0, 16777215, 1);
    // len serves as the horizontal scale of the body, stretching it backwards from x to the
    // mirrored end piece drawn next.
    draw_sprite_ext(spr_spaceray_body, frame, x, y, static_cast<float>(len * -image_xscale),
                    image_yscale, 0, 16777215, 1);
    draw_sprite_ext(sprite_index, frame, static_cast<float>(x - len * image_xscale), y,
                    image_xscale, image_yscale, 0, 16777215, 1);
}

} // namespace kv
