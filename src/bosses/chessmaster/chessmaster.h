// The chess fight of the Toys world (chessmaster.cpp): the chessmaster, who cannot be hurt and
// takes his turns between the hero's, the two kings the fight is a race of, and his boomerang
// ribbon. The pest's fight (pest.cpp): the pest that splits in two, its bombs and the breakable
// toy floor they fall on. The bad cake of the Cake world: its chase up the lava shaft
// (badcake_chase.cpp) and its fight on the lava with berries, platforms and balls (badcake.cpp).
//
// The chessmaster's state is his sprite_index, one of the state sprites spr_chessmaster_idle to
// spr_chessmaster_lose, each drawn by a cut-out animation; a king's is spr_chessking_idle to
// spr_chessking_win.
#pragma once

#include "enemies/walker.h"
#include "engine/core/instance.h"
#include "ids/sprites.h"
#include "terrain/blocks.h"

namespace kv {

class oFist;
class oBadcake_berry;

// The chessmaster: hovers above his start, throws chess boys out of his hat and ribbons by his
// phase, then flies over the black king and moves it one square to the left. The white king on
// the goal beats him; his defeat dialogue (story) or the boss lobby (boss rush) follows.
class oChessmaster : public Instance {
  public:
    double yoffset = 0;     // the hover bob's draw offset (drawing only)
    double ymove = 0;       // the bob's speed
    double ydir = 1;        // the bob's acceleration sign
    double phase = 0;       // turns begun; turns 1 to 6 carry an action
    double moveToPiece = 0; // 0 at rest, 1 flying to and riding above the black king, 2 flying home
    double shootTimes = 0;  // throws left after the current one of the hat
    double lose = 0;        // 1 once beaten
    double partSet = spr_chessmaster_parts; // spr_chessmaster_parts2 for the harder boss

    void create() override;
    void step() override;
    void alarm0() override; // a new turn
    void alarm1() override; // the wait for the chess boys, then the flight
    void alarm2() override; // the defeat dialogue
    void alarm3() override; // a ribbon
    void alarm4() override; // the defeat
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose he shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);

  private:
    bool warned_ = false; // the flight has logged that the arena holds no black king
    void fly_to_black_king();
    void fly_home();
    void hat_throw();
};

// The white king, the hero's piece: a punch on the hero's turn makes it jump one square to the
// right; landing at x >= 460 wins the fight.
// dirx is its facing, the animations' horizontal scale; onIce is kept by the tile scripts, and a
// king never slides.
class oChessmaster_king1 : public Walker<Instance> {
  public:
    oChessmaster_king1() : Walker({.dirx = 1, .onGround = 1}) {}
    double active = 0; // 1 while the hero may punch it
    double xlimit = 0; // x of the square it moves to

    void create() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// The black king, the chessmaster's piece: he makes it jump one square to the left; the fist only
// bounces off it.
class oChessmaster_king2 : public Walker<Instance> {
  public:
    oChessmaster_king2() : Walker({.onGround = 1}) {}
    double xlimit = 0;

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
    double returning = 0;   // 1 once it has turned back
    double returnspd = 0.2; // added to hspeed each step on the way back

    void create() override;
    void step() override;
    void alarm0() override; // the turn
    void alarm1() override; // the hum
    void on_fist(oFist& fist);
};

// A piece of the pest's toy floor: a block the hero walks on, with its edge drawn just behind
// it. `image_index` is its look, 5 a piece no bomb breaks; a breaking bomb removes the piece and
// its edge together.
class oToyBossFloor : public oBlock {
  public:
    double edge = -1; // id of its oToyBossFloorEdge

    void create() override;
};

class oToyBossFloorEdge : public Instance {
  public:
};

// The pest: a spinning ball that flies from wall to wall and clings there, where alone the fist
// hurts it; a hit drops it to the ground, where it throws bombs before it takes off again. After
// its third hit it splits in two at the arena's centre, and each half must be hit three times.
// Its state is its sprite_index (spr_menace_idle to spr_menace_throw drawn as cut-out animations,
// spr_pest_ball the spin ball).
class oThePest : public Instance {
  public:
    double red = 0;   // 1 once it takes part in the split: only then hits lower its own hp
    double phase = 0; // hits taken; shortens its wall stays
    double subPhase =
        0; // 0 at rest, 1 flying, 2 falling after a hit, 4 to the centre, 5 spinning up
    double spinSpeed = 5; // flight speed
    double t = 0;         // the spin ball's rotation, degrees
    double tspeed = 30;   // degrees per step
    double delay = 0;     // added once to the next wall stay
    double dirx = -1;     // facing
    double hp = 3;        // own health, counted after the split
    double dead = 0;
    double otherPest = -1; // id of the other half after the split
    double partSet = spr_menace_parts;

    void create() override;
    void step() override;
    void alarm0() override; // leave the ground
    void alarm1() override; // leave the wall
    void alarm2() override; // throw
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose he shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);

  private:
    void launch();
    void split();
    void throw_bombs();
    void hit(oFist& fist);
    bool other_dead() const;
};

// The pest's bomb: an arc towards the hero that bursts on the toy floor. The first pest's bombs
// (spr_breaking_bomb) break the pieces nearest the burst; the split-off pest's (spr_sparkle_bomb)
// release two sparkle shots.
class oPestBomb : public Instance {
  public:
    double xspeed = 0;
    double yspeed = -1;
    double grav = 0.2;
    double explo = 0; // 1 once burst

    void step() override;
    void alarm0() override; // removal after the burst
    void outside_room() override;
    void animation_end() override;
    void on_floor(oToyBossFloor& piece);
};

// The bad cake's eyes in the chase: woken by the villain's figure, they surface, free the hero,
// then rise with the lava towards the hero's x; at y 320 or higher they close and go.
class oBadcake_chase : public Instance {
  public:
    double raydirL = 0; // the left pupil's direction towards the hero
    double raydirR = 0;
    double move = 0; // 1 once rising: the eyes drift towards the hero's x
    double emi = -1; // emitter of the chase's loop, owned by the chase

    void create() override;
    void step() override;
    void alarm0() override; // wake
    void alarm1() override; // rise
    void animation_end() override;
    void destroy() override;
    void room_end() override;
    void draw() override;
};

// The bad cake: a pair of eyes floating on the lava. It drops chocolate platforms from the top,
// sends berries on ropes that the fist cuts onto it, and fires volleys of balls while it hides
// after each hit. Six berries beat it.
class oBadcake : public Instance {
  public:
    double raydirL = 0;
    double raydirR = 0;
    double berryside = -1; // the side the next berry enters from: -1 left, 1 right
    double shoottimes = 5; // volleys left in the series after the current one

    void create() override;
    void step() override;
    void alarm0() override; // the start
    void alarm1() override; // the placed platforms start sinking
    void alarm2() override; // a platform drop
    void alarm3() override; // a volley
    void alarm4() override; // a berry
    void alarm5() override; // the room change after the victory
    void animation_end() override;
    void draw() override;
    void on_berry(oBadcake_berry& berry);

  private:
    void victory();
};

// A ball of the hidden cake's volley: an arc with a trail, through terrain, hurting the hero.
class oBadcake_ball : public Instance {
  public:
    void create() override;
    void alarm0() override; // the trail
    void step() override;
    void outside_room() override;
};

// A berry hanging from its rope across the top of the room; the fist cuts it loose to fall.
class oBadcake_berry : public Instance {
  public:
    double ropey = 8; // the rope's y
    double stuck = 1; // 1 while hanging

    void create() override;
    void step() override;
    void outside_room() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
