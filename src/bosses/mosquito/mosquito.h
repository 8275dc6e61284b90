// The mosquito Vimbo and its fights: the greeting actor oCS_Vimbo, the first boss oVimbo, the
// chaser oGnatrixChace, the second boss oGnatrix and the beaten mosquito oCS_VimboDead, which
// plays the defeat scene (with the hero's hug after the first fight) and leaves the room.
//
// The mosquito's sprite is its state: sprites spr_gnatrix_idle to spr_gnatrix_spike_medium each
// pace one cut-out animation of its part sheet (mosquito_look.cpp); the kinds' own sprites are
// never drawn.
#pragma once

#include <span>

#include "animation/animation.h"
#include "core/hurt_zone.h"
#include "engine/core/instance.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

// The mosquito's animation states, in sprite order: spr_gnatrix_idle to spr_gnatrix_spike_medium.
std::span<const Look> mosquito_looks(int last_sprite);

// The greeting before the first fight: it turns to the hero, pokes and flies up and away, then
// releases the dialogue box, whose end replaces it by the boss.
class oCS_Vimbo : public Instance {
  public:
    void create() override;
    void alarm0() override; // braking, every step once the flight began
    void alarm3() override; // turns to the hero
    void alarm4() override; // the poke
    void alarm5() override; // the dialogue box may go on
    void step() override;
    void animation_end() override;
    void draw() override;
};

// The beaten mosquito: falls to its floor line, dies and, after the first fight in the story,
// cries while the hero hugs it; then the iris leads on. It carries the hero's drawing variables
// for the hug.
class oCS_VimboDead : public Instance, public HeroLook {
  public:
    double friend_ = 0; // 1 after the first fight: the hug (`friend` by name)
    double landed = 0;  // 1 once on the floor line
    double partset = spr_gnat_skin0;

    void create() override;
    void alarm0() override; // the story exit, after the hug
    void alarm1() override; // the hero's victory pose after the first fight
    void alarm2() override; // arms the fixed exit
    void alarm3() override; // the fixed exit
    void step() override;
    void animation_end() override;
    void draw() override;
};

// The first boss: chases and pokes, dashes four times across the arena, then flies across
// above the hero dropping shots. Six fist hits beat it.
class oVimbo : public Instance {
  public:
    double moveafter = 1;            // the chase is on
    double moveup = 0;               // the return to the arena's centre is on
    double attack = 0;               // a poke is under way
    double immune = 0;               // fist hits bounce off
    double dizzy = 0;                // the rise after a hit
    double dash = 0;                 // a dash is under way (left set when a hit stops it)
    double dashcount = 0;            // dashes of this run; in the shoot run, shot cycles
    double shootphase = 0;           // the shoot run is on
    double movesp = 0;               // chase and rise speed
    double partSet = spr_gnat_skin0; // part sheet

    void create() override;
    void alarm0() override; // a dash starts
    void alarm1() override; // a dash ends
    void alarm2() override; // a shot cycle
    void alarm3() override; // the sideways drift ends in the turn
    void step() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose it shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);

    void start_shoot_run();
    void start_approach();
    void defeat();
};

// The mosquito chasing the hero through a level until it touches an oBlockMagic marker, where
// it flies off and stays parked above the room.
class oGnatrixChace : public Instance {
  public:
    double out = 0; // 1 once it touched the marker

    void create() override;
    void alarm0() override; // its own motion starts
    void step() override;
    void draw() override;
    // Makes the pictures of the pose it shows first with the room, not in its first step.
    void room_start() override;
};

// The second boss: twelve hits through its phases of hunting and attacks (spike passes that
// drop prickly fruits, dashes, a volley of shots). The attacks are in gnatrix_attacks.cpp.
class oGnatrix : public Instance {
  public:
    double movesp = 0;   // hunting speed
    double phase = 0;    // hits taken, 0 to 12
    double subPhase = 0; // 0 between, 1 hunting, 2 small (or combined) passes, 3 medium, 4 dash
                         // wind-up, 5 dash run, 6 big passes, 7 shooting
    double immune = 0;
    double shootcount = 0;                                      // shots still to fire
    double dashcount = 0;                                       // dashes still to make
    double spikes_small = 0, spikes_medium = 0, spikes_big = 0; // passes still to fly
    double partSet = spr_gnat_skin2;

    void create() override;
    void alarm0() override; // the dizzy drift ends in the turn
    void alarm1() override; // small-spike pass
    void alarm2() override; // medium-spike pass
    void alarm3() override; // big-spike pass
    void alarm4() override; // dash wind-up
    void alarm5() override; // dash run
    void alarm6() override; // a shot
    void step() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose it shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);
    // The big spike's zone, which hurts while it hangs the spike down.
    HurtRect big_spike_hurt_zone() const;

    void hunt();
    void next_attack();
    void defeat();
    bool fast() const;     // the passes fly fast
    void turn_and_place(); // the first move of every pass
    void back_to_hunting();
    void shooting();
    void drops();
    void end_dry_pass();
    void big_spike_zone();
    void big_spike_deflection();
};

} // namespace kv
