// What the Kragg kinds share: the state sprites and the table of their animations, the sounds,
// the fist bounce, a blue ball's burst, the ball's band on his body and the wake-up's sounds.
#pragma once

#include <array>

#include "animation/animation.h"
#include "bosses/boss_sheet.h"
#include "core/globals.h"
#include "engine/core/instance.h"
#include "engine/core/value.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

class oFist;
class oBlueball;

namespace kragg {

constexpr int kWakeup = spr_kragg_wakeup, kIdle = spr_kragg_idle, kStomp = spr_kragg_stomp,
              kWalk = spr_kragg_walkback, kThrow1 = spr_kragg_throw1, kThrow2 = spr_kragg_throw2;
constexpr int kCatch = spr_kragg_throw3, kShoot1 = spr_kragg_shoot1, kShoot2 = spr_kragg_shoot2,
              kShoot3 = spr_kragg_shoot3, kHurt = spr_kragg_hurt;

// Part sheets.
constexpr int kSheet = spr_kragg_parts, kHardSheet = spr_kragg_parts2;

constexpr int kSndSnap = snd_snap, kSndFistOff = snd_fist_bounce, kSndTail = snd_shot,
              kSndStep = snd_small_land, kSndYawn = snd_yawn, kSndGrowl = snd_growl;
constexpr int kSndHit = snd_kragg_hit, kSndBurst = snd_burst, kSndBall = snd_cast,
              kSndStomp = snd_thud, kSndThrow = snd_whoosh;
constexpr int kMusicWakeup = mus_chase, kMusicChase = mus_caves_fight,
              kMusicVictory = mus_after_fight;

constexpr int kBurst = spr_fx_kraggnat_burst, kParticle = spr_fx_particle;

// Where the thrown things leave from, relative to his origin.
constexpr double kScissorDx = -100;
constexpr double kBallDx = -80, kBallDy = -114;
constexpr double kBallFrame = 10; // the frame of the shooting animation that throws a ball
constexpr double kCatchFrame = 9; // from this frame of the catch the scissors are in his claw
constexpr double kBand = 64;      // a ball hits within this many pixels above his origin
// His figure is drawn this far ahead of his origin and this far below it, so that it stands on
// the floor over his box, his claws at its front: the figure's body stands behind its anchor and
// its feet above it.
constexpr double kFigureAhead = 30, kFigureDown = 13;

// The state sprites and the animation drawing each.
constexpr std::array<Look, 11> kLooks{{
    {spr_kragg_wakeup, "anim_kragg_wakeup"},
    {spr_kragg_idle, "anim_kragg_idle"},
    {spr_kragg_stomp, "anim_kragg_stomp"},
    {spr_kragg_walkback, "anim_kragg_walkback"},
    {spr_kragg_throw1, "anim_kragg_throw1"},
    {spr_kragg_throw2, "anim_kragg_throw2"},
    {spr_kragg_throw3, "anim_kragg_throw3"},
    {spr_kragg_shoot1, "anim_kragg_shoot1"},
    {spr_kragg_shoot2, "anim_kragg_shoot2"},
    {spr_kragg_shoot3, "anim_kragg_shoot3"},
    {spr_kragg_hurt, "anim_kragg_hurt"},
}};

inline int sheet() {
    return boss_sheet(kSheet, kHardSheet);
}
inline bool at_frame(const Instance& self, double frame) {
    return real_eq(self.image_index, frame);
}
inline bool in_state(const Instance& self, int sprite) {
    return self.sprite_index == sprite;
}

void sound(int snd);
// The figure of `self`'s state from part sheet `sheet` at (x, y), at horizontal scale `xscale`.
void draw(Instance& self, int sheet, double x, double y, double xscale);
// The fist meeting something it cannot hurt: unless the throw has hit already, the puff, sound
// snd_fist_bounce and the fist sent back.
void fist_bounces_off(oFist& fist);
// Whether the ball lies in `self`'s band: as wide as his box, from 64 above his origin down to it.
bool ball_in_band(const Instance& self, const oBlueball& ball);
// A ball bursting: its puff and sound, and the ball destroyed.
void burst(Instance& ball);
// The wake-up animation's sounds, at their frames.
void wakeup_sounds(const Instance& self);
// The shot's frame: a blue ball from the claw, with its sound.
void throw_ball(const Instance& self);

} // namespace kragg
} // namespace kv
