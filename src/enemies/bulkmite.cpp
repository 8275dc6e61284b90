#include "enemies/bulkmite.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/walker.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kPartSheet = spr_bulkmite_parts;
constexpr double kWallReach = 48;                 // the wall probe looks three cells ahead
constexpr double kReachAhead = 96, kReachUp = 80; // the box that starts a punch
constexpr double kCooldown = 60;
constexpr double kBlowFrame = 10;
constexpr double kBlowAbove = 24; // the blow strikes a hero whose y - 24 is above its own y
constexpr double kThrowX = 8, kThrowY = -7;
constexpr double kLedgeRegrab = 10;
constexpr int kHitSprite = spr_fx_hit_puff;
constexpr double kHitDepth = -11;
constexpr Look kLooks[] = {{spr_bulkmite_run, "anim_bulkmite_run"},
                           {spr_bulkmite_punch, "anim_bulkmite_punch"},
                           {spr_bulkmite_hurt, "anim_bulkmite_hurt"}};
} // namespace

void oBulkmite::step() {
    if (cooldown > 0) cooldown -= 1;
    if (!flag(hurt) && !flag(attack)) walk();
    fall_and_land(grav, false);
    // The ledge and the wall may both turn it in one step, which leaves its way unchanged.
    turn_at_ledge_or_wall({.wall_stops = flag(hurt), .reach = kWallReach});
    if (first<oPlayer>()) {
        punch();
        if (place_meeting<oPlayer>(x, y)) hurtplayer();
    }
    move_by_speeds(Whole::y_only);
    if (flag(hurt))
        sprite_set_framed(*this, spr_bulkmite_hurt, 0);
    else
        sprite_set_framed(*this,
                          flag(onGround) ? (flag(attack) ? spr_bulkmite_punch : spr_bulkmite_run)
                                         : spr_bulkmite_hurt,
                          0);
}

// The start in the reach box, and the blow at one frame of the punch on a hero in front of it,
// however far he has gone: he is thrown off any ledge or ring, sliding, with no harm done.
void oBulkmite::punch() {
    if (cooldown == 0 && flag(onGround) && !flag(attack) &&
        collision_rectangle<oPlayer>(x, y - kReachUp, x + kReachAhead * dirx, y, this)) {
        attack = 1;
        xspeed = 0;
        cooldown = kCooldown;
    }
    oPlayer* hero = first<oPlayer>();
    const bool in_front = (dirx == 1 && hero->x > x) || (dirx == -1 && hero->x < x);
    if (!flag(attack) || sprite_index != spr_bulkmite_punch || !real_eq(image_index, kBlowFrame) ||
        flag(hitted) || !in_front || !(hero->y - kBlowAbove < y))
        return;
    hitted = 1;
    audio_play_sound(snd_hit, 1, false);
    effect(hero->x, hero->y - kBlowAbove, kHitSprite, kHitDepth, 1);
    for (oPlayer* p : with<oPlayer>()) {
        if (flag(p->ledge)) {
            p->ledge = 0;
            p->alarm[4] = kLedgeRegrab;
        }
        if (flag(p->ring)) {
            p->ring = 0;
            p->image_angle = 0;
        }
        p->onIce = 1;
        p->xspeed = dirx * kThrowX;
        p->yspeed = kThrowY;
    }
}

void oBulkmite::on_fist(oFist& fist) {
    if (!fist.strike_once()) return;
    audio_play_sound(snd_bulkmite_stun, 10, false);
    hurt = 1;
    attack = 0;
    cooldown = kCooldown;
    image_index = 0;
    xspeed = 0;
    if (oPlayer* hero = first<oPlayer>()) dirx = hero->x >= x ? 1 : -1;
}

void oBulkmite::animation_end() {
    if (sprite_index == spr_bulkmite_punch) {
        hitted = 0;
        attack = 0;
    } else if (sprite_index == spr_bulkmite_hurt && flag(hurt)) {
        hurt = 0;
    }
}

void oBulkmite::draw() {
    draw_look(*this, kLooks, kPartSheet, dirx);
}

static KindRegistration<oBulkmite> reg("oBulkmite", [](KindBuilder<oBulkmite>& k) {
    register_walker(k);
    k.var("hurt", &oBulkmite::hurt);
    k.var("attack", &oBulkmite::attack);
    k.var("hitted", &oBulkmite::hitted);
    k.var("cooldown", &oBulkmite::cooldown);
    k.collision<oFist>(&oBulkmite::on_fist);
});

} // namespace kv
