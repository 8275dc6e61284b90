// The good note: a bad note the fist has punched back. It rises and falls by the engine's motion
// through walls and floors, hurts the saxophone boss it meets (his collision event destroys it)
// and goes when it leaves the room.
#include "animation/animation.h"
#include "bosses/brassolo/brassolo.h"
#include "enemies/music/music.h"
#include "engine/core/kind.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr float kGravity = 0.1f;
constexpr float kRise = -3;
} // namespace

void oGoodNote::create() {
    gravity = kGravity;
    vspeed = kRise;
}

void oGoodNote::outside_room() {
    instance_destroy();
}

// Drawn in every step, with no view test.
void oGoodNote::draw() {
    anim_draw_self("anim_goodnote", *this, spr_badnote1_parts, image_xscale);
}

static KindRegistration<oGoodNote> reg("oGoodNote");

} // namespace kv
