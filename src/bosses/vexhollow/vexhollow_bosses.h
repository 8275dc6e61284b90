// The villain's boss stages. The first fight (oVexhollow, made by the fourth actor's dialogue or
// by the room's code on a retry) with its shield pieces, flames, swaying bullets and the great
// orb, and its defeat (oVexhollow_dead). The later stages stand as bare kinds so far; the
// dialogues between the stages set their alarms.
#pragma once

#include <array>

#include "engine/core/instance.h"

namespace kv {

class oFist;

// The first fight: six phases, the first four ending in the bouncing ball behind its shield
// pieces, the last two sweeping the room with the orb's lasers. The state is `subPhase`; the
// sprite is the animation (vexhollow_rules.h).
class oVexhollow : public Instance {
public:
    double phase = 0;         // damage points taken: 0 to 3 ball phases, 4 and 5 orb phases
    double subPhase = 0;      // the state, 0 to 17
    double attackPhase = 0;   // the next attack alarm 2 picks, lowered at each pick
    double shootTimes = 0;    // drops left in the falling-flame volley, or laser shots left
    double thunder = 0;       // thunder loops left
    double thunderhurt = 0;   // 1 while the floor is electrified
    double swayTimes = 0;     // swaying-bullet pairs left
    double laser = 0;         // 1 from the first laser sweep on
    double laserAngle = 272;  // direction of the next laser shot
    double previousFlame = 0; // column of the last falling flame (the flames keep it)
    double feet = 0;          // the feet parts are drawn while true: never, he floats
    double ballHp = 0;        // ball hits left before a damage point; indexes the next shield
    std::array<int, 4> shield{-1, -1, -1, -1};  // ids of the shield pieces, -1 none
    double playerDead = 0;    // 1 once the hero's death was heard
    double partSet = 647;     // the part sheet: 648 for the harder rush

    void create() override;
    void alarm0() override;  // to the upper post
    void alarm1() override;  // a throw
    void alarm2() override;  // the next attack
    void alarm3() override;  // curl up
    void alarm4() override;  // a laser sweep
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

private:
    // The attacks (vexhollow_attacks.cpp), each a section of the step.
    void drip();
    void shoot_actions();
    void laser_shot();
    void throw_actions();
    void ball_run();
    void electrified_floor();
    void raise_shield(int entry, double yy, double dir, double burst_dy);

    bool travel(double tx, double ty);
    void at_upper_post();
    void at_home();
    void at_lower_post();
    void ball_begins();
    void orb_knock_out();
    void orb_hit();
};

// One piece of the shield: drawn at an offset from the boss, swinging across him, then
// circling the ball. Its own position never moves.
class oVexhollowShield : public Instance {
public:
    double xx = 0, yy = 0;  // the swing's offset from the boss
    double xspeed = 3;      // the swing's change of xx a step
    double spin = 0;        // 1: circling
    double dir = 0;         // the quarter of the circle it starts on
    double t = 0;           // the circling angle, degrees
    double td = 10;         // degrees a step
    double xs = 0, ys = 0;  // the circling offset from the boss

    void create() override;
    void step() override;
    void draw() override;
};

// The dark flame: flies to the floor, lands as a burning flame that pushes the hero, and when
// `move` is set crawls towards the middle for 200 steps, rests and then sways for good.
class oDarkballFlame : public Instance {
public:
    double flame = 0;  // 1 once landed
    double ready = 0;  // 1 once landed: the other flames wait for the first one's
    double move = 0;   // 1: crawl once landed
    double sway = 0;   // 1: swaying about xx
    double xx = 0;     // the sway's centre

    void create() override;
    void alarm0() override;  // the spark trail
    void alarm1() override;  // the crawl's end
    void alarm2() override;  // the sway's start
    void step() override;
};

// The falling flame: tossed up, moved once above the room to a column away from the last one,
// falling back until it bursts on solid ground or on the hero.
class oFlamefall : public Instance {
public:
    double jumped = 0;  // 1 once moved to its column

    void create() override;
    void alarm0() override;  // the spark trail
    void step() override;
    void outside_room() override;
};

// A dark bullet weaving about the height it was fired at; gone only past the left edge.
class oSwaybullet : public Instance {
public:
    void create() override;
    void alarm0() override;  // the spark trail
    void step() override;
    void outside_room() override;
};

// The great orb knocked out of the villain's hand: it swings about (160, 100) and hurts the
// hero; a punch sends it flying for 20 steps, when it counts against the villain; at the defeat
// it is called back into him.
class oCorelit : public Instance {
public:
    double bounce = 0;   // 1 while flying off a punch
    double used = 0;     // 1 once it has struck the villain
    double donefor = 0;  // 1 once the beaten villain calls it back

    void create() override;
    void alarm0() override;  // the flight's end
    void step() override;
    void on_fist(oFist& fist);
};

// A laser shot of the orb: straight on until it leaves the room, through the hero.
class oCorelitShot : public Instance {
public:
    void create() override;
    void alarm0() override;  // the spark trail
    void step() override;
    void outside_room() override;
};

// The beaten villain of the first fight: reels, speaks, absorbs the orb and flies off as the
// dark ball; leaving the room completes the level.
class oVexhollow_dead : public Instance {
public:
    double over = 0;        // 1 once the completion has run
    double feet = 0;        // never drawn with feet
    double partSet = 647;   // the part sheet: 648 for the harder rush

    void create() override;
    void alarm0() override;  // the last words
    void alarm1() override;  // the rumble
    void alarm2() override;  // the call of the orb
    void step() override;
    void animation_end() override;
    void outside_room() override;
    void draw() override;
};

// The final fight's boss; so far only the falling-flame column it shares with the first.
class oVexhollow2 : public Instance {
public:
    double previousFlame = 0;
};

class oVexhollow2_start : public Instance {};

class oVexhollow2_dead : public Instance {};

}  // namespace kv
