// How a scripted headless run (a walkthrough replay, the play benchmark) starts its first room:
// a new game, or the progress of a save slot file, a script's start globals and a boss rush's
// fight, set up as the game sets them up before the room's instances are made.
#pragma once

#include <string>

#include "engine/runner/world.h"
#include "save/walkthrough_script.h"

namespace kv {

struct ScriptedStart {
    std::string save;     // a save slot file whose progress the run starts from, or none
    StartGlobals globals; // the script's `global` lines, set after the save
    int rush_entry = -1;  // the board entry whose boss rush the room is a fight of, or -1
    double rush_row = 0;  // and the row of the rush's order fought
};

// Connects `w` (its random seed and room source already set) for a headless run. Where `start`
// holds more than a new game, the save becomes the first slot in `save_dir` and is continued
// between the game's start and the first room's creation code, as `kavlin --slot` continues one;
// the globals are set after it and the rush's fight is set up as the lobby sends the hero into
// it; the room is then entered again, so that its instances are made from that progress (a door
// that reads the master key, a line-up that reads the chaos event). False, with nothing started,
// where the save cannot be copied.
bool connect_scripted_world(World& w, const std::string& save_dir, const ScriptedStart& start);

} // namespace kv
