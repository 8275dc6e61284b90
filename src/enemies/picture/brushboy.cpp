#include "animation/animation.h"
#include "core/scripts.h"
#include "enemies/enemy_dead.h"
#include "enemies/picture/picture.h"
#include "enemies/walker.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/bouncers.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr double kBounceSpeed = -2;
constexpr int kAttackWait = 60;
constexpr double kFlingFrame = 5;
constexpr double kBlobAhead = 8;
constexpr int kFlingSound = snd_throw, kHitSound = snd_bug_hit, kDeathSound = snd_enemy_death;
constexpr int kPartSheet = spr_brushboy_parts;
constexpr Look kLooks[] = {{spr_brushboy_walk, "anim_brushboy_walk"},
                           {spr_brushboy_attack, "anim_brushboy_attack"},
                           {spr_brushboy_hurt, "anim_brushboy_hurt"}};
} // namespace

void oBrushboy::step() {
    if (cooldown > 0) cooldown -= 1;
    if (!flag(hurt) && !flag(attack)) walk();
    // Its gravity waits for the ground flag only: on a slope the slope script holds it.
    fall_and_land(grav, false);
    // The wall column follows this step's xspeed, so a ledge turn and a wall turn cancel out.
    turn_at_ledge_or_wall();
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kBounceSpeed;
        attack = 0;
        image_index = 0;
        bounce_debris();
    }
    oPlayer* hero = first<oPlayer>();
    // Being hurt does not keep an attack from starting: it plays once the hurt has ended.
    if (hero && alertRange > 0 && cooldown == 0 && flag(onGround) &&
        collision_rectangle<oPlayer>(x + dirx, y - attackBoxH, x + attackBoxW * dirx, y, this) &&
        !flag(attack)) {
        attack = 1;
        xspeed = 0;
        cooldown = kAttackWait;
    }
    if (sprite_index == spr_brushboy_attack && real_eq(image_index, kFlingFrame)) {
        audio_play_sound(kFlingSound, 1, false);
        auto* blob = instance_create_layer<oPaintblob>(static_cast<float>(x + kBlobAhead * dirx), y,
                                                       "Instances");
        blob->xspeed = dirx;
        blob->image_xscale = static_cast<float>(dirx);
    }
    if (hero && place_meeting<oPlayer>(x, y) && hero->inviTimer == 0) hurtplayer();
    move_by_speeds();
    sprite_set_framed(*this,
                      flag(hurt) || !flag(onGround) ? spr_brushboy_hurt
                      : flag(attack)                ? spr_brushboy_attack
                                                    : spr_brushboy_walk,
                      0);
}

void oBrushboy::animation_end() {
    if (sprite_index == spr_brushboy_attack)
        attack = 0;
    else if (sprite_index == spr_brushboy_hurt && flag(hurt))
        hurt = 0;
}

// Nothing protects it while hurt, and a hit leaves a running attack to start again afterwards.
void oBrushboy::on_fist(oFist& fist) {
    if (!enemy_take_hit(hp, fist, kHitSound)) return;
    hurt = 1;
    image_index = 0;
    xspeed = 0;
    if (oPlayer* hero = first<oPlayer>()) dirx = hero->x >= x ? 1 : -1;
    if (hp <= 0) enemy_die(*this, spr_brushboy_hurt, kPartSheet, dirx, kDeathSound);
}

void oBrushboy::draw() {
    draw_look(*this, kLooks, kPartSheet, dirx);
}

static KindRegistration<oBrushboy, oEnemy> reg("oBrushboy", [](KindBuilder<oBrushboy>& k) {
    register_walker(k);
    k.var("hurt", &oBrushboy::hurt);
    k.var("attack", &oBrushboy::attack);
    k.var("cooldown", &oBrushboy::cooldown);
    k.var("alertRange", &oBrushboy::alertRange);
    k.var("attackBoxH", &oBrushboy::attackBoxH);
    k.var("attackBoxW", &oBrushboy::attackBoxW);
    k.var("hp", &oBrushboy::hp);
    k.collision<oFist>(&oBrushboy::on_fist);
    k.makes<oPaintblob>();
});

} // namespace kv
