// What the game's objects act on in the room's controller: its music slots, its heads-up display
// switch and its alarms. The controller kind oGame (game/game.h) derives from this class and sets
// the class's kind number to its own once the kinds are numbered (game_init), so every layer can
// reach it with with<GameController>() and first<GameController>() without knowing the
// controller's own code.
#pragma once

#include <array>

#include "engine/core/instance.h"

namespace kv {

class GameController : public Instance {
  public:
    // The room's music slots (sound numbers, 0 empty): 0 the room's track, 1 a second track
    // that alternates with it, 2 the zone music that music zones set, 3 a boss fight's music.
    std::array<int, 4> music{};
    double currentMusic = 0; // which room track the alternation started last
    double noHud = 0;        // 1 hides the heads-up display

    // Stops the alternation and whichever music slots are playing.
    void stop_music();
};

} // namespace kv
