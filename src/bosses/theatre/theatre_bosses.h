// The theatre bosses of Canvasburg. The washing machine swings onto the stage and lets Orbwidow
// out (washing_machine.cpp); she fights with rays, drops and pot passes (orbwidow.cpp); her
// pots (space_pots.cpp) and rays (space_rays.cpp). What they share is in theatre_rules.h.
// Romama rides the wooden horse (woodhorse.cpp, romama.cpp); the horse lets out the hoplites
// (hoplites.cpp), whose flung shields the fist turns into platforms (hoplite_shield.cpp); her
// volleys are fire boys (fire_boy.cpp) and her last stretch brings the statue (statue.cpp).
#pragma once

#include "core/hurt_zone.h"
#include "enemies/walker.h"
#include "engine/core/instance.h"
#include "ids/sprites.h"
#include "terrain/blocks.h"

namespace kv {

class oFist;
class oPlayer;
class oOrbwidow;

// Romama's mount: crosses the stage between its turning lines, makes the boss bar and lets the
// hoplites climb out of its side. Its pupils look at the hero.
class oWoodhorse : public Instance {
  public:
    double frame = 0;       // the climbing-out animation's frame, by 0.5 a step
    double hoplite = 0;     // 1 while a hoplite climbs out
    double hardhoplite = 0; // 1 once the hard hoplite is ordered: every later release is hard
    double side = 1;        // the current or next crossing: 1 right, -1 left
    double move = 0;        // 1 while crossing

    void create() override;
    void step() override;
    void alarm0() override; // the fight starts
    void alarm1() override; // the plain release
    void alarm2() override; // a crossing
    void alarm3() override; // the hard release
    void draw() override;
};

// The boss of the horse play: six head hits, answered by volleys of fire boys, then the statue.
class oRomama : public Instance {
  public:
    double phase = 0;      // head hits taken
    double subPhase = 0;   // fire boys still to send in this volley
    double dead = 0;       // 1 once beaten
    double fireheight = 1; // handed to each fire boy, flipped after each
    double shootThing = 0; // latch: this pass over the shooting frame has made its fire boy
    double partSet = spr_romama_parts;

    void create() override;
    void step() override;
    void end_step() override; // riding the horse
    void alarm0() override;
    void alarm1() override; // a volley
    void alarm2() override; // the latch off
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose she shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);

  private:
    void send_fire_boy();
    void defeat();
};

// What both hoplites carry; `plain` tells the shield-bearer from the hard one.
class Hoplite : public Walker<Instance> {
  public:
    double attack = 0;
    double canAttack = 1;
    double stuck = 0;
    double shield = 0;
    double hp = 3;
    double hurtx = 0; // the sword point, from (x, y), hurtx mirrored by dirx
    double hurty = 0;
    double idle = 0;
    double ring = 0;
    double bodySprite = spr_twsmall_hurt;

    explicit Hoplite(bool plain) : plain_(plain) {}
    bool plain() const { return plain_; }
    int sheet() const { return plain_ ? spr_hoplite_parts : spr_hoplite_parts2; }

    void create() override;
    // The sword point's circle that hurts, where the last step put the point.
    HurtCircle sword_zone() const;
    void step() override;
    void alarm3() override; // up again after a statue hit
    void draw() override;
    void on_fist(oFist& fist);

  protected:
    // The animation end both kinds share; the plain kind's pull-out end is its own.
    void common_animation_end();

  private:
    void walk_and_swing();
    void die();
    bool plain_;
};

// The shield-bearing hoplite: flings its shield at each swing and waits for it to come back.
class oHiplite : public Hoplite {
  public:
    oHiplite() : Hoplite(true) {}
    void alarm0() override; // the pull-out
    void alarm1() override; // may swing again
    void alarm2() override; // walks again
    void animation_end() override;
};

// The hard hoplite: no shield, a shorter stuck sword.
class oHiplite_hard : public Hoplite {
  public:
    oHiplite_hard() : Hoplite(false) {}
    void alarm0() override;
    void animation_end() override;
};

// A beaten hoplite: plays its fall once, then rises out of the room.
class oHiplite_die : public Instance {
  public:
    double partSet = spr_hoplite_parts;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
};

// A flung shield: rises, slows and hangs spinning; a punch turns a fresh one into a platform,
// and a returning one flies back to the hoplite's arm when called.
class oHoplite_shield : public Instance {
  public:
    double dirx = 0;    // spin direction
    double unpunch = 0; // 1: returning, the fist only bounces off
    double move = 0;    // 1 once called back

    void create() override;
    void step() override;
    void outside_room() override;
    void on_fist(oFist& fist);
};

