// The breakout mini-game of rooms 167 to 174: the controller oBreakout (the bricks still to break,
// the win, the game over and the way on), the saucer paddle oBreakout_ufo the player steers,
// whose eyes follow the ball, the ball oBreakout_ball, the bricks oBreakout_brick (solid; their
// frame is their type) and the falling tings oBreakout_ting that give a spare ball when caught.
#pragma once

#include "engine/core/instance.h"
#include "ids/rooms.h"

namespace kv {

class oBreakout : public Instance {
  public:
    double start = 1;         // 1 until the room's first jump press: the release prompt shows
    double win = 0;           // 1 once the room is won
    double winColour = 0;     // the palette row of "LEVEL COMPLETED!", cycled once the room is won
    double death = 0;         // 1 once the game is over
    double switches = 0;      // switch bricks still to hit before the locked bricks open
    double left = 0;          // bricks still to break; the room is won at 0 or below
    double next = rooms::Map; // the room after a win
    int v_offset = -1;
    int palette_swap_sampler = -1;
    int texture_palette = -1;

    void create() override;
    void step() override;
    void alarm0() override; // on to `next` after the win
    void alarm1() override; // the win's colours, every step
    void alarm2() override; // back to the world map after the game over
    void draw() override;
};

class oBreakout_ufo : public Instance {
  public:
    double yoff = 0;    // the body's dip after a ball's hit, counted back a pixel a step
    double xspeed = 0;  // -4 to 4
    double dirLeft = 0; // from the left and the right eye to the ball, degrees
    double dirRight = 0;
    double start = 1;    // 1 while the paddle holds the ball
    double key_left = 0; // the steering keys held in this step
    double key_right = 0;
    double movx = 0; // the steering: -1, 0 or 1

    void create() override;
    void step() override;
    void draw() override;
};

class oBreakout_brick;

class oBreakout_ball : public Instance {
  public:
    double win = 0;   // set by the controller at the win: the ball slows and is no longer lost
    double noPad = 0; // brick contacts since the ball last met the paddle

    void step() override;
    void draw() override;
    void on_brick(oBreakout_brick& brick);
};

class oBreakout_brick : public Instance {
  public:
    double yoff = 0; // the dip after a hit, counted back a pixel a step

    void create() override;
    void room_start() override;
    void alarm0() override; // a sinking brick lowers the wall
    void step() override;
    void draw() override;
};

class oBreakout_ting : public Instance {
  public:
    void create() override;
    void step() override;
    void on_paddle(oBreakout_ufo& paddle);
};

} // namespace kv
