// The stone enemies of the mountains: the stone dog leaps gaps, hops at walls and idles; the
// stoneman stands, throws bouncing stones, falls apart into six pieces and stands up again; the
// stone head patrols with its head on its shoulders and throws it, or loses it to a punch or to
// the planting hero. Each draws its state sprite's animation on its own part sheet.
#pragma once

#include <vector>

#include "enemies/walker.h"

namespace kv {

class oFist;

class oStonedog : public Walker<oEnemy> {
  public:
    double hurt = 0; // from a hit until the hurt animation ends
    double idle = 0; // the idle pause runs
    double hp = 2;

    void create() override;
    void alarm0() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    // Makes its part sheet with the room: its first steps choose its pose.
    void room_start() override;
    void on_fist(oFist& fist);

  private:
    void hop();
};

class oStoneman1 : public oEnemy {
  public:
    double hp = 5;
    double dirx = -1;
    double cooldown = 0; // from the end of a throw until the next idle loop ends
    double hurt = 0, attack = 0;
    double dead = 0;                                    // lies in pieces
    std::vector<double> p = std::vector<double>(6, -1); // the ids of its six pieces

    void create() override;
    void alarm0() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    bool pieces_back();
    void fall_apart();
    void face_hero();
    void back_to_idle();
    bool missing_reported_ = false; // a lost piece has been logged since the last collapse
};

class oStonehead : public Walker<Instance> {
  public:
    double hurt = 0;       // from a hit or a startle until the hurt animation ends
    double attack = 0;     // from spotting the hero until the throw ends
    double willAttack = 1; // the head is on
    double hp = 5;
    double headx = 0, heady = 0; // the head's sway

    void create() override;
    void alarm4() override;
    void alarm5() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void turn();
    void launch_head(double head_xspeed);
};

} // namespace kv
