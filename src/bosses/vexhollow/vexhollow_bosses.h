// The villain's boss stages. The first fight (oVexhollow, made by the fourth actor's dialogue or
// by the room's code on a retry) with its shield pieces, flames, swaying bullets and the great
// orb, and its defeat (oVexhollow_dead). The later stages stand as bare kinds so far; the
// dialogues between the stages set their alarms.
#pragma once

#include <array>
#include <vector>

#include "core/hurt_zone.h"
#include "engine/core/instance.h"
#include "engine/core/value.h"
#include "ids/sprites.h"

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
    std::array<int, 4> shield{-1, -1, -1, -1}; // ids of the shield pieces, -1 none
    double playerDead = 0;                     // 1 once the hero's death was heard
    double partSet =
        spr_vexhollow_parts; // the part sheet: spr_vexhollow_parts2 for the harder rush

    void create() override;
    void alarm0() override; // to the upper post
    void alarm1() override; // a throw
    void alarm2() override; // the next attack
    void alarm3() override; // curl up
    void alarm4() override; // a laser sweep
    void step() override;
    void animation_end() override;
    void draw() override;
    // Makes his part sheet with the room: his first steps choose his pose.
    void room_start() override;
    void on_fist(oFist& fist);
    // The floor band that hurts while the thunder holds it.
    HurtRect band_zone() const;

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
    double xx = 0, yy = 0; // the swing's offset from the boss
    double xspeed = 3;     // the swing's change of xx a step
    double spin = 0;       // 1: circling
    double dir = 0;        // the quarter of the circle it starts on
    double t = 0;          // the circling angle, degrees
    double td = 10;        // degrees a step
    double xs = 0, ys = 0; // the circling offset from the boss

    void step() override;
    void draw() override;
};

// The dark flame: flies to the floor, lands as a burning flame that pushes the hero, and when
// `move` is set crawls towards the middle for 200 steps, rests and then sways for good.
class oDarkballFlame : public Instance {
  public:
    double flame = 0; // 1 once landed
    double ready = 0; // 1 once landed: the other flames wait for the first one's
    double move = 0;  // 1: crawl once landed
    double sway = 0;  // 1: swaying about xx
    double xx = 0;    // the sway's centre

    void create() override;
    void alarm0() override; // the spark trail
    void alarm1() override; // the crawl's end
    void alarm2() override; // the sway's start
    void step() override;
};

// The falling flame: tossed up, moved once above the room to a column away from the last one,
// falling back until it bursts on solid ground or on the hero.
class oFlamefall : public Instance {
  public:
    double jumped = 0; // 1 once moved to its column

    void create() override;
    void alarm0() override; // the spark trail
    void step() override;
    void outside_room() override;
};

// A dark bullet weaving about the height it was fired at; gone only past the left edge.
class oSwaybullet : public Instance {
  public:
    void create() override;
    void alarm0() override; // the spark trail
    void step() override;
    void outside_room() override;
};

// The great orb knocked out of the villain's hand: it swings about (160, 100) and hurts the
// hero; a punch sends it flying for 20 steps, when it counts against the villain; at the defeat
// it is called back into him.
class oCorelit : public Instance {
  public:
    double bounce = 0;  // 1 while flying off a punch
    double used = 0;    // 1 once it has struck the villain
    double donefor = 0; // 1 once the beaten villain calls it back

    void alarm0() override; // the flight's end
    void step() override;
    void on_fist(oFist& fist);
};

// A laser shot of the orb: straight on until it leaves the room, through the hero.
class oCorelitShot : public Instance {
  public:
    void create() override;
    void alarm0() override; // the spark trail
    void step() override;
    void outside_room() override;
};

// The beaten villain of the first fight: reels, speaks, absorbs the orb and flies off as the
// dark ball; leaving the room completes the level.
class oVexhollow_dead : public Instance {
  public:
    double over = 0; // 1 once the completion has run
    double feet = 0; // never drawn with feet
    double partSet =
        spr_vexhollow_parts; // the part sheet: spr_vexhollow_parts2 for the harder rush

    void create() override;
    void alarm0() override; // the last words
    void alarm1() override; // the rumble
    void alarm2() override; // the call of the orb
    void step() override;
    void animation_end() override;
    void outside_room() override;
    void draw() override;
};

