// The bosses fought from the boss lobby: the tentacle man (tentacleman.cpp), the red robot
// (redboss.cpp) and the spider master with its legs (spidermaster.cpp). In a boss rush (an
// oBossrushController exists) each defeat hands back to the lobby; elsewhere it fires the spawn
// trigger 1 (the tentacle man, the robot) or 2 (the spider) and the first two leave a one-up.
#pragma once

#include <array>
#include <optional>

#include "core/hurt_zone.h"
#include "enemies/walker.h"
#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oFist;
class oPlayer;

// Touched by the hero, it starts the tentacle man's fight: his music, the bar, the walk.
class oTentacleman_starter : public Instance {
  public:
    void on_player(oPlayer& hero);
};

// Paces his floor, turns at ledges and towards the hero, throws trailwardens when the hero comes
// near or hits him; hurt only on his head while not attacking. Six hits, then a last volley.
// His state is his sprite: spr_tentacle_move walking, spr_tentacle_shoot throwing,
// spr_tentacle_hurt hurt.
class oTentacleman : public Walker<Instance> {
  public:
    oTentacleman() : Walker({.movespeed = 0.25}) {} // the walking speed grows with every hit
    double moving = 0;                              // 1 once the fight has begun
    double ring = 0;     // a flag of the terrain scripts; never set for him (nor is onIce)
    double attack = 0;   // from a throw's start to the end of the hurt that follows it
    double cooldown = 0; // steps before closeness may start a throw again
    double dead = 0;
    double partSet = spr_tentacle_parts; // spr_tentacle_parts2 for the harder boss

    void create() override;
    void alarm0() override; // turning towards the hero
    void alarm1() override; // the victory, 60 steps after the defeat
    void step() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose he shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);

  private:
    void throw_volley();
};

// The red robot's trigger: the bar and the first slam 120 steps later. Gone at once when the
// robot was beaten before a retry of the room.
class oRedboss_starter : public Instance {
  public:
    void create() override;
    void on_player(oPlayer& hero);
};

// The red robot: slams left, right or both, sending sparkle shots and a thunder ball; ten hits
// on its head while it is open, walks between some, a series of six slams after the sixth. Its
// state is its sprite, spr_redboss_idle to spr_redboss_walk_left; its hands, body and head are
// shapes tested in the step.
class oRedboss : public Instance {
  public:
    static constexpr size_t kPath = 47; // entries of the hand path, index 0 holding 0

    double canHurt = 1;                 // 1 while a head hit counts
    double phase = 0;                   // hits taken
    double handside = -1;               // the series' next hand: 1 right, else left
    double handtimes = 6;               // slams left in the series
    std::array<double, kPath> cox{};    // hand path, outwards from the body
    std::array<double, kPath> coy{};    // hand path, upwards
    double partSet = spr_redboss_parts; // spr_redboss_parts2 for the harder boss

    void create() override;
    void alarm0() override; // a walk
    void alarm1() override; // the counter-attack
    void alarm2() override; // a slam
    void alarm3() override; // the walk's end
    // The body that hurts to touch.
    HurtRect body_zone() const;
    // The hand on the `side` (-1 left, 1 right) that hurts while a slam carries it on its path.
    std::optional<HurtCircle> hand_zone(double side) const;
    void step() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose he shows first with the room, not in its first step.
    void room_start() override;

  private:
    bool open() const;
    void head_hit(oFist& fist);
    void defeat();
    void slam_impact(double side);
};

// One piece of the broken robot at (x, y): frame `frame` of the robot's part sheet, flying out
// from `caller`'s centre line.
double redrobot_effect(const Instance& caller, double frame, double x, double y, double xscale);

// The spider master: sinks on its thread, chases the hero, stamps its legs in ever longer series
// and lunges its head, which the fist hurts only while it pulls back. Six hits; then it climbs
// away above the room.
class oSpidermaster : public Instance {
  public:
    static constexpr size_t kLegs = 6;

    double move = 0;   // 1 once the descent has ended: it chases
    double attack = 0; // 1 while the head shoots out
    double dead = 0;
    double headdir = 270;  // the head's direction, 225 to 315 while it aims
    double headoffset = 0; // the head's distance from its rest point, 0 to 128
    double headindex = 0;  // head frame: 0 rest, 1 warning, 2 pulling back, 3 hurt or beaten
    std::array<double, kLegs> leg{}; // the legs' ids
    double legindex = 2;             // the leg leading the next stamp: 2 or 5
    double phase = 0;                // hits taken
    double subPhase = 0;             // stamps since the last lunge or hit
    double shake = 0;                // the head's tremble: 0, 1 or -1

    void create() override;
    void alarm1() override; // the attack cycle
    void alarm2() override; // the descent
    void alarm3() override; // the tremble
    void alarm4() override; // the lunge
    void alarm7() override; // after the defeat: the way on
    void alarm8() override; // after the defeat: the room's music again
    void step() override;
    void outside_room() override;
    void draw() override;

    double head_x() const;
    double head_y() const;
    // The body and the head that hurt to touch.
    HurtCircle body_zone() const;
    HurtCircle head_zone() const;

  private:
    void stamp_leg(double index, int delay);
    void head_hit(oFist& fist);
    void defeat();
};

// A leg of the spider master: eases to its place about the body, and stamps down to the floor
// when the body tells it (alarm 0).
class oSpidermasterLeg : public Instance {
  public:
    double xhome = 0, yhome = 0; // the rest point, relative to the body's centre
    double attack = 0;           // 1 while it stamps
    double shake = 0;            // the tremble: 0, 1 or -1
    double spdspecial = 0;       // sideways speed of the fall

    void create() override;
    void alarm0() override; // the stamp: stop and tremble
    void alarm1() override; // the fall
    void alarm2() override; // back home
    void alarm3() override; // the tremble
    void step() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
