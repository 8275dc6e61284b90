// The stone boss of the mountains in his arena: the stone pile whose falling stones alone hurt
// him, the big form with his six phases of attacks, the small form that ends the fight and the
// body it leaves. The state of each is its sprite_index, drawn as a cut-out animation.
#pragma once

#include "enemies/walker.h"
#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oFist;
class oCloudDisappear;

// The tall pile of stones. A fist at its top knocks the stones down to the side the hero faces;
// for 300 steps after a hit outside the small form's fight, a further hit only wobbles it.
class oStonePile : public Instance {
  public:
    double cooldown = 0;  // 1 for 300 steps after a hit (alarm 0 clears it)
    double smallTime = 0; // 1 once the small form is out: hits no longer start the cooldown

    void alarm0() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pile it shows first with the room, not in its first step.
    void room_start() override;
};

class oBouldrek : public Walker<Instance> {
  public:
    oBouldrek() : Walker({.onGround = 1}) {}
    double stonex = 0;                   // the hero's x, taken for the falling rock
    double phase = 0;                    // stone-pile hits taken so far
    double subPhase = 0;                 // what alarm 0 starts next
    double stonecheck = 0;               // 1 for 5 steps after a smash's or a laser's frame action
    double partSet = spr_bouldrek_parts; // part sheet: spr_bouldrek_parts2 for the harder boss

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void alarm2() override;
    void alarm3() override;
    void alarm4() override;
    void alarm5() override;
    void alarm6() override;
    void alarm7() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose he shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);
    void on_cloud(oCloudDisappear& cloud);

  private:
    void touch_down();
    void pile_hit();
    void knock_boulder();
    void walls();
    void attack_frames();
    void hand_over();
    void smash();
    void laser();
};

// The small form: hops about the arena facing the hero, and is beaten by four more stone hits.
class oBouldrekSmall : public Walker<Instance> {
  public:
    oBouldrekSmall() : Walker({.onGround = 1}) {}
    double partSet = spr_bouldrek_parts;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void touch_down();
    void victory();
};

// The beaten small form's body: falls to the floor line, then plays its death once and stays.
class oBouldrekDead : public Instance {
  public:
    double done = 0; // 1 once landed
    double partSet = spr_brassolo_parts;

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;
};

// One piece of the bursting boss, thrown off from (x, y):
// one oRedBossPart showing subimage `part` of the caller's part sheet, mirrored by `xscale`.
void bouldrek_effect(const oBouldrek& self, double part, double x, double y, double xscale);

} // namespace kv
