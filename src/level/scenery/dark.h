// The darkness of dark rooms: every step a mask surface, white except where a light is drawn at
// each light source, is painted at draw end and laid over the view with subtractive blending in
// the next draw (white takes all colour away, black leaves the picture, a coloured light takes
// part of it). It lies in front of the level and the foreground and behind the heads-up display.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oDark : public Instance {
  public:
    double dark =
        -1; // the mask surface; -1 until the room starts (made later: its first draw begin)
    double resized = 0; // 1: cover the view with black for one frame (the window may have changed)

    void create() override;
    void destroy() override;
    void begin_step() override;
    void room_start() override;
    void room_end() override;
    void draw() override;
    void draw_begin() override;
    void draw_end() override;

  private:
    void make_mask(); // unless it is there
};

} // namespace kv
