// The controller oGame: one in every room, not persistent. It defines the globals at game
// start, prepares each room (collision layer, view, iris, music, the restart after a death),
// runs the music alternation and the timed room changes, opens the pause menu, toggles full
// screen, follows the gamepad in use and draws the heads-up display.
#pragma once

#include "core/controller.h"

namespace kv {

// Its music slots, heads-up display switch and stop_music are GameController's (core/controller.h).
class oGame : public GameController {
  public:
    void create() override;
    void game_start() override;
    void room_start() override;
    void room_end() override;
    void step() override;
    void alarm0() override; // the next room track
    void alarm1() override; // leave the room after a death
    void alarm2() override; // leave a won fight
    void alarm3() override; // the view shake dies down
    void alarm4() override;
    void alarm5() override;
    void alarm10() override;
    void alarm11() override;
    void async_system() override;
    void draw() override; // the heads-up display (hud.cpp)

  private:
    void restart_after_death();
    // Makes the pictures the heads-up display shows in this room, with the room rather than in
    // its first frame.
    void make_hud();
    void toggle_fullscreen();
};

} // namespace kv
