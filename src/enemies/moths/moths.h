// The moths: winged walkers with a wing sound that follows them on their own emitter. The moth
// patrols and leaps when the hero charges the fist in front of it; the cruel moth faces the
// hero, mirrors his moves, jumps when he jumps, kicks, headbutts, ducks under the fist and
// knocks it back.
#pragma once

#include <vector>

#include "core/hurt_zone.h"
#include "enemies/walker.h"
#include "engine/sound/audio.h"
#include "ids/sprites.h"

namespace kv {

class oFist;

class oMoth : public Walker<oEnemy> {
  public:
    // movespeed is set to 2 - onGround every step.
    double hurt = 0;
    double hp = 6;
    double sndFly = -1; // the wing loop playing, -1 before the first
    double emi = -1;    // its own emitter

    void create() override;
    void destroy() override;
    void room_end() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void turn();
};

class oMothCruel : public Walker<oEnemy> {
  public:
    oMothCruel() : Walker({.grav = 0.05}) {}
    double hurt = 0;
    double attack = 0; // a headbutt is under way
    double dodge = 0;  // from the duck until it has got up
    double hp = 6;
    double sndFly = -1;
    double emi = -1;
    std::vector<double> kickX, kickY; // the kick's centre for each frame of the kick
    std::vector<double> headX;        // the headbutt's centre for each frame of the headbutt

    void create() override;
    void destroy() override;
    void room_end() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
    // The circles that hurt: the foot in this frame of the kick, the head in this frame of the
    // headbutt.
    HurtCircle kick_zone() const;
    HurtCircle headbutt_zone() const;

  private:
    void strike(const HurtCircle& zone);
};

namespace moth {

// The wing loop on the moth's emitter, looping at priority 1.
double play_wings(double emi);

// Stops the wing loop when it plays.
void stop_wings(double snd);

// The ground flag after the landing scripts: reaching the ground stops the wing loop.
template <class T> void ground_test(T& self) {
    if (self.land(self.ground_below())) stop_wings(self.sndFly);
}

constexpr int kJumpSprite = spr_moth_jump, kFlySprite = spr_moth_fly;
constexpr double kLeapFrame = 6; // the jump's frame that leaves the ground

// The leap and the wing loop: in the jump sprite on the ground the moth crouches and, from the
// leap frame on, takes off at `leap_speed` with its wings starting; flying, its wing loop starts
// again whenever it has stopped.
template <class T> void leap_and_wings(T& self, double leap_speed) {
    if (self.sprite_index == kJumpSprite && flag(self.onGround)) {
        self.xspeed = 0;
        if (real_ge(self.image_index, kLeapFrame)) {
            self.yspeed = leap_speed;
            self.onGround = 0;
            self.sndFly = play_wings(self.emi);
        }
    }
    if (self.sprite_index == kFlySprite && !flag(self.onGround) &&
        !audio_is_playing(static_cast<int>(self.sndFly)))
        self.sndFly = play_wings(self.emi);
}

// Draws the moth's state sprite on `sheet` within 64 px of the view.
void draw(Instance& self, int sheet, double dirx);

} // namespace moth

} // namespace kv
