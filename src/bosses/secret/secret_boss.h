// The secret boss at the end of the true boss rush and the dark Vimbo of the final area's first
// room, both fought by the hero riding the mosquito, with the secret boss's spike rows and the
// Glimmet that flies into it.
#pragma once

#include <array>

#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oFist;
class oVimbo_shot;

// A core with an eye, ringed by eight balls that the rider's shots wear down. A broken ball
// opens the eye; ten eye hits bring the next of five attack phases; 51 in all end the fight in
// a white fade. Its health is `ballColour`, shown by the core reddening: it has no bar and is
// never destroyed.
class oSecretBoss : public Instance {
  public:
    static constexpr int kBalls = 8;

    double ballAngle = 0;     // the core's rotation, degrees
    double ballSize = 1.1;    // the core's scale, pulsing about 1
    double ballSizeBonus = 0; // extra scale after an eye hit, decaying by 0.1 a step
    double ballSize_t = 0;    // the pulse's change per step, within ±0.05
    double ballColour = 0;    // eye damage: 5 a counted hit, 255 beaten; the core's tint
    double spinSpeed = 5;     // degrees a step: 5, 20 with the eye open, 30 dying
    double finalAlpha = 0;    // the white screen's opacity at the end
    double eyeindex = 0;      // the eye's frame: 0 rest, 1 attacking, 2 phase change, 3 hit
    double phase = 0;         // attack phase 0 to 4
    double subPhase = 0;      // 0 opening, 2 breached, 1 open, 3 guarded
    double dead = 0;          // 1 after the killing hit
    double projectiles = 0;   // salvos fired in the current special attack
    double dir = 1;           // ±1: the variant of the next volley or spike salvo
    double t = 0;             // the balls' orbit angle, degrees
    std::array<double, kBalls> ballx{};
    std::array<double, kBalls> bally{};
    std::array<double, kBalls> ballhp{}; // 15 a shot; above 255 broken

    void create() override;
    void step() override;
    void draw() override;
    void room_start() override;
    void alarm0() override; // a phase's attack starts
    void alarm1() override; // a volley
    void alarm2() override; // a laser salvo
    void alarm3() override; // a spike salvo
    void alarm4() override; // a laser and spike salvo
    void alarm5() override; // a death pulse
    void alarm6() override; // the white fade
    void alarm7() override; // back to the boss lobby
    void alarm8() override; // the eye rests
    void on_fist(oFist& other);

  private:
    void shot_hits();
    void restore_balls();
};

// A Glimmet placed by the secret boss: it flies into the boss and vanishes there.
class oSecretGlimmet : public Instance {
  public:
    void step() override;
};

// A spike row: warns for 20 steps at half opacity, slides left with a sound and a trail until
// it has left the room, then fades. Its touch hurts and shoves the hero left on ice at any time.
class oSecretBoss_spikes : public Instance {
  public:
    double slide = 0; // 1 while sliding
    double emi = -1;  // its audio emitter
    double snd = -1;  // the sliding sound playing, -1 before the first

    void create() override;
    void destroy() override;
    void room_end() override;
    void alarm0() override; // the slide starts
    void alarm1() override; // the fade
    void step() override;
    void draw() override;
};

// The rider's dark double: parks at the right, follows the hero's height and fires sparks;
// after its fifth and tenth hit it leaves to one side while swaying bullets sweep in from
// there; fifteen hits sink it, and 400 steps later the game moves on.
class oDarkVimbo : public Instance {
  public:
    double inviTimer = 0;               // steps of invincibility left after a hit
    double subPhase = 0;                // the movement state (dark_vimbo.cpp)
    double phase = 0;                   // hits taken
    double fastShoot = 0;               // firings left in a rapid burst
    double fastTime = 0;                // steps between a burst's firings
    double swayTimes = 0;               // volleys left in an excursion
    double partSet = spr_player_skin14; // the rider's part sheet

    void create() override;
    void step() override;
    void draw() override;
    // Makes the pictures of the pose it shows first with the room, not in its first step.
    void room_start() override;
    void animation_end() override;
    void alarm0() override; // the shooting rhythm
    void alarm1() override; // a volley from the right edge
    void alarm2() override; // a volley from the left edge
    void alarm3() override; // the room is left
    void alarm4() override; // a burst is armed
    void alarm5() override; // the skin item drifts off
    void on_shot(oVimbo_shot& shot);

  private:
    void volley(float from_x, float hspd, int again, double back_sub, float back_hspeed);
};

} // namespace kv
