// The controller oGame: one in every room, not persistent. It defines the globals at game
// start, prepares each room (collision layer, view, iris, music, the restart after a death),
// runs the music alternation and the timed room changes, opens the pause menu, toggles full
// screen, follows the gamepad in use and draws the heads-up display.
#pragma once

#include <array>

#include "engine/core/instance.h"

namespace kv {

class oGame : public Instance {
public:
    // The room's music slots (sound numbers, 0 empty): 0 the room's track, 1 a second track
    // that alternates with it, 2 the zone music that music zones set, 3 a boss fight's music.
    std::array<int, 4> music{};
    double currentMusic = 0;  // which room track the alternation started last
    double noHud = 0;         // 1 hides the heads-up display

    void create() override;
    void game_start() override;
    void room_start() override;
    void room_end() override;
    void step() override;
    void alarm0() override;  // the next room track
    void alarm1() override;  // leave the room after a death
    void alarm2() override;  // leave a won fight
    void alarm3() override;  // the view shake dies down
    void alarm4() override;
    void alarm5() override;
    void alarm10() override;
    void alarm11() override;
    void async_system() override;
    void draw() override;  // the heads-up display (hud.cpp)

    // Stops the alternation and whichever music slots are playing.
    void stop_music();

private:
    void restart_after_death();
    void toggle_fullscreen();
};

}  // namespace kv
