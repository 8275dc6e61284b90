// What every boss fight does alike with the health bar and with its own music, and the pursuers'
// way out of the room.
#pragma once

#include <optional>

namespace kv {

class Instance;

// The health on the first bar; nothing while no bar stands.
std::optional<double> boss_hp();
// Lowers the health on every bar by `points`.
void boss_hp_lower(double points);

// A boss's own track: written into music slot 3 of every controller and played from the first
// one at priority 10, looping, so that a later stop_all_music stops it too. A room without a
// controller has no slot to play.
void play_boss_music(int track);

// A pursuer's step once it has met the magic block: it rises up and to the right out of the room
// until it is parked 320 pixels above the top, where it stays.
void leave_and_park(Instance& self);

} // namespace kv
