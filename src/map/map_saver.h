// The autosave oMapSaver: saves the current slot once a visit, when the map controller has no
// milestone left to announce, and shows "GAME AUTOSAVED" for two seconds; it also draws the
// milestone panel (a veil over the view with the message) while an announcement is on.
#pragma once

#include <string>

#include "engine/core/instance.h"

namespace kv {

class oMapSaver : public Instance {
  public:
    double showsave = 0;       // the notice is shown
    std::string milestoneText; // the announcement on screen, written by the controller
    int v_offset = -1;
    int palette_swap_sampler = -1;
    int texture_palette = -1;
    bool keep_slot = false; // this visit saves nothing (keep_slot_on_next_map_visit)

    void create() override;
    void alarm0() override; // the notice goes
    void alarm1() override; // the save
    void draw() override;
};

// The next visit of the map saves nothing: the game comes back to it from a room change it
// refused, and the slot stays as it was before that change. `keep` false takes that back.
void keep_slot_on_next_map_visit(bool keep = true);

} // namespace kv
