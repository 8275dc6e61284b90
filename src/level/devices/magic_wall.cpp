/*
 * Each step the wall turns its stored direction toward the hero and checks that a cage still
 * exists; draw then places the pupil from that direction.
 */
#include "level/devices/magic_wall.h"

#include "core/scripts.h"
#include "core/sound.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/cages/cage.h"

namespace kv {

namespace {
constexpr int kPupilFrame = 3;
constexpr double kPupilReach = 7;
} // namespace

void oMagicwall::step() {
    // Without a hero the last direction is kept.
    if (const oPlayer* h = first<oPlayer>()) dir = point_direction(x, y, h->x, h->y);
    if (!instance_exists<oCage>()) instance_destroy();
}

void oMagicwall::collide_fist(oFist& fist) {
    if (!fist.strike_once()) return;
    sound_here(snd_magic_wall_bounce, x, y, false, 1);
}

void oMagicwall::draw() {
    draw_self();
    // The pupil sits 7 pixels from the wall's origin, rounded to whole pixels: at dir 0 it is
    // drawn at x + 7, y.
    draw_sprite(spr_pupil, kPupilFrame,
                static_cast<float>(round(x + lengthdir_x(kPupilReach, dir))),
                static_cast<float>(round(y + lengthdir_y(kPupilReach, dir))));
}

static KindRegistration<oMagicwall, oBlockParent> reg("oMagicwall", [](KindBuilder<oMagicwall>& k) {
    k.var("dir", &oMagicwall::dir);
    k.collision<oFist>(&oMagicwall::collide_fist);
});

} // namespace kv
