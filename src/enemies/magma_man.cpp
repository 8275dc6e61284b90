/*
 * Runs the magma man as a state machine held in the flags hurt, idle and attack together with the
 * current sprite. step() makes the decisions and moves the body; animation_end() closes a state
 * when its animation has run out. alarm[0] counts down to the next idle pause: a turn, a smash or
 * a hit switches it off, and the end of those animations sets it again. A fist can break into
 * these states through on_fist(). Alarms 2 and 3 re-arm themselves for the puffs and flames and do
 * not depend on the state.
 */
#include "enemies/magma_man.h"

#include <cmath>

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/fireline.h"
#include "enemies/walker.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/lava_ball.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kPauseWait = 300;
constexpr int kSmashCooldown = 120;
constexpr double kSmashReach = 128, kSmashAbove = 64, kSmashBelow = 32;
constexpr double kShake = 16;
constexpr int kIdleSoundFrame = 29;
constexpr int kIdleSound = snd_stone_idle, kSmashSounds[] = {snd_small_land, snd_fire},
              kBounceOffSound = snd_fist_bounce, kHitSound = snd_hit, kHurtSound = snd_magma_hurt,
              kDeathSounds[] = {snd_magma_death, snd_break};
constexpr int kFlame = spr_fx_wisp, kBurst = spr_fx_blast;
constexpr double kEffectDepth = -10, kSparkDepth = -11;
constexpr int kFlameEvery = 10;
constexpr double kDrawMargin = 128;
constexpr int kGoldFist = 1;
constexpr int kLavaSprite = spr_magma_man_lava;

struct Pose {
    int sprite;
    const char* anim;
};
// draw() looks the current sprite up here, so a sprite without a row is not drawn at all.
constexpr Pose kPoses[] = {
    {spr_stoneman_walk, "anim_stoneman_walk"},
    {spr_stoneman_idle2, "anim_stoneman_idle2"},
    {spr_stoneman_turn, "anim_stoneman_turn"},
    {spr_stoneman_hitground1, "anim_stoneman_hitground1"},
    {spr_stoneman_hitground2, "anim_stoneman_hitground2"},
    {spr_stoneman_hit, "anim_stoneman_hit"},
    {spr_stoneman_stone_drop, "anim_stoneman_stone_drop"},
};
} // namespace

void oMagmaMan::create() {
    // Three separate timers in steps: the first pause after 300, the first puff after 10 and the
    // first flame after 2.
    alarm[0] = kPauseWait;
    alarm[2] = 10;
    alarm[3] = 2;
}

// Starts the turn (a turn already running goes on) and reverses the facing.
void oMagmaMan::turn() {
    sprite_set_framed(*this, spr_stoneman_turn, 0);
    dirx = -dirx;
    xspeed = 0;
    // Switches the pause timer off so that no pause starts in the middle of the turn;
    // animation_end() sets it again.
    alarm[0] = -1;
}

void oMagmaMan::face_hero() {
    // A hero at the very same x counts as being on the right. Without a hero the facing stays as
    // it was.
    if (oPlayer* p = first<oPlayer>()) dirx = p->x >= x ? 1 : -1;
}

