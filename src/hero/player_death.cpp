/*
 * Two bodies stand in for the hero once it is lost: one drops out of the view, the other plays the
 * hurt or drowning animation from the spot of death. Both take over the hero's look on creation
 * and draw through the same call builder. The falling body ends the life itself on leaving the
 * view, by emptying the health, setting global.dead and arming the controllers' alarm. For the
 * other, oPlayer::step_death_by_health has done that before creating it, so it only moves, bursts
 * and goes.
 */
#include "hero/player.h"

#include "animation/animation.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "effects/glimmet.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/draw_player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

// The variables the hero's per-part draw reads from either body.
template <class T> void look_vars(KindBuilder<T>& k) {
    k.template var<double>("heli", &T::heli);
    k.template var<double>("platydiff", &T::platydiff);
    k.template var<double>("tiny", &T::tiny);
    k.template var<double>("fistPower", &T::fistPower);
    k.template var<double>("cheatscale", &T::cheatscale);
}

KindRegistration<oPlayerDeathfall> reg_deathfall("oPlayerDeathfall", look_vars<oPlayerDeathfall>);
KindRegistration<oPlayerDeath> reg_death("oPlayerDeath", [](KindBuilder<oPlayerDeath>& k) {
    look_vars(k);
    k.var<double>("dirx", &oPlayerDeath::dirx);
    k.var("yspeed", &oPlayerDeath::yspeed);
    k.var("xspeed", &oPlayerDeath::xspeed);
    k.var("grav", &oPlayerDeath::grav);
});

constexpr double kFallAccel = 0.2, kFallTop = 4;
constexpr double kBodyFallTop = 4;
constexpr int kRespawnQuick = 60, kRespawnSlow = 250;
constexpr int kSprPuff = spr_fx_burst;
constexpr int kGlimmetPairs = 5;

// What both bodies set for the hero's per-part draw, and the hero's loops they silence.
void take_hero_place(Instance& self, HeroLook& look) {
    self.depth = -10;
    look.take_plain_look();
    look.end_hover();
    // The run sound loops and is stopped by the hero's own step, which no longer runs once the
    // hero is destroyed.
    if (audio_is_playing(snd_run)) audio_stop_sound(snd_run);
}

AnimCall body_call(const Instance& self, double xscale) {
    AnimCall call = anim_call(self, hero_part_sheet(), self.x, self.y, xscale);
    call.angle = self.image_angle;
    call.alpha = self.image_alpha;
    return call;
}

} // namespace

// ---- oPlayerDeathfall ----

void oPlayerDeathfall::create() {
    take_hero_place(*this, *this);
}

void oPlayerDeathfall::step() {
    // The limit only ends the gain and never slows the body: a start of 3.9 becomes 4.1 and stays
    // there, and a hero already falling at 7 keeps 7.
    if (real_lt(vspeed, kFallTop)) vspeed = static_cast<float>(vspeed + kFallAccel);
}

void oPlayerDeathfall::outside_view() {
    global.healthCurrent = 0;
    global.healthBonus = 0;
    global.dead = 1;
    int delay = global.quick_respawn != 0 ? kRespawnQuick : kRespawnSlow;
    for (GameController* g : with<GameController>())
        g->alarm[1] = delay;
    stop_all_music();
    if (global.quick_respawn == 0) audio_play_sound(snd_player_death, 1, false);
    instance_destroy();
}

void oPlayerDeathfall::draw() {
    anim_draw("anim_player_deathfall", *this, body_call(*this, image_xscale));
}

// ---- oPlayerDeath ----

void oPlayerDeath::create() {
    take_hero_place(*this, *this);
    dirx = 0; // the creator gives the hero's facing
}

void oPlayerDeath::step() {
    if (sprite_index == spr_player_drown) return; // the drowned body does not move
    // The limit is tested before grav is added, so yspeed can pass 4 by one grav for a step before
    // it is set back.
    if (real_gt(yspeed, kBodyFallTop))
        yspeed = kBodyFallTop;
    else
        yspeed += grav;
    x = static_cast<float>(x + xspeed);
    // Rounding keeps the fall to whole pixels: a yspeed of 4.3 moves the body by 4.
    y = static_cast<float>(y + round(yspeed));
}

void oPlayerDeath::animation_end() {
    if (sprite_index != spr_player_drown) {
        effect(x, y, kSprPuff, -11, 1);
        for (int i = 0; i < kGlimmetPairs; ++i) {
            // Each pair sends one glimmet right and one left; neither range reaches 0, so none
            // hangs still.
            if (auto* g = instance_create_layer<oGlimmet>(x, y - 32, "Instances"))
                g->hspeed = static_cast<float>(random_range(0.5, 2));
            if (auto* g = instance_create_layer<oGlimmet>(x, y - 32, "Instances"))
                g->hspeed = static_cast<float>(random_range(-2, -0.5));
        }
    }
    instance_destroy();
}

void oPlayerDeath::draw() {
    if (sprite_index == spr_player_hurt) {
        anim_draw("anim_player_hurt", *this, body_call(*this, dirx));
    } else if (sprite_index == spr_player_drown) {
        AnimCall call = body_call(*this, dirx);
        // The drowned body stays upright whatever its image_angle.
        call.angle = 0;
        anim_draw("anim_player_drown", *this, call);
    }
}

} // namespace kv
