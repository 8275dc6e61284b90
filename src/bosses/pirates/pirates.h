// The kinds of the pirate ship's play besides the ship itself (pirate_ship.h): the falling
// figures, the bomb, the ring, the two ground pirates, the ship pirate, both knives and the
// pirate mama.
#pragma once

#include "enemies/walker.h"
#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oFist;
struct GroundPirateTraits;

// A figure falling through the play, told by its sprite: spr_pirate1_fall the pirate dropped onto
// the deck, spr_piratemama_drop the pirate mama falling back aboard, spr_piratemama_jump1 the
// pirate mama knocked off (never lands).
class oPirate1_fall : public Instance {
  public:
    double partSet = spr_piratemama_parts;

    void create() override;
    void alarm0() override; // its sound, chosen by the sprite its maker set
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
};

// A bomb of the pirates and the pirate mama: it bounces lower on each tile-1 landing and
// explodes at the third, or on the hero.
class oBomb : public Instance {
  public:
    double xspeed = 0, yspeed = 0;
    double grav = 0.2;
    double bounceHeight = 3; // upward speed of the next bounce; 0 explodes

    void step() override;
    void outside_room() override;

  private:
    void explode();
};

// The ring pirate's boomerang.
class oPirate1_ring : public Instance {
  public:
    double dir = 0;    // direction of the throw
    double candie = 0; // 1: removed once outside the room

    void create() override;
    void step() override;
    void alarm0() override;
    void outside_room() override;
};

// What both ground pirates carry; the differences between the kinds are their traits.
class GroundPirate : public Walker<Instance> {
  public:
    double alertRange = 320;
    double hurt = 0, idle = 0, alert = 0, attack = 0, dodge = 0, dodgeOut = 0;
    double cooldown = 0; // the bomb pirate's steps until it may decide another throw
    double hp = 4;

    explicit GroundPirate(const GroundPirateTraits& traits) : traits_(traits) {}
    const GroundPirateTraits& traits() const { return traits_; }

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void watch_hero();
    void choose_sprite();
    const GroundPirateTraits& traits_;
};

// The ring pirate, made by the ship.
class oPirate1 : public GroundPirate {
  public:
    oPirate1();
};

// The bomb pirate that jumped off the ship.
class oPirate2_ground : public GroundPirate {
  public:
    oPirate2_ground();
};

// The bomb pirate on the ship's deck, glued to the first ship.
class oPirate2 : public Instance {
  public:
    double hp = 4;
    double hurt = 0;     // from a hit until it is fully out again
    double attack = 0;   // a throw is under way
    double shipless = 0; // 1: no ship was found (logged once)

    void alarm0() override; // a throw
    void step() override;
    void end_step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// The aimed knife: to its post, spinning there until its delay (alarm 1), aiming at the hero,
// then shot in a straight line with a trail, until it leaves the view.
class oPirateknife2 : public Instance {
  public:
    double start = 1, spin = 0, track = 0;
    double spinspeed = 10;
    double emi = -1; // its own emitter; -1 once freed
    double desx = 0, desy = 0;

    void create() override;
    void step() override;
    void alarm1() override; // aim
    void alarm2() override; // shoot
    void alarm3() override; // trail
    void destroy() override;
    void room_end() override;

  private:
    void free_emitter();
};

// The thrown knife: sticks in the floor line as a springboard, or bounces on it once loose.
class oPirateknife : public Instance {
  public:
    double xspeed = 0, yspeed = 0, grav = 0.2;
    double stuck = 0, done = 0, off = 0, hard = 0;

    void create() override;
    void step() override;
    void alarm1() override; // knocked loose
    void outside_room() override;
    void draw() override;

  private:
    void springboard();
};

// The pirate mama: waits, throws her volley by phase, jumps and hovers; the fist hurts her only
// at her head while she hovers. After four hits she flies off into the ship.
class oPiratemama : public Walker<Instance> {
  public:
    oPiratemama() : Walker({.onGround = 1}) {}
    double fly = 0;
    double phase = 0;      // hits taken
    double subPhase = 0;   // the volley counter; -1: reloaded from phase by alarm 0
    double shootThing = 0; // 1 from a volley until alarm 2
    double partSet = spr_piratemama_parts;

    void create() override;
    void alarm0() override; // the next attack
    void alarm1() override; // end of the hover
    void alarm2() override; // the volley re-armed
    void step() override;
    void animation_end() override;
    void outside_room() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void touch_down();
    void volley();
    void take_off(double rise);
    void defeat();
};

} // namespace kv