void oMagmaMan::step() {
    // Whole steps down from a whole number, so the smash test below can compare with exactly 0. A
    // smash in step 1000 sets 120, and the next one can start in step 1120.
    if (cooldown > 0) cooldown -= 1;
    // walk() is held back in these states and during a turn, so the xspeed of 0 set on entering
    // them lasts.
    const bool busy = flag(hurt) || flag(idle) || flag(attack);
    if (!busy && sprite_index != spr_stoneman_turn) walk();
    fall_and_land(grav);

    // The ledge turn does not wait for a running turn to end; the wall turns it in every state,
    // in the air too.
    turn_at_ledge_or_wall({.ledge = !busy, .air_turn = true}, [this] { turn(); });

    // The speed test leaves a rising body alone, so one contact does not start the bounce again on
    // the way up. A bounce also ends a pause and puts the next one a full wait away.
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kTileBounce;
        alarm[0] = kPauseWait;
        idle = 0;
        image_index = 0;
        bounce_debris();
    }

    oPlayer* hero = first<oPlayer>();
    // idle is not among the conditions: a hero who steps into the box breaks the pause. The box
    // lies on the facing side only; at x 500 facing left it spans x 372 to 500, from 64 above the
    // origin to 32 below it.
    if (hero && flag(onGround) && !flag(attack) && !flag(hurt) &&
        sprite_index != spr_stoneman_turn && cooldown == 0 &&
        collision_rectangle<oPlayer>(x, y - kSmashAbove, x + kSmashReach * dirx, y + kSmashBelow,
                                     this)) {
        idle = 0;
        alarm[0] = -1;
        attack = 1;
        sprite_set_framed(*this, spr_stoneman_hitground1, 0);
        xspeed = 0;
        cooldown = kSmashCooldown;
    }

    // Moves after the decisions above, so the speed of 0 set by a turn or a smash already holds in
    // this step. The touch test that follows uses the new position.
    move_by_speeds();

    if (hero && place_meeting<oPlayer>(x, y)) hurtplayer();
    if (sprite_index == spr_stoneman_idle2 && real_eq(image_index, kIdleSoundFrame))
        sound_here(kIdleSound, x, y, false, 1);

    // Hurt, attack and turn keep their own sprite until animation_end() releases them. Everything
    // else is chosen afresh here, and the hit sprite doubles as the pose in the air.
    if (!flag(hurt) && !flag(attack) && sprite_index != spr_stoneman_turn)
        sprite_set_framed(*this,
                          flag(onGround) ? (flag(idle) ? spr_stoneman_idle2 : spr_stoneman_walk)
                                         : spr_stoneman_hit,
                          0);
}

void oMagmaMan::alarm0() {
    // Only the flag is set here: step() then stops walking and shows the idle sprite, whose end
    // clears the flag.
    idle = 1;
    xspeed = 0;
}

void oMagmaMan::alarm2() {
    // A new random wait each time, cut to whole steps, keeps the puffs irregular.
    alarm[2] = static_cast<int>(random_range(10, 30));
    auto* e = instance_create_layer<oEffect>(x, static_cast<float>(y - 60), "Instances");
    e->sprite_index = spr_fx_magma_man_puff;
    e->depth = kEffectDepth;
    e->image_xscale = static_cast<float>(-dirx);
    // Drifts backwards and up: facing right, 0.2 px to the left per step.
    e->hspeed = static_cast<float>(-0.2 * dirx);
    e->vspeed = -0.2f;
}

void oMagmaMan::alarm3() {
    auto* e = instance_create_layer<oEffect>(x, static_cast<float>(y - 65), "Instances");
    e->sprite_index = kFlame;
    e->depth = kEffectDepth;
    e->image_xscale = static_cast<float>(dirx);
    e->vspeed = -0.5f;
    alarm[3] = kFlameEvery;
}

void oMagmaMan::on_fist(oFist& fist) {
    if (fist.used != 0) return;
    // While it reels only the gold fist does damage; any other fist just restarts the reeling
    // below.
    if (flag(hurt) && global.fistType != kGoldFist) {
        // Still reeling: the fist bounces off and the hurt animation starts over.
        audio_play_sound(kBounceOffSound, 1, false);
        audio_play_sound(kHurtSound, 1, false);
        fist.strike();
    } else {
        fist.strike();
        hp -= fist_damage(fist);
        audio_play_sound(kHitSound, 10, false);
        if (hp > 0) audio_play_sound(kHurtSound, 1, false);
    }
    xspeed = 0;
    // Breaks off a smash. If the first smash animation has not ended yet, the fire line never
    // starts, but the cooldown already set keeps running.
    attack = 0;
    hurt = 1;
    // Sprite and frame are set directly because a second hit must restart the animation, while
    // sprite_set_framed() lets a running one go on.
    sprite_index = spr_stoneman_hit;
    alarm[0] = -1;
    image_index = 0;
    face_hero();
    if (hp > 0) return;
    audio_play_sound(kDeathSounds[0], 1, false);
    audio_play_sound(kDeathSounds[1], 10, false);
    // The position stays readable after the destroy until the stage ends.
    instance_destroy();
    lava_pieces(x, y - 44, kLavaSprite);
    effect(x, y - 40, kBurst, kEffectDepth, 1);
    effect(x, y - 20, kBurst, kEffectDepth, 1);
}

