// The spawn mechanism of the levels: a hidden trigger oGendoor publishes its number in the global
// gendoor when the hero touches it; every spawner oAppear_common of that number then creates its
// object once, hands over the settings that object's kind takes, shows a sparkle and goes. The
// hint oGendoor_hint sparkles every 100 steps near a trigger.
#pragma once

#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "ids/kinds.h"

namespace kv {

class oPlayer;

class oGendoor : public Instance {
  public:
    double gen = 0; // the number published on touch

    void on_player(oPlayer& hero);
};

class oAppear_common : public Instance {
  public:
    double gen = 0;                // fires once gendoor equals it
    int obj = kinds::oTing_normal; // the kind created
    // Settings handed to the created instance, by the rules of spawners.cpp.
    double note = -1;
    double level = 0;
    double cageId = 0;
    double dirx = 0;
    double diry = 0;
    double instaAwake = 0;
    double yspeed = 0;
    double xbonus = 0;
    double dir = 0;
    double pinkHeight = 0;
    double stopdistance = 0;
    double stuck = 1;
    double type = 0;
    double next = 0;
    double movespeed = 0;
    double moveOnContact = 0;
    double stopMoveOnBlock = 0;
    double mirrorMove = 0;
    int locator = -1; // the cage finder made for a hidden cage, -1 none

    void create() override;
    void alarm0() override; // the cage finder check, in the first step
    void step() override;
    void room_start() override;

    // Writes the settings this spawner hands to `made` by the rules of its kind.
    void hand_over(Instance& made) const;
};

// What a spawner hands to the instance it made. A rule applies to its kind (or, with
// `descendants`, to the kinds below it, not the kind itself); `when_dirx` rules apply only when
// the spawner's dirx is not 0. Each pair writes the spawner's variable `from` into the new
// instance's `to`, unchanged; an `if_set` pair only when that value is not 0. Every rule that
// matches applies, in the order of the game's table.
struct SpawnerPass {
    const char* to;
    const char* from;
    bool if_set = false;
};
struct SpawnerRule {
    int kind;
    bool descendants;
    bool when_dirx;
    std::vector<SpawnerPass> passes;
};

// The faults of hand-over rules: a variable the spawner or the kind it hands to does not have
// (instance_get and instance_set would pass it unseen). Asked once the kinds are finalized; the
// game's start asks it of the game's table (spawner_hand_over_problems).
std::vector<std::string> hand_over_problems(const std::vector<SpawnerRule>& rules);
std::vector<std::string> spawner_hand_over_problems();

class oGendoor_hint : public Instance {
  public:
    void create() override;
    void alarm0() override; // a sparkle, and the next in 100 steps
};

} // namespace kv
