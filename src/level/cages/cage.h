// The cage of Glimmets, oCage: it falls to the ground when placed in the air, takes the thrown
// fist's hits and breaks; the first time it records itself in the global `cage` array, frees ten
// Glimmets and shows the level's cage medallion; a cage opened on an earlier visit is golden and
// pays eight tings instead. 40 steps after the break its lid flies off and its remains stay.
#pragma once

#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oFist;

// The entry of the global `cage` array for (level, cageId), or nullptr when the pair lies
// outside the 28 levels by 6 cages (one log line): such a cage is treated as unrecorded.
double* cage_entry(double level, double cageId);

class oCage : public Instance {
  public:
    double hp = 2;
    double grav = 0.2;
    double yspeed = 0;
    double xspeed = 0;
    double onGround = 0;
    double onIce = 0;
    double onSlope = 0;
    double golden = 0;
    double cageId = 0; // -1: a cage that is not recorded
    double level = 0;
    double spriteSet =
        spr_cage_closed_parts; // part sheet: closed, spr_cage_golden_parts, spr_cage_broken_parts

    void create() override;
    void alarm0() override; // the golden and finder check, in the first step
    void alarm1() override; // the lid, the remains and the break effect; the cage goes
    void step() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures its draw event shows (its part sheet) with the room, not in its first
    // step.
    void room_start() override;
    void on_fist(oFist& fist);

  private:
    void break_open();
};

} // namespace kv
