// The Toys world's enemies. The jester hops closed, comes out at a hero in front of it and
// strikes along a fixed path, frame by frame; the toybot stands until it sees the hero and then
// runs for good, and the fist only stops it; the chess boys hop or dash at the hero; the toy train
// runs at him once he is in the strip ahead.
#pragma once

#include <utility>
#include <vector>

#include "core/hurt_zone.h"
#include "enemies/walker.h"
#include "engine/core/instance.h"

namespace kv {

class oFist;

class oJester : public Walker<oEnemy> {
  public:
    oJester() : Walker({.movespeed = 2}) {}
    double hurt = 0;
    double out = 0; // from the start of coming out until it is closed again
    double hp = 5;
    std::vector<double> attackX, attackY; // the hit point of each attack frame, facing right

    void create() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
    // Where the attack strikes in the current frame. The + 4 comes after the facing, so facing
    // left the path is 8 px off the mirror image of the path facing right.
    std::pair<double, double> hit_point() const;
    // The circle about the hit point that hurts the hero in the attack's frames.
    HurtCircle hit_zone() const;
};

class oToybot : public Walker<oEnemy> {
  public:
    double hurt = 0;
    double idle = 1; // waiting for the hero; cleared for good once it has seen him or been hit
    double emi = -1; // its own emitter: the walking, landing and noticing sounds play on it
    double sndWalk = -1;

    void create() override;
    void destroy() override;
    void room_end() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// The chess boys: the first sits facing the hero and hops at him, steering in the air; the
// second waits facing along `dirx`, dashes at a hero in the strip ahead, is stunned by a wall and
// then turns. Both have their own emitter for their landing, hop, dash and bump sounds.
class oChessboy1 : public Walker<Instance> {
  public:
    oChessboy1() : Walker({.onGround = 1}) {}
    double hp = 4;
    double hurt = 0;
    double groundtimer = 0; // steps of rest after a landing
    double emi = -1;

    void create() override;
    void destroy() override;
    void room_end() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

class oChessboy2 : public Walker<Instance> {
  public:
    oChessboy2() : Walker({.movespeed = 3}) {} // a placed one lands in its first step
    double hp = 4;
    double hurt = 0; // hurt by the fist, or stunned by a wall
    double dash = 0;
    double turn = 0; // face about when the stun ends
    double emi = -1;

    void create() override;
    void destroy() override;
    void room_end() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// The toy train: waits facing along `dirx` until the hero comes into the strip ahead, then runs
// at 3 px a step, puffing, hurting and shoving the hero, until it crashes at the first wall.
class oToytrain : public Walker<oEnemy> {
  public:
    oToytrain() : Walker({.dirx = 1, .onGround = 1}) {}
    double active = 0;   // started; never cleared
    double cansound = 0; // the running loop may be restarted
    double emi = -1;
    double sndMove = -1; // the running loop, -1 before it first plays

    void create() override;
    void destroy() override;
    void room_end() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
