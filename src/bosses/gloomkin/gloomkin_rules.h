// What the three Gloomkin fights share: the variables every Gloomkin kind carries
// (`GloomkinBody`, a mix-in beside Instance, not a parent kind), the rules they run alike (the
// spin, the health bar, the floor burst, the smoke of the ball, the contact hurt, the shot, the
// fist, the defeat, the dialogue) and the events they end alike (`GloomkinBoss`, the base of
// their kinds: the talk's loop, the escape and the drawing).
//
// The Gloomkin's state is its sprite_index: one of the state sprites spr_gloomkin_idle to
// spr_gloomkin_supershoot, each drawn by a cut-out animation (kLooks), or the ball
// spr_gloomkin_actor_sparks, drawn as the sprite turned by `angle`. The kinds share one fixed mask,
// so that the contact, the fist and the stones meet one body in every state.
#pragma once

#include <array>
#include <span>

#include "animation/animation.h"
#include "bosses/boss_sheet.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/core/instance.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "story/dialogue.h"

namespace kv {

class oSparkleshot;

namespace gloomkin {

constexpr int kIdle = spr_gloomkin_idle, kShoot = spr_gloomkin_shoot, kOut = spr_gloomkin_out,
              kIn = spr_gloomkin_in, kHurt = spr_gloomkin_hurt, kTalk = spr_gloomkin_talk;
constexpr int kStone = spr_gloomkin_stone, kDizzy = spr_gloomkin_dizzy,
              kSuperShot = spr_gloomkin_supershoot, kBall = spr_gloomkin_actor_sparks;

constexpr int kSndArrive = snd_landing, kSndBounce = snd_small_land, kSndBounce2 = snd_shots,
              kSndWindUp = snd_cast;
constexpr int kSndShot = snd_throw, kSndFistOff = snd_fist_bounce, kSndHit = snd_hit,
              kSndRelease = snd_break;

constexpr int kPuff = spr_fx_hit_puff, kSmoke = spr_fx_sparkle;
constexpr double kEffectDepth = -11;

constexpr double kHp = 4;       // every fight takes four hits
constexpr double kSpinTop = 50; // the spin-up ends at this many degrees a step
constexpr double kTalkLoop = 9; // the talk animation repeats from this frame on
constexpr double kArrive = 2;   // a point is reached within this distance
constexpr int kEscapeAlarm = 300;

// The state sprites and the animation drawing each.
constexpr std::array<Look, 9> kLooks{{
    {spr_gloomkin_idle, "anim_gloomkin_idle"},
    {spr_gloomkin_shoot, "anim_gloomkin_shoot"},
    {spr_gloomkin_out, "anim_gloomkin_out"},
    {spr_gloomkin_in, "anim_gloomkin_in"},
    {spr_gloomkin_hurt, "anim_gloomkin_hurt"},
    {spr_gloomkin_talk, "anim_gloomkin_talk"},
    {spr_gloomkin_stone, "anim_gloomkin_stone"},
    {spr_gloomkin_dizzy, "anim_gloomkin_dizzy"},
    {spr_gloomkin_supershoot, "anim_gloomkin_supershoot"},
}};

inline bool at_frame(const Instance& self, double frame) {
    return real_eq(self.image_index, frame);
}
inline bool near(const Instance& self, double px, double py) {
    return point_distance(self.x, self.y, px, py) < kArrive;
}
inline bool in_state(const Instance& self, int sprite) {
    return self.sprite_index == sprite;
}

// ---- the health bar (the first oBossStats is read; a lost point is written to all) ----
void make_health_bar();
// Whether the bar's health is 0 or less; without a bar the boss is not beaten.
bool bar_empty();
// Whether the bar's health is exactly 0; without a bar, not.
bool bar_zero();
void bar_lose_point();

// Sounds at priority 1, not looping, the way every Gloomkin sound but the hit is played.
void sound(int snd);

// Two ground sparks running apart from just above (x, y), then the impact puff below it.
void sparks_and_puff(double x, double y);
// The ball striking the floor: both bounce sounds, the sparks and the puff.
void floor_burst(const Instance& self);
// While the ball: one puff of smoke a step, thrown off in a random direction.
void ball_smoke(const Instance& self);
// The hero is hurt by touching the boss while he can be hurt.
void contact_damage(const Instance& self);
// The shot's moments while the shoot animation (kShoot) runs: the wind-up at frames 12 and 24, a
// dark ball at the hero at frames 19 and 32. `speeds` are the balls of one moment, in order.
void shot(const Instance& self, std::span<const double> speeds);
// The fist meeting a boss that takes no damage: it is sent back with the puff and sound
// snd_fist_bounce. False for a fist that has already struck something.
bool fist_bounces_off(oFist& fist);
// The fist striking home: the puff, the fist sent back, one point off the bar and the hit sound.
void fist_strikes(oFist& fist);
// Sends every controller's alarm `n` to 300: the room change after the boss has fled.
void arm_room_change(int n);
// The beaten boss's dialogue box at the hero, with follow-up 2 (the escape); none without a hero.
void hand_lines(std::span<const DialogueLine> lines);

} // namespace gloomkin

// The variables of every Gloomkin kind, with their start values.
struct GloomkinBody {
    double partSet = spr_gloomkin_parts; // part sheet of the animations: spr_gloomkin_parts2 for
                                         // the harder bosses
    double angle = 0;                    // turn of the ball, in degrees
    double spinSpeed = 0;                // degrees added to `angle` each step
    double escape = 0;                   // 1: fleeing; gone once outside the room
    double done = 0;                     // 1: beaten

