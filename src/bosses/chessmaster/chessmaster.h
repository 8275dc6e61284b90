// The chess fight of the Toys world (chessmaster.cpp): the chessmaster, who cannot be hurt and
// takes his turns between the hero's, the two kings the fight is a race of, and his boomerang
// ribbon. The pest's arena (pest.cpp): its breakable toy floor so far. The bad cake chase of the
// Cake world stands here as a bare kind so far.
//
// The chessmaster's state is his sprite_index, one of the state sprites 581 to 586, each drawn
// by a cut-out animation; a king's is 590 to 592.
#pragma once

#include "engine/core/instance.h"
#include "terrain/blocks.h"

namespace kv {

class oFist;

// The chessmaster: hovers above his start, throws chess boys out of his hat and ribbons by his
// phase, then flies over the black king and moves it one square to the left. The white king on
// the goal beats him; his defeat dialogue (story) or the boss lobby (boss rush) follows.
class oChessmaster : public Instance {
public:
    double yoffset = 0;      // the hover bob's draw offset (drawing only)
    double ymove = 0;        // the bob's speed
    double ydir = 1;         // the bob's acceleration sign
    double phase = 0;        // turns begun; turns 1 to 6 carry an action
    double moveToPiece = 0;  // 0 at rest, 1 flying to and riding above the black king, 2 flying home
    double shootTimes = 0;   // throws left after the current one of the hat
    double lose = 0;         // 1 once beaten
    double partSet = 579;    // 580 for the harder boss

    void create() override;
    void step() override;
    void alarm0() override;  // a new turn
    void alarm1() override;  // the wait for the chess boys, then the flight
    void alarm2() override;  // the defeat dialogue
    void alarm3() override;  // a ribbon
    void alarm4() override;  // the defeat
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

private:
    bool warned_ = false;  // the flight has logged that the arena holds no black king
    void fly_to_black_king();
    void fly_home();
    void hat_throw();
};

// The white king, the hero's piece: a punch on the hero's turn makes it jump one square to the
// right; landing at x >= 460 wins the fight.
class oChessmaster_king1 : public Instance {
public:
    double onSlope = 0;
    double onGround = 1;
    double grav = 0.2;
    double dirx = 1;    // facing, the animations' horizontal scale
    double xspeed = 0;  // applied rounded
    double yspeed = 0;
    double active = 0;  // 1 while the hero may punch it
    double xlimit = 0;  // x of the square it moves to
    double onIce = 0;   // kept by the tile scripts; a king never slides

    void create() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// The black king, the chessmaster's piece: he makes it jump one square to the left; the fist only
// bounces off it.
class oChessmaster_king2 : public Instance {
public:
    double onSlope = 0;
    double onGround = 1;
    double grav = 0.2;
    double dirx = -1;
    double xspeed = 0;
    double yspeed = 0;
    double xlimit = 0;
    double onIce = 0;

    void create() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// The boomerang ribbon: out to the left, sinking, back after 30 steps, rising to its start height,
// and gone once it passes its starting x, which lets the chessmaster's throw finish. It meets no
// tiles and no blocks.
class oChessRibbon : public Instance {
public:
    double returning = 0;    // 1 once it has turned back
    double returnspd = 0.2;  // added to hspeed each step on the way back

    void create() override;
    void step() override;
    void alarm0() override;  // the turn
    void alarm1() override;  // the hum
    void on_fist(oFist& fist);
};

// A piece of the pest's toy floor: a block the hero walks on, with its edge drawn just behind
// it. `image_index` is its look, 5 a piece no bomb breaks; a breaking bomb removes the piece and
// its edge together.
class oToyBossFloor : public oBlock {
public:
    double edge = -1;  // id of its oToyBossFloorEdge

    void create() override;
};

class oToyBossFloorEdge : public Instance {
public:
    void create() override;
};

class oBadcake_chase : public Instance {};

}  // namespace kv
