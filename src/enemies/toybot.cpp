/*
 * Runs an enemy that stands idle until the hero enters the strip ahead or a fist hits it, and then
 * runs, turning at walls. The idle and hurt flags steer it: step reads them to decide on walking,
 * wall handling and pose, while on_fist and animation_end change them. Its walking, landing and
 * noticing sounds play on an emitter made in create, which step moves along with it.
 */
#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "enemies/toys.h"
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
constexpr int kRun = spr_toybot_run;
constexpr double kStripAhead = 128, kStripAbove = 64, kStripBelow = 16;
constexpr int kLandSound = snd_small_land;
constexpr double kDrawMargin = 128;

struct Pose {
    int sprite;
    const char* anim;
};
// Pairs each sprite with the animation that draw plays for it; a sprite without a row here is not
// drawn.
constexpr Pose kPoses[] = {{spr_toybot_idle, "anim_toybot_idle"},
                           {spr_toybot_notice, "anim_toybot_notice"},
                           {spr_toybot_hurt, "anim_toybot_hurt"},
                           {kRun, "anim_toybot_run"}};
} // namespace

void oToybot::create() {
    emi = emitter_init(*this);
}

void oToybot::step() {
    const int e = static_cast<int>(emi);
    audio_emitter_position(e, x, y, 0);
    // onGround still holds the previous step's answer here, since fall_and_land comes later. The
    // looping sound is started again only when it has stopped, for instance after a hit.
    if (!flag(hurt) && !flag(idle) && flag(onGround)) {
        walk();
        if (!audio_is_playing(static_cast<int>(sndWalk)))
            sndWalk = audio_play_sound_on(e, snd_walk_loop, true, 1);
    }
    if (!flag(onGround) && !flag(onSlope)) xspeed = 0; // it drops straight down
    // Its ground flag before the fall, not fall_and_land's answer: the slope script can set the
    // flag before that landing looks, and a coming down onto a slope plays the sound too.
    const bool was_on_ground = flag(onGround);
    fall_and_land(grav);
    if (flag(onGround) && !was_on_ground) audio_play_sound_on(e, kLandSound, false, 1);
    // No ledge test: it runs off the end of the ground.
    turn_at_ledge_or_wall(
        {.ledge = false, .wall = !flag(hurt) && !flag(idle), .wall_stops = flag(hurt)});
    // The test for a downward or zero yspeed keeps a rising toybot from being launched again while
    // the tile is still within reach.
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kTileBounce;
        image_index = 0;
        bounce_debris();
    }
    const bool hero = instance_exists<oPlayer>();
    // At x 200 and dirx -1 the strip runs from x 199 to x 72. Since idle stays set until the
    // notice animation ends, the sprite test is what keeps the animation and its sound from
    // starting afresh each step.
    if (hero && flag(onGround) && flag(idle) && sprite_index != spr_toybot_notice &&
        collision_rectangle<oPlayer>(x + dirx, y - kStripAbove, x + kStripAhead * dirx,
                                     y + kStripBelow, this)) {
        sprite_set_framed(*this, spr_toybot_notice, 0);
        audio_play_sound_on(e, snd_toybot_notice, false, 1);
    }
    move_by_speeds();
    // Tested after the move, so contact is judged at the new position.
    if (hero && place_meeting<oPlayer>(x, y)) hurtplayer();

    if (!flag(idle)) {
        // In the air it holds one frame of the hurt pose.
        sprite_set_framed(*this, flag(hurt) || !flag(onGround) ? spr_toybot_hurt : kRun, 0);
        // A hurt toybot keeps animating even in the air, because hurt is cleared by the end of
        // that animation; a frozen frame would leave it hurt until it landed.
        image_speed = flag(hurt) || flag(onGround) ? 1 : 0;
    }
}

void oToybot::on_fist(oFist& fist) {
    if (!fist.strike_once()) return;
    audio_play_sound(snd_fist_bounce, 1, false);
    hurt = 1;
    xspeed = 0;
    // A hit replaces the notice animation, whose end would have cleared idle, so it is cleared
    // here and the toybot runs once it recovers.
    idle = 0;
    if (audio_is_playing(static_cast<int>(sndWalk))) audio_stop_sound(static_cast<int>(sndWalk));
    sprite_index = spr_toybot_hurt;
    image_index = 0;
    // With the toybot at x 100 and the fist at x 90 this gives 1, a push to the right; at equal x
    // it gives 0 and no push. The speed lasts because step does not call walk while hurt is set.
    xspeed = sign(x - fist.x); // knocked back away from the fist while hurt
    if (instance_exists<oPlayer>()) dirx = first<oPlayer>()->x >= x ? 1 : -1;
}

void oToybot::animation_end() {
    if (sprite_index == spr_toybot_notice)
        idle = 0;
    else if (sprite_index == spr_toybot_hurt && flag(hurt))
        hurt = 0;
}

void oToybot::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}
void oToybot::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}
void oToybot::outside_room() {
    instance_destroy();
}

void oToybot::draw() {
    if (!in_view(*this, kDrawMargin)) return;
    for (const Pose& p : kPoses)
        if (sprite_index == p.sprite) anim_draw_at(p.anim, *this, spr_toybot_parts, x, y, dirx);
}

static KindRegistration<oToybot, oEnemy> reg("oToybot", [](KindBuilder<oToybot>& k) {
    register_walker(k);
    k.var("hurt", &oToybot::hurt);
    k.var("idle", &oToybot::idle);
    k.var("emi", &oToybot::emi);
    k.var("sndWalk", &oToybot::sndWalk);
    k.collision<oFist>(&oToybot::on_fist);
});

} // namespace kv
