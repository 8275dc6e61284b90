// The older walking enemy, which walks on block objects instead of the collision tiles: it
// patrols, falls, turns at ledges and walls and takes hits of the fist. Optional settings add
// stand pauses, noticing the hero, a dodge while the hero charges or throws, a timed attack
// stand, turning to the hero when hit and two kinds of knocked-out body. It never hurts the hero.
#pragma once

#include "enemies/walker.h"
#include "engine/core/instance.h"
#include "ids/sounds.h"

namespace kv {

class oFist;

class oEnemyOLD : public Walker<Instance> {
  public:
    // Settings.
    double moving = 1;     // 1 walks and is knocked back by a hit; 0 stands
    double idleTime = 0;   // steps of walking between stand pauses; 0 none
    double idleWait = 0;   // steps of one stand pause
    double alertRange = 0; // radius within which the hero is noticed; 0 none
    double freeRange = 0;  // 1: noticed behind the enemy too
    double willAttack = 0;
    double attackBoxW = 0; // attack box reach in front
    double attackBoxH = 0; // attack box height above y
    double attackTime = 0; // steps of one attack; 0 never attacks
    double willDodge = 0;
    double dodgeOutTime = 0; // steps of the recovery after a dodge
    double turnWhenHurt = 0;
    double hurtTime = 50;
    double hurtSound = snd_hit;
    double hp = 3;
    double bodySprite = 0; // sprite of the knocked-out body
    double bodyType = 0;   // 0 the body pops up; 1 knocked away along the fist, eyes fly out
    double snd = -1;       // a sound the enemy owns, stopped at defeat and when it leaves

    // State.
    double hurt = 0, idle = 0, attack = 0, alert = 0, dodge = 0, dodgeOut = 0;
    double ring = 0; // never set: the block scripts' ring handling does not apply
    double maskorig = -1;

    void create() override;
    void step() override;
    void alarm0() override;
    void alarm1() override;
    void alarm2() override;
    void alarm3() override;
    void room_start() override;
    void outside_room() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void turn_at_ledges_and_walls();
    void watch_hero();
    void defeat(oFist& fist);
};

} // namespace kv
