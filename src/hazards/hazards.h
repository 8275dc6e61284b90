// The hazards and traps that hurt the hero without being enemies, by family: the hanging and
// bouncing prickly fruits, the pricklies on paths, the snowballs, the mallet and the cymbal trap,
// the spike traps, the pins, the evil yin-yang ball, the drawing tools and the cutlery. The lava
// balls and the bad eyes have headers of their own (lava_ball.h, bad_eyes.h).
#pragma once

#include <vector>

#include "engine/core/instance.h"
#include "platforms/moving_parent.h"
#include "terrain/blocks.h"

namespace kv {

class oFist;

// ---- hanging prickly fruits (prickly_fruit.cpp) ----
class oPricklyfruit : public Instance {
public:
    void create() override;
    void step() override;
    void on_fist(oFist& f);
};

// A fruit on a 64-pixel vine from its start point, swinging once the camera has come near.
class oPricklySwing : public Instance {
public:
    double t = 80;    // swing angle in degrees, 0 straight below the anchor, positive right
    double tp = 0;    // degrees per step
    double active = 0;
    double sndVine = -1;
    void create() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& f);
};

// ---- bouncing and thrown hazards (bouncers.cpp) ----
class oPricklyBounce : public Instance {
public:
    double xspeed = 0, yspeed = 0, grav = 0.2, done = 0;
    void create() override;
    void step() override;
    void outside_room() override;
    void on_fist(oFist& f);
};

// Hangs until the hero passes below, shakes for 50 steps, falls and bounces twice.
class oPricklyFall : public Instance {
public:
    double xspeed = 0, yspeed = 0, grav = 0.2, fall = 0, stuck = 1, times = 0;
    void create() override;
    void alarm0() override;
    void alarm1() override;  // the shake
    void step() override;
    void on_fist(oFist& f);
};

class oPricklyMedium : public Instance {
public:
    double xspeed = 0, yspeed = 0, grav = 0.1;
    void create() override;
    void step() override;
    void on_fist(oFist& f);
};

class oStoneheadBounce : public Instance {
public:
    double xspeed = 0, yspeed = 0, grav = 0.2, bounceHeight = 4.5;
    void create() override;
    void step() override;
    void outside_room() override;
    void on_fist(oFist& f);
};

// Hurts through its parent's step; the fist passes through it.
class oPaintblob : public oBlockHurt {
public:
    double xspeed = 0, yspeed = 0;
    void create() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
};

// ---- pricklies on paths and the big swing (prickly_paths.cpp) ----
class oPrickly : public Instance {
public:
    double dirx = 0, diry = 0, movespeed = 0, square = 0;
    double frame = 0;
    double dir = 0;  // from the eye to the hero's chest
    void create() override;
    void begin_step() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& f);
};

class oPricklyBig : public Instance {
public:
    double frame = 0;
    void create() override;
    void begin_step() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& f);
};

// A big prickly 80 pixels from its anchor on a chain of three links, turning full circles.
class oPricklybigSwing : public Instance {
public:
    double t = 0, tp = 0, dir = 0;
    std::vector<double> frame = {0, 0, 0, 0};  // the three links, then the ball
    void create() override;
    void begin_step() override;
    void step() override;
    void room_start() override;
    void draw() override;
    void on_fist(oFist& f);
};

// ---- snowballs (snowballs.cpp) ----
class oSnowball : public Instance {
public:
    double xspeed = 0, yspeed = 0, grav = 0.3, dirx = 0, hp = -1;
    void create() override;
    void step() override;
    void outside_room() override;
    void on_fist(oFist& f);
};

// Releases a snowball every 240 steps.
class oSnowballsender : public Instance {
public:
    void create() override;
    void alarm0() override;
};

// ---- mallet and cymbal trap (smashing_traps.cpp) ----
class oMallet : public Instance {
public:
    double alarmspeed = 60;
    double active = 0;
    double shake = 0;
    std::vector<double> attackY;  // height of the hurting circle above the origin, per frame
    void create() override;
    void alarm0() override;
    void alarm1() override;  // the shake's decay
    void step() override;
    void animation_end() override;
    void draw() override;
};

class oCymbalTrap : public oMovingParent {
public:
    double active = 0;
    std::vector<double> ydiff2;  // the rider's bob per smash frame (ydiff: per idle frame)
    void create() override;
    void alarm0() override;  // the smash
    void alarm1() override;  // the warning
    void step() override;
    void animation_end() override;
    void draw() override;
};

// ---- spike traps (spike_traps.cpp) ----
class oSpiketHor : public Instance {
public:
    double dirx = -1, sleep = 1, move = 0, instaAwake = 0;
    double emi = -1, sndL = -1;
    void create() override;
    void destroy() override;
    void step() override;
    void outside_room() override;
    void room_end() override;
    void animation_end() override;
    void draw() override;
};

// The rising traps, small and big: they differ only in the animation they draw.
class SpiketRising : public Instance {
public:
    double emi = -1, sndL = -1;
    void create() override;
    void destroy() override;
    void step() override;
    void outside_room() override;
    void room_end() override;
};
class oSpiketVerSmall : public SpiketRising {
public:
    void draw() override;
};
class oSpiketVerBig : public SpiketRising {
public:
    void draw() override;
};

// ---- pins (pins.cpp) ----
class Pin : public Instance {
public:
    double frame = 0;
    void create() override;
    void step() override;
};
class oPinRight : public Pin {
public:
    void draw() override;
};
class oPinLeft : public Pin {
public:
    void draw() override;
};
class oPinDown : public Pin {
public:
    void draw() override;
};
class oPinUp : public Pin {
public:
    void draw() override;
};
class oPinDual : public Pin {
public:
    void draw() override;
};

// A platform piece the hero stands on, with a pin hanging under it.
class oPinPlatform : public oBlockHalf {
public:
    void create() override;
    void step() override;
    void draw() override;
};

// ---- the evil yin-yang ball (yinyang.cpp) ----
class oYinyangEvil : public Instance {
public:
    double stuck = 1, stuckstart = 1;
    double xspeed = 0, yspeed = 0, grav = 0.23;
    double hit = 0;  // the fist in flight has struck it
    void create() override;
    void begin_step() override;
    void step() override;
    void room_start() override;
    void draw() override;
};

// ---- scissors and pens (drawing_tools.cpp) ----
class oScissors : public Instance {
public:
    double moving = 0;
    void create() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& f);
};

class oPencildroparea : public Instance {
public:
    double yplus = 0;  // progress of the current drop, 0 to 64
    double penimg = 0;
    void create() override;
    void step() override;
    void draw() override;
};

class oPen_fall : public Instance {
public:
    double yspeed = 0, fall = 0;
    void create() override;
    void alarm0() override;
    void step() override;
    void end_step() override;
    void outside_room() override;
};

// ---- cutlery (cutlery.cpp) ----
class oSwissKnifeSuper : public Instance {
public:
    void create() override;
    void step() override;
    void on_fist(oFist& f);
};

class oFork : public Instance {
public:
    double lookdir = 0;
    void create() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& f);
};

}  // namespace kv
