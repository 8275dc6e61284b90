// The three Gloomkin boss fights. Each is made where the cutscene Gloomkin curled into its ball
// (or by the room's code on a retry), brings the health bar with four points, and ends in the
// dialogue whose end sends the beaten boss away (`escape`) and the game on to the next room.
#pragma once

#include "bosses/gloomkin/gloomkin_rules.h"
#include "engine/core/instance.h"

namespace kv {

class oFist;
class oLavaball;

// Fight 1: from two side stops it shoots dark balls; each fist hit sends it as the spinning
// ball through a dive to the floor point and on to the other stop.
class oGloomkin1 : public GloomkinBoss {
  public:
    double immune = 1;     // 1: the fist bounces off
    double bouncemove = 1; // 1 while travelling to a stop
    double side = -1;      // -1: the ball heads for the right stop after the dive, 1 the left

    void create() override;
    void alarm0() override; // a shot
    void alarm1() override; // the dialogue
    void alarm2() override; // spin-up and dive
    void step() override;
    void state_end() override;
    void on_fist(oFist& fist);

  private:
    double travel() const;
    void arrive(double px, double py, double facing);
};

// Fight 2: volleys from the centre stop facing the hero (the last one a super shot from the
// second hit on), the bouncing ball attack ending dizzy and open to the fist, and stone throws
// from the side stops after each hit.
class oGloomkin2 : public GloomkinBoss {
  public:
    double immune = 1;
    double phase = 0;         // hits taken
    double subPhase = 0;      // the step of the fight
    double shootTimes = 3;    // shots left in the volley
    double stoneTimes = 2;    // stone trips left before the return to the centre
    double speedDecrease = 0; // speed the bouncing ball loses a step

    void create() override;
    void alarm0() override; // a shot
    void alarm1() override; // the dialogue
    void alarm2() override; // the next trip, or the spin-up and launch
    void alarm3() override; // end of a volley
    void alarm4() override; // the slow-down
    void alarm5() override; // a throw
    void alarm6() override; // end of the dizzy time
    void step() override;
    void state_end() override;
    void on_fist(oFist& fist);

  private:
    void at_side_stop(double px, double facing);
    void bounce_ball();
};

// Fight 3: it hovers after the hero along y 48 and the fist cannot hurt it; its super shot
// shakes loose stones through four columns, and a stone striking it while it waits costs it a
// point. After a hit the ball sweeps the floor from the nearer top corner.
class oGloomkin3 : public GloomkinBoss {
  public:
    double phase = 0;      // hits taken: picks the cycle's shooting
    double subPhase = 0;   // the step of the fight
    double shootTimes = 3; // shots left in the volley
    double stoneside = 1;  // the next stone column, 1 to 4 rightwards, -1 to -4 leftwards
    double bonusShot = 0;  // 1: the last cycle shoots on while it waits
    double quake = 0;      // 1 for 5 steps after a quake starts
    double xstone = 0;     // x of the warned column

    void create() override;
    void alarm0() override; // a shot
    void alarm1() override; // the dialogue
    void alarm2() override; // to a corner
    void alarm3() override; // the super shot after a volley
    void alarm4() override; // the rumble's shake
    void alarm5() override; // a stone's warning
    void alarm6() override; // the stone
    void alarm7() override; // spin-up and drop
    void alarm8() override; // the quake guard's end
    void step() override;
    void room_end() override;
    void state_end() override;
    void on_fist(oFist& fist);
    void on_stone(oLavaball& stone);

  private:
    void drift();
    void at_corner(double px, double facing);
    void floor_sweep();
    void super_shot();
};

} // namespace kv