// The final form: charges at home, runs the attack pattern its hits choose (ten codes, 0 ends
// it), then hovers in the side pose firing pea shots, the only pose in which the fist hurts
// him. Six hits beat him. The state is `subPhase`.
class oVexhollow2 : public Instance {
  public:
    double phase = 0;    // hits taken; its parity chooses the side pose's side
    double subPhase = 0; // the state
    std::array<double, 10> attack{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // the pattern's codes
    double attack_current = 0;                                    // the next entry of `attack`
    double hue = 0, huespeed = 0.5, huescale = 0.25, hueLock = 0; // the glow
    double laserx = 0;                                            // where the next laser is fired
    double lasertimes = 4;                                        // lasers left in the volley
    double bolts = 2;                                             // repeats left of the flame throw
    double peashot = 1;       // side-pose loops left to the next pea pair
    double spiketimes = 4;    // fists left
    double thunderhurt = 0;   // 1 while the floor is electrified
    double previousFlame = 0; // column of the last falling flame (the flames keep it)
    double sprVexhollow2_idle = spr_vexhollow2_idle, sprVexhollow2_spawn = spr_vexhollow2_spawn,
           sprVexhollow2_shoot = spr_vexhollow2_shoot;
    double sprVexhollow2_sideshoot = spr_vexhollow2_sideshoot,
           sprVexhollow2_hurt = spr_vexhollow2_hurt, sprVexhollow2_fist = spr_vexhollow2_fist;

    void create() override;
    void alarm0() override; // charging
    void alarm1() override; // the next attack
    void alarm2() override; // the shoot pose
    void alarm3() override; // the floor calms
    void alarm4() override; // a fist pose
    void alarm5() override; // off to the side
    // The body that hurts to touch.
    HurtRect body_zone() const;
    // The floor band that hurts while the thunder holds it.
    HurtRect band_zone() const;
    void step() override;
    void animation_end() override;
    void draw() override;

  private:
    bool is(double spr) const { return real_eq(sprite_index, spr); }
    double current_code();
    void particles();
    void side_flight();
    void laser_approach();
    void after_attack();
    void charging();
    void attack_frames();
    void fist_test();
    void hit(oFist& fist);
    // Loads the ten codes of a pattern into `attack`.
    void vexhollow_pattern(double a0, double a1, double a2, double a3, double a4, double a5,
                           double a6, double a7, double a8, double a9);
    void defeat();
    void electrified_floor();
    void shoot_end();
    void fist_end();
    void pea_pair();
};

// A laser: a thin warning line for 20 steps, then the full beam for 29, narrowing away over 10.
class oVexhollow2_laser : public Instance {
  public:
    double sound = 1; // plays the firing sound while above 0.5
    double hurt = 0;  // 1 from firing on

    void create() override;
    void alarm0() override; // fire
    void alarm1() override; // flicker
    void alarm2() override; // narrow
    void alarm3() override; // the spark at its origin
    // A slanted beam's discs along its length, as wide as the beam, that hurt the hero.
    std::vector<HurtCircle> beam_zone() const;
    void step() override;
    void end_step() override;
};

// A pea shot: flies sideways, pulled back towards the height it was fired at.
class oVexhollow2_peashot : public Instance {
  public:
    double hue = 0;

    void step() override;
    void draw() override;
};

// A wall of fists: waits at its edge, sweeps across pushing and hurting the hero, and fades.
class oVexhollow2_fist : public Instance {
  public:
    double slide = 0; // 1 while sweeping
    double emi = -1;  // its audio emitter
    double snd = -1;  // the rolling sound playing, -1 none yet

    void create() override;
    void destroy() override;
    void room_end() override;
    void alarm0() override; // the sweep
    void alarm1() override; // the fade
    void step() override;
    void draw() override;
};

// A ball thrown in an arc that lands as a chomping Grumblet.
class oVexhollow2_grumbletball : public Instance {
  public:
    void create() override;
    void step() override;
};

// The final form's opening: black view, thunder, three lines, the music, the rise, then the
// boss at (x, 85).
class oVexhollow2_start : public Instance {
  public:
    double blackAlpha = 1;
    double hue = 0;

    void create() override;
    void alarm0() override; // the thunder
    void alarm1() override; // the black lifts
    void alarm2() override; // the music
    void alarm3() override; // the villain speaks
    void alarm4() override; // the boss takes over
    void step() override;
    void draw() override;
};

// The final defeat: glides to the centre glowing ever faster, speaks, bursts under a growing
// black disc and changes room.
class oVexhollow2_dead : public Instance {
  public:
    double hue = 0, huespeed = 0.1, huescale = 0.5;
    double done = 0;       // 1 once at the centre
    double destroyed = 0;  // 1 once burst
    double spheresize = 0; // the black disc's radius

    void create() override;
    void alarm0() override; // the glide
    void alarm1() override; // a pulse
    void alarm2() override; // the last words
    void alarm3() override; // the wind-up
    void alarm4() override; // the burst
    void alarm5() override; // the room change
    void step() override;
    void draw() override;
};

// The final orb: falls to 64 px above the hero, opens into a colour disc and gives super mode.
class oCorelit_final : public Instance {
  public:
    double hue = 0, huescale = 0.5;
    double flash = 0;      // 1 once opened
    double circlesize = 0; // the disc's radius

    void create() override;
    void alarm0() override; // the fall
    void alarm1() override; // the thunder
    void alarm2() override; // the gift
    void step() override;
    void draw() override;
};

} // namespace kv