// The platform a punched shield becomes; it springs level over 20 steps.
class oHoplite_shieldplat : public oBlockHalf {
  public:
    double twang = 20;
    void create() override;
    void step() override;
};

// Hangs over the stage after Romama's fifth hit, hunts the hero, drops and crushes hoplites.
class oStatue : public Instance {
  public:
    double xspeed = 0;
    double shake = 0; // the drawn offset while shaking
    double drop = 0;  // 1 from the drop's start until back at its height
    double up = 0;    // 1 while rising
    double cooldown = 120;
    double dead = 0; // set at Romama's defeat
    double hit = 0;  // an oHiplite crushed in this drop
    double hit2 = 0; // an oHiplite_hard crushed in this drop

    void step() override;
    void alarm1() override; // the shake
    void alarm2() override; // the fall
    void alarm3() override; // the rise
    void outside_room() override;
    void draw() override;
    void on_fist(oFist& fist);
    void on_hiplite(oHiplite& h);
    void on_hiplite_hard(oHiplite_hard& h);

  private:
    void crush(Hoplite& h, double& flag);
};

// One of Romama's volley: out past a room edge, then back across the stage at another height.
class oFireBoy : public Instance {
  public:
    double type = 0; // 0 bobs about its line, 1 hops off it
    double dir = -1; // the first pass's direction
    double spd = 2;
    double fireheight = 1;
    double up = 1; // 1 on the first pass
    double yy = 0; // the line it bobs about or hops off

    void create() override;
    void alarm0() override;
    void step() override;
};

// Swings in on path 4, lets Orbwidow out, and after her eighth hit fights alone: a spin, a dash
// over the shaking stage, then open for a punch; four punches send it off on path 5.
class oWashingmachine : public Instance {
  public:
    double moving = 1;                   // swinging in along path 4
    double angle = 20;                   // degrees added to image_angle each step
    double phase = 0;                    // 1: its own fight
    double spin = 0;                     // 1 while it spins
    double canhit = 0;                   // 1 while it stands open
    double sidetoside = 0;               // 1 while it slides back after a punch
    double hp = 4;                       // punches still needed
    double partSet = spr_orbwidow_parts; // the sheet of Orbwidow's coming-out figure

    void create() override;
    void step() override;
    void alarm0() override; // path 4
    void alarm1() override; // the coming out
    void alarm2() override; // the spin
    void alarm3() override; // upright again
    void alarm4() override; // the dash
    void alarm5() override; // standing open
    void alarm6() override; // the beaten machine's puffs
    void alarm7() override; // the turn-around's sound
    void alarm8() override; // a pot at 45 degrees
    void alarm9() override; // a pot at -45 degrees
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
class oOrbwidow : public Walker<Instance> {
  public:
    oOrbwidow() : Walker({.grav = 0.1, .onGround = 1}) {}
    double freeze = 0;   // 1: held in the air
    double canbehit = 1; // a head punch hurts her
    double attack = 0;   // 1 during a ray attack
    double flyspin = 0;  // 1 from a spin until the next drop
    double final = 0;    // 1 once the machine is beaten
    double side = -1;    // where the next pot pass enters: -1 left, 1 right
    double phase = 0;    // hits taken
    double subphase = 0; // pot passes still to make
    double raystuff = 0; // 1 for 5 steps after a ray, so one attack fires one ray
    double partSet = spr_orbwidow_parts;

    void create() override;
    // The zones that hurt beside the mask: the legs' sweep while she spins, and the arm she
    // holds out while she shoots.
    HurtRect spin_zone() const;
    HurtRect arm_zone() const;
    void step() override;
    void alarm0() override; // a ray attack
    void alarm1() override; // the drop
    void alarm2() override; // its release
    void alarm3() override; // a pot pass
    void alarm4() override; // raystuff off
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
    double snd = -1; // its looping sound while shown

    void step() override;
    void alarm1() override; // the burst
    void animation_end() override;
    void room_end() override;
    void on_fist(oFist& fist);
    void on_orbwidow(oOrbwidow&) { reveal(); } // her pass sweeps the row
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
    double length = 0;   // steps of growth left
    double len = 0;      // the beam's length in pixels
    double spd = 3;      // pixels a step
    double collided = 0; // 1 once it met another ray

    void create() override;
    void step() override;
    void draw() override;
    void on_ray(oSpaceray& other);
};

// Makes a hidden pot at (x, y) tilted by `angle`.
void spacepot(double x, double y, double angle);
// Shows a pot: visible, its appearing animation, the puff and its looping sound.
void spacepot_show(oSpacepot& pot);

} // namespace kv
