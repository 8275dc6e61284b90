/*
 * Hangs swaying until the hero passes underneath, trembles, drops, and is replaced by a walking
 * oGrumbletWalk at the ground. step watches for the hero and starts two alarms: alarm1 shakes it
 * from side to side, while alarm0 later switches on gravity. The engine's vspeed then links the
 * parts, since alarm1 ends the shaking once it is no longer 0 and step caps it.
 */
#include "core/globals.h"
#include "core/scripts.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kReach = 16; // the trigger: the hero below, this far to either side
constexpr double kTriggerMargin = 32;
constexpr int kDropDelay = 30;
constexpr int kTremble = 2;
constexpr double kSwayMargin = 128;
constexpr double kSwayPull = 0.05;
constexpr double kFallLimit = 4;
constexpr double kGravity = 0.2;
constexpr double kGroundBelow = 4;
constexpr int kDropSound = snd_snap;

// Solid and platform tiles, whether plain, icy or bouncy, and slopes end the fall; it drops on
// through any other tile value.
bool ends_fall(int t) {
    return t == tile_solid || t == tile_platform || t == tile_ice_solid || t == tile_ice_platform ||
           t == tile_bounce_solid || t == tile_bounce_platform || is_slope(t);
}
} // namespace

void oGrumbletFall::create() {
    image_index = static_cast<float>(irandom(image_number()));
}

void oGrumbletFall::step() {
    // fall latches the trigger. Without it a hero staying below would restart alarm[0] in every
    // step and the drop would never come.
    if (fall == 0 && instance_exists<oPlayer>()) {
        oPlayer* hero = first<oPlayer>();
        if (real_ge(hero->x, x - kReach) && real_le(hero->x, x + kReach) && hero->y > y &&
            in_view(*this, kTriggerMargin)) {
            fall = 1;
            alarm[0] = kDropDelay;
            // Starts the tremble off centre: alarm1 only swaps xstart + 1 and xstart - 1, and
            // would leave an x equal to xstart where it is.
            x = xstart + 1;
            alarm[1] = kTremble;
        }
    }
    if (in_view(*this, kSwayMargin)) {
        // A pendulum: t is the drawn angle and tp its change per step, always pulled back towards
        // 0. From t = 2 and tp = 0, the next step gives tp = -0.05 and t = 1.95. Out of view the
        // swing is frozen, not reset.
        if (real_gt(t, 0)) tp -= kSwayPull;
        if (real_lt(t, 0)) tp += kSwayPull;
        t += tp;
    }
    // At 0.2 a step the limit of 4 is reached after about 20 steps.
    if (real_gt(vspeed, kFallLimit)) vspeed = static_cast<float>(kFallLimit);
    // Looks at the single point 4 pixels below the origin, and does so while it still hangs as
    // well.
    if (ends_fall(tilemap_get_at_pixel(global.mapid, x, y + kGroundBelow))) {
        auto* walker = instance_create_layer<oGrumbletWalk>(x, y, "Instances");
        // With no hero in the room the walker keeps the facing it was created with.
        if (instance_exists<oPlayer>()) walker->dirx = first<oPlayer>()->x < x ? -1 : 1;
        instance_destroy();
    }
}

void oGrumbletFall::alarm0() {
    gravity = static_cast<float>(kGravity);
    audio_play_sound(kDropSound, 1, false);
    sprite_set_framed(*this, spr_grumblet_mouth, 0);
    image_yscale = -1;
    image_xscale = -1;
}

void oGrumbletFall::alarm1() {
    // Falling has begun: x returns to its column and the alarm is not set again, which ends the
    // tremble.
    if (vspeed != 0) {
        x = xstart;
        return;
    }
    if (x == xstart + 1)
        x = xstart - 1;
    else if (x == xstart - 1)
        x = xstart + 1;
    alarm[1] = kTremble;
}

void oGrumbletFall::animation_end() {
    if (sprite_index != spr_grumblet_mouth) return;
    // The open mouth gives way to the first chomp frame, held still for the rest of the fall.
    sprite_index = spr_grumblet_chomp;
    image_speed = 0;
    image_index = 0;
}

void oGrumbletFall::outside_room() {
    // Only leaving through the bottom removes it.
    if (y > room_height()) instance_destroy();
}

void oGrumbletFall::on_fist(oFist& fist) {
    // Passes the reverse of the fist's direction, where the other grumblets here pass their own
    // facing.
    grumblet::fist_hit(*this, fist, -fist.dir, 8);
}

void oGrumbletFall::draw() {
    if (!in_view(*this, kSwayMargin)) return;
    if (sprite_index == spr_grumblet_fall_hang) {
        draw_sprite_ext(spr_grumblet_fall_hang, static_cast<int>(image_index), x, y, image_xscale,
                        image_yscale, static_cast<float>(t), c_white, 1);
    } else if (sprite_index == spr_grumblet_mouth) {
        grumblet::draw(*this, "anim_grumblet_mouth", image_xscale);
    } else if (sprite_index == spr_grumblet_chomp) {
        grumblet::draw(*this, "anim_grumblet_chomp", image_xscale);
    }
}

static KindRegistration<oGrumbletFall, oEnemy> reg("oGrumbletFall",
                                                   [](KindBuilder<oGrumbletFall>& k) {
                                                       grumblet::declare_pictures(k);
                                                       k.var("fall", &oGrumbletFall::fall);
                                                       k.var("t", &oGrumbletFall::t);
                                                       k.var("tp", &oGrumbletFall::tp);
                                                       k.collision<oFist>(&oGrumbletFall::on_fist);
                                                   });

} // namespace kv
