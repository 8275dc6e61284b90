#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "enemies/enemy_dead.h"
#include "enemies/stone/stone.h"
#include "enemies/walker.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kHurt = spr_stonedog_hurt, kJump = spr_stonedog_jump, kIdle = spr_stonedog_idle;
constexpr int kIdleWait = 300;
constexpr double kAirSpeed = 3; // a leap flies three pixels a step
constexpr double kHopSpeed = -6, kBounceSpeed = -4;
constexpr double kMarkerAhead = 16;
constexpr double kJumpLoopFrame = 9; // the leap's last frames repeat until it lands
constexpr double kFootstepFrame = 1;
constexpr double kFootstepMargin = 64;
constexpr int kHopSound = snd_leap, kHitSound = snd_hit, kDeathSound = snd_enemy_death;
constexpr int kPartSheet = spr_stonedog_parts;
constexpr Look kLooks[] = {{kIdle, "anim_stonedog_idle"},
                           {spr_stonedog_walk, "anim_stonedog_walk"},
                           {kJump, "anim_stonedog_jump"},
                           {kHurt, "anim_stonedog_hurt"}};
} // namespace

void oStonedog::create() {
    alarm[0] = kIdleWait;
}

// The leap and the turn hop, both with the jump sound.
void oStonedog::hop() {
    yspeed = kHopSpeed;
    sound_here(kHopSound, x, y, false, 1);
}

void oStonedog::step() {
    if (!flag(hurt) && !flag(idle)) xspeed = dirx * (flag(onGround) ? movespeed : kAirSpeed);
    fall(grav);
    collision_down_tile(*this, TileCategory::onground);
    collision_up_tile(*this, TileCategory::solid);
    collision_slope_tile_enemy(*this);
    land(ground_below());

    // A gap or the room's side ahead: it leaps (layouts wall the stretches it should keep to).
    if (ledge_ahead() && flag(onGround) && !flag(onSlope)) hop();
    // A wall turns it in every state, in the air too, and throws it up again off a slope.
    if (wall_ahead()) {
        dirx = -dirx;
        if (flag(hurt)) xspeed = 0;
        if (!flag(onSlope)) hop();
    }
    if (tile_at(*this, x + dirx * kMarkerAhead, y, tile_marker)) {
        dirx = -dirx;
        hop();
    }
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kBounceSpeed;
        alarm[0] = kIdleWait;
        idle = 0;
        image_index = 0;
        bounce_debris();
    }
    if (sprite_index == spr_stonedog_walk && real_eq(image_index, kFootstepFrame) &&
        in_view(*this, kFootstepMargin))
        sound_here(snd_stonedog_footstep, x, y, false, 1);

    move_by_speeds();

    // It bites while hurt too.
    oPlayer* hero = first<oPlayer>();
    if (hero && place_meeting<oPlayer>(x, y) && hero->inviTimer == 0) hurtplayer();

    sprite_set_framed(*this,
                      flag(hurt)        ? kHurt
                      : !flag(onGround) ? kJump
                      : flag(idle)      ? kIdle
                                        : spr_stonedog_walk,
                      0);
}

// The pause; one in the air waits another round.
void oStonedog::alarm0() {
    if (flag(onGround)) {
        idle = 1;
        xspeed = 0;
    } else {
        alarm[0] = kIdleWait;
    }
}

void oStonedog::animation_end() {
    switch (static_cast<int>(sprite_index)) {
    case kJump:
        image_index = kJumpLoopFrame;
        break;
    case kIdle:
        idle = 0;
        alarm[0] = kIdleWait;
        break;
    case kHurt:
        if (flag(hurt)) {
            hurt = 0;
            alarm[0] = kIdleWait;
        }
        break;
    default:
        break;
    }
}

void oStonedog::on_fist(oFist& fist) {
    if (!enemy_take_hit(hp, fist, kHitSound)) return;
    idle = 0;
    alarm[0] = -1;
    hurt = 1;
    image_index = 0;
    xspeed = sign(x - fist.x); // pushed away from the fist until the hurt animation ends
    if (oPlayer* hero = first<oPlayer>()) dirx = hero->x >= x ? 1 : -1;
    if (hp <= 0) enemy_die(*this, kHurt, kPartSheet, dirx, kDeathSound);
}

void oStonedog::outside_room() {
    instance_destroy();
}

void oStonedog::draw() {
    draw_look(*this, kLooks, kPartSheet, dirx);
}

void oStonedog::room_start() {
    sprite_art_make(kPartSheet);
}

static KindRegistration<oStonedog, oEnemy> reg("oStonedog", [](KindBuilder<oStonedog>& k) {
    // Its figure's every part, whichever pose it turns to.
    k.pictures([] { sprite_art_make(kPartSheet); });
    register_walker(k);
    k.var("hurt", &oStonedog::hurt);
    k.var("idle", &oStonedog::idle);
    k.var("hp", &oStonedog::hp);
    k.collision<oFist>(&oStonedog::on_fist);
});

} // namespace kv
