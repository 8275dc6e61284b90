// The map controller oMapController, the world map's bookkeeper, built anew on every visit.
// At room start it resets the level state, puts the map into the late-game story state, runs
// the progress checks that queue milestones and earn achievements, and ten steps later starts
// announcing the pending milestones one by one, each confirmed by the player; after the last
// it asks the saver for the autosave. It draws the dotted paths.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oMapController : public Instance {
  public:
    double showMilestone = 0; // an announcement is on screen
    double pressed = 0;       // the player has confirmed it

    void create() override;
    void room_start() override;
    void alarm0() override; // the next announcement, or the autosave when none is left
    void step() override;   // the confirmation
    void draw() override;   // the paths
};

// The milestone and progress-achievement checks of every map entry, in their order.
void milestone_checks();

// Announces the lowest pending milestone: marks it announced, gives its reward and returns its
// message; nothing when none is pending.
const char* announce_next_milestone();

} // namespace kv
