// The binoculars darkness of the world map, oBinoculars: until the game is completed the whole
// view is black but for a window in the shape of sprite spr_binoculars_window that follows the map
// hero (or the fixed point of the villain's event) and opens from nothing on every entry of the
// map. A 480 by 270 surface is cleared white, the window is drawn into it, and it is laid over the
// view with subtractive blending. Over the map, its figures and the hero; under the map's texts.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oBinoculars : public Instance {
  public:
    double xx = 0, yy = 0; // where the window glides to
    double dark =
        -1; // the overlay surface; -1 until the room starts (made later: its first draw begin)
    double resized = 0; // 1: the next draw fills the view black first (window change, pause)

    void create() override;
    void room_start() override;
    void begin_step() override;
    void step() override;
    void draw_begin() override;
    void draw() override;
    void room_end() override;
    void destroy() override;

  private:
    void make_overlay(); // unless it is there
};

} // namespace kv