    // Create's share: the part sheet of the fight.
    void body_create() { partSet = boss_sheet(spr_gloomkin_parts, spr_gloomkin_parts2); }

    // The spin of the ball, wrapping only beyond a whole turn either way.
    void spin() {
        angle += spinSpeed;
        if (angle > 360)
            angle -= 360;
        else if (angle < -360)
            angle += 360;
    }

    // One firing of the spin-up alarm `n`: the spin grows by a degree a step against the facing
    // until it reaches 50 either way; the firing that finds it there returns true, for the
    // caller's launch.
    bool spin_up(Instance& self, int n) {
        if (spinSpeed > -gloomkin::kSpinTop && spinSpeed < gloomkin::kSpinTop) {
            spinSpeed -= self.image_xscale;
            self.alarm[static_cast<size_t>(n)] = 1;
            return false;
        }
        return true;
    }

    // The end of the curl-in (kIn): the ball; a fleeing boss rises away, the others return true
    // for their own next step.
    bool curled_in(Instance& self) {
        sprite_set_framed(self, gloomkin::kBall, 0);
        if (real_eq(escape, 1)) {
            self.vspeed = -3;
            return false;
        }
        return true;
    }

    // The defeat at the end of the hurt animation. The harder bosses curl up and flee at once,
    // the controller's alarm 2 changing room; the others talk, and 50 steps later hand the
    // hero their dialogue (alarm 1). A `level` of 0 or more is recorded completed, with its time.
    void beaten(Instance& self, int level);
};

// The base of the three Gloomkin kinds (not a kind itself): the events they end alike.
class GloomkinBoss : public Instance, public GloomkinBody {
  public:
    // The talk repeats from kTalkLoop on; the end of any other state's animation is the fight's
    // (state_end).
    void animation_end() override;
    // The beaten boss outside the room is gone.
    void outside_room() override;
    // The ball turned by `angle`, or the state's animation on the fight's part sheet.
    void draw() override;

  protected:
    virtual void state_end() = 0;
};

// What every Gloomkin boss may draw: the sheet of the fight at hand and its dark balls
// (Kind::pictures). The bosses that throw stones make them (Kind::makes).
void make_pictures();

// Registers the shared variables under their names for kind T.
template <class T> void register_body(KindBuilder<T>& k) {
    k.pictures(make_pictures);
    k.template makes<oSparkleshot>(); // the sparks of its floor bursts
    k.var("partSet", static_cast<double T::*>(&GloomkinBody::partSet), SpriteSort::part_sheet);
    k.var("angle", static_cast<double T::*>(&GloomkinBody::angle));
    k.var("spinSpeed", static_cast<double T::*>(&GloomkinBody::spinSpeed));
    k.var("escape", static_cast<double T::*>(&GloomkinBody::escape));
    k.var("done", static_cast<double T::*>(&GloomkinBody::done));
}

} // namespace kv
