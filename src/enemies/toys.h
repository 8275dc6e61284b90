// The Toys world's walking enemies. The jester hops closed, comes out at a hero in front of it
// and strikes along a fixed path, frame by frame; the toybot stands until it sees the hero and
// then runs for good, and the fist only stops it.
#pragma once

#include <utility>
#include <vector>

#include "enemies/enemy.h"

namespace kv {

class oFist;

class oJester : public oEnemy {
public:
    double movespeed = 2;
    double grav = 0.2;
    double dirx = -1;
    double xspeed = 0, yspeed = 0;
    double onGround = 0, onSlope = 0, onIce = 0;
    double hurt = 0;
    double out = 0;  // from the start of coming out until it is closed again
    double hp = 5;
    std::vector<double> attackX, attackY;  // the hit point of each attack frame, facing right

    void create() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
    // Where the attack strikes in the current frame. The + 4 comes after the facing, so facing
    // left the path is 8 px off the mirror image of the path facing right.
    std::pair<double, double> hit_point() const;
};

class oToybot : public oEnemy {
public:
    double movespeed = 1;
    double grav = 0.2;
    double dirx = -1;
    double xspeed = 0, yspeed = 0;
    double onGround = 0, onSlope = 0, onIce = 0;
    double hurt = 0;
    double idle = 1;  // waiting for the hero; cleared for good once it has seen him or been hit
    double emi = -1;  // its own emitter: the walking, landing and noticing sounds play on it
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

}  // namespace kv
