// The scorpion boss of the Caves: his wake-up and his chase through the level (kragg_wakeup.cpp),
// the arena fight and his dying figure (kragg.cpp), and his scissors, tail and blue balls
// (kragg_attacks.cpp). What they share is in kragg_rules.h.
//
// A Kragg figure's state is its sprite_index, one of the state sprites spr_kragg_wakeup to
// spr_kragg_hurt, each drawn by a cut-out animation (kragg::kLooks). The three Kragg kinds share
// one fixed mask: as high as where a ball hits him, reaching left to where the aiming scissor comes
// home to be caught, and short on the right, so that the hero's running jump clears him as he walks
// off.
#pragma once

#include "core/hurt_zone.h"
#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oFist;
class oBlueball;
class oKraggScissor;
class oKraggScissor2;

// Wakes, speaks, stomps every spiked platform of the room into a fall and starts its music;
// then stands idle.
class oKraggWakeup : public Instance {
  public:
    void create() override;
    void step() override;
    void alarm0() override; // the music
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the state it shows first with the room, not in its first step.
    void room_start() override;
};

// Wakes, speaks, then crosses the room throwing scissors and, in the right half, blue balls,
// pushing the hero away, until he walks out past the right edge.
class oKraggChase : public Instance {
  public:
    double xspeed = 0;     // pixels a step, added by the step
    double yspeed = 0;     // never set after create
    double gonnashoot = 0; // 1: the next stop from a walk leads to the shot

    void create() override;
    void step() override;
    void alarm0() override; // the chase music
    void alarm1() override; // a walk
    void alarm2() override; // a throw
    void alarm3() override; // the walk's end
    void alarm4() override; // a shot
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the state it shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);
    void on_scissor(oKraggScissor& s);
    void on_ball(oBlueball& ball);
};

// The arena fight: scissors, blue balls the hero leads back into him, the stomp, the walk off
// and the tail strikes; eight hits end him.
class oKragg : public Instance {
  public:
    double xspeed = 0;                // 0 or -2, added to x every step
    double phase = 0;                 // hits taken
    double tails = 4;                 // tail strikes left in the current attack
    double repeatshot = 0;            // further balls of the current shooting animation
    double partSet = spr_kragg_parts; // spr_kragg_parts2 for the harder boss

    void create() override;
    void step() override;
    void alarm0() override; // a tail strike
    void alarm1() override; // walking back in
    void alarm2() override; // the throw
    void alarm4() override; // the shot
    void alarm5() override; // the walk off
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the state it shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);
    void on_scissor(oKraggScissor& s);
    void on_scissor2(oKraggScissor2& s);
    void on_ball(oBlueball& ball);

  private:
    void catch_scissor(double returning);
    void defeat();
};

// The boomerang scissor: out to the left, back to the right.
class oKraggScissor : public Instance {
  public:
    double returning = 0;   // 1 once it has turned back
    double returnspd = 0.2; // added to hspeed each step on the way back

    void create() override;
    void step() override;
    void alarm0() override; // the turn
    void on_fist(oFist& fist);
};

// The aiming scissor: opens, turns to the hero, lunges four times and flies home.
class oKraggScissor2 : public Instance {
  public:
    double returning = 0; // 1 once the lunges are used up
    double times = 4;     // lunges left
    double point = 0;     // 1 while it aims

    void create() override;
    void step() override;
    void alarm1() override; // the lunge
    void alarm2() override; // the lunge's speed
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void turn_towards(double target);
};

// A tail strike from the top of the room, hurting along a strip below it.
class oKraggTail : public Instance {
  public:
    double hurty = 0;                 // length of the hurting strip below the origin, by frame
    double partSet = spr_kragg_parts; // spr_kragg_parts2 for the harder boss

    // The strip below the tail that hurts, as long as the frame's hurty.
    HurtRect hurt_zone() const;
    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;
};

// A homing blue ball: it follows the hero's out-flying fist and coasts on when the fist
// returns, so the hero can lead it into its thrower.
class oBlueball : public Instance {
  public:
    double fist = 0;      // 1 once it has seen the fist flying out
    double canFollow = 1; // 0 for good once that fist is gone
    double mspeed = 1;    // speed, growing to 4
    double stopmove = 0;  // 1 after 100 steps: no more homing on the hero

    void create() override;
    void step() override;
    void alarm0() override; // the trail
    void alarm1() override; // the end of homing
    void outside_room() override;
    void destroy() override;
};

// Kragg's death, played once where he stood, then held on its last frame.
class oKraggDie : public Instance {
  public:
    double partSet = spr_kragg_parts; // spr_kragg_parts2 for the harder boss

    void create() override;
    void animation_end() override;
    void draw() override;
};

} // namespace kv
