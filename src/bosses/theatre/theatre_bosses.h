// The theatre bosses of Canvasburg. The washing machine swings onto the stage and lets Orbwidow
// out (washing_machine.cpp); she fights with rays, drops and pot passes (orbwidow.cpp); her
// pots (space_pots.cpp) and rays (space_rays.cpp). What they share is in theatre_rules.h.
// The wooden horse and Romama stand as bare kinds so far; alarm 0 starts each.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;
class oPlayer;
class oOrbwidow;

// Orbwidow's defeat actor, oCS_OrbwidowDead: a story actor, whose owner defines this
// (cutscenes/boss_defeat.cpp).
int orbwidow_defeat_kind();

class oWoodhorse : public Instance {};

class oRomama : public Instance {};

// Swings in on path 4, lets Orbwidow out, and after her eighth hit fights alone: a spin, a dash
// over the shaking stage, then open for a punch; four punches send it off on path 5.
class oWashingmachine : public Instance {
public:
    double moving = 1;      // swinging in along path 4
    double angle = 20;      // degrees added to image_angle each step
    double phase = 0;       // 1: its own fight
    double spin = 0;        // 1 while it spins
    double canhit = 0;      // 1 while it stands open
    double sidetoside = 0;  // 1 while it slides back after a punch
    double hp = 4;          // punches still needed
    double partSet = 465;   // the sheet of Orbwidow's coming-out figure

    void create() override;
    void step() override;
    void alarm0() override;  // path 4
    void alarm1() override;  // the coming out
    void alarm2() override;  // the spin
    void alarm3() override;  // upright again
    void alarm4() override;  // the dash
    void alarm5() override;  // standing open
    void alarm6() override;  // the beaten machine's puffs
    void alarm7() override;  // the turn-around's sound
    void alarm8() override;  // a pot at 45 degrees
    void alarm9() override;  // a pot at -45 degrees
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

private:
    void swing();
    void turn_by_angle();
    void throw_pot(double tilt);
};

// The space boss: twelve head hits, answered by rays, drops, pot passes and the machine.
class oOrbwidow : public Instance {
public:
    double onGround = 1;
    double onSlope = 0;
    double onIce = 0;
    double xspeed = 0;
    double yspeed = 0;
    double grav = 0.1;
    double freeze = 0;    // 1: held in the air
    double canbehit = 1;  // a head punch hurts her
    double attack = 0;    // 1 during a ray attack
    double flyspin = 0;   // 1 from a spin until the next drop
    double final = 0;     // 1 once the machine is beaten
    double side = -1;     // where the next pot pass enters: -1 left, 1 right
    double phase = 0;     // hits taken
    double subphase = 0;  // pot passes still to make
    double raystuff = 0;  // 1 for 5 steps after a ray, so one attack fires one ray
    double partSet = 465;

    void create() override;
    void step() override;
    void alarm0() override;  // a ray attack
    void alarm1() override;  // the drop
    void alarm2() override;  // its release
    void alarm3() override;  // a pot pass
    void alarm4() override;  // raystuff off
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

private:
    void turn();
    void face_hero();
    void start_ray_attack();
    void defeat();
};

// A timed bomb: hidden until revealed or shown by its maker, it bursts at alarm 1 into two
// halves flying apart along its axis.
class oSpacepot : public Instance {
public:
    double snd = -1;  // its looping sound while shown

    void create() override;
    void step() override;
    void alarm1() override;  // the burst
    void animation_end() override;
    void room_end() override;
    void on_fist(oFist& fist);
    void on_orbwidow(oOrbwidow&) { reveal(); }  // her pass sweeps the row
    void on_hero(oPlayer&) { reveal(); }

private:
    void reveal();
};

// One half of a burst pot.
class oSpacepot_part : public Instance {
public:
    void create() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// The space projectiles' base: contact hurt, a fizzle on solid tiles, gone outside the room.
class oSpaceray_ball : public Instance {
public:
    void create() override;
    void step() override;
    void outside_room() override;
};

// A horizontal beam growing out of where it was fired for `length` steps, then travelling.
class oSpaceray : public oSpaceray_ball {
public:
    double length = 0;    // steps of growth left
    double len = 0;       // the beam's length in pixels
    double spd = 3;       // pixels a step
    double collided = 0;  // 1 once it met another ray

    void create() override;
    void step() override;
    void draw() override;
    void on_ray(oSpaceray& other);
};

// Makes a hidden pot at (x, y) tilted by `angle`.
void spacepot(double x, double y, double angle);
// Shows a pot: visible, its appearing animation, the puff and its looping sound.
void spacepot_show(oSpacepot& pot);

}  // namespace kv