void oMagmaMan::animation_end() {
    switch (static_cast<int>(sprite_index)) {
    case spr_stoneman_turn:
        sprite_set_framed(*this, spr_stoneman_walk, 0);
        alarm[0] = kPauseWait;
        break;
    case spr_stoneman_hitground1: {
        // The blow: the view shakes and a fire line starts at the foot cell, one cell lower over
        // a slope.
        screenshake(kShake);
        for (int s : kSmashSounds)
            sound_here(s, x, y, false, 1);
        // Snaps to the corner of the cell at the feet. The 8 px lift keeps feet that stand exactly
        // on a cell border out of the floor cell. With 16 px cells, x 100 and y 208 give xx 96 and
        // yy 192, so the line starts at 104, 200, or at 104, 216 over a slope.
        const double xx = x - std::fmod(x, kCell);
        const double yy = (y - 8) - std::fmod(y - 8, kCell);
        const double fy = tile_at(*this, xx, yy + kCell, TileCategory::slopes) ? yy + 24 : yy + 8;
        auto* line = instance_create_layer<oFireline>(static_cast<float>(xx + 8),
                                                      static_cast<float>(fy), "Instances");
        line->dirx = dirx;
        effect(x + 16 * dirx, y - 4, kBurst, kSparkDepth, 1);
        sprite_set_framed(*this, spr_stoneman_hitground2, 0);
        break;
    }
    // attack stays set through both smash sprites and falls only here, so step() neither walks nor
    // changes the sprite in between.
    case spr_stoneman_hitground2:
        attack = 0;
        sprite_set_framed(*this, spr_stoneman_walk, 0);
        alarm[0] = kPauseWait;
        break;
    case spr_stoneman_idle2:
        idle = 0;
        alarm[0] = kPauseWait;
        break;
    // This sprite also ends while the body is merely in the air, so the flag tells whether a hit
    // is over.
    case spr_stoneman_hit:
        if (flag(hurt)) {
            hurt = 0;
            alarm[0] = kPauseWait;
        }
        break;
    default:
        break;
    }
}

void oMagmaMan::outside_room() {
    instance_destroy();
}

void oMagmaMan::draw() {
    if (!in_view(*this, kDrawMargin)) return;
    // turn() has already reversed dirx when its animation starts, so the turn is drawn with the
    // sign flipped, beginning from the old facing.
    for (const Pose& p : kPoses)
        if (sprite_index == p.sprite)
            anim_draw_at(p.anim, *this, spr_stoneman_parts2, x, y,
                         p.sprite == spr_stoneman_turn ? -dirx : dirx);
}

void oMagmaMan::room_start() {
    anim_make("anim_stoneman_walk", anim_call(*this, spr_stoneman_parts2, x, y, dirx));
    sprite_art_make(spr_fx_magma_man_puff);
}

// Its figure's every part (it walks from its first step and turns to its other poses in play),
// the puffs and flames it gives off from its start, the bursts and lava of its end, and the fire
// line of its blow.
static KindRegistration<oMagmaMan, oEnemy> reg("oMagmaMan", [](KindBuilder<oMagmaMan>& k) {
    k.pictures([] {
        for (const int spr :
             {spr_stoneman_parts2, spr_fx_magma_man_puff, kFlame, kBurst, kLavaSprite})
            sprite_art_make(spr);
    });
    k.makes<oFireline>();
    register_walker(k);
    k.var("hurt", &oMagmaMan::hurt);
    k.var("idle", &oMagmaMan::idle);
    k.var("attack", &oMagmaMan::attack);
    k.var("cooldown", &oMagmaMan::cooldown);
    k.var("hp", &oMagmaMan::hp);
    k.collision<oFist>(&oMagmaMan::on_fist);
});

} // namespace kv
