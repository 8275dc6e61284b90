/*
 * Draws an instance alone and measures the result against a box.
 */
#include "common/drawn_instance.h"

#include "engine/drawing/draw.h"

namespace kv::test {

Box box_of(const Instance& i) {
    return {i.bbox_left(), i.bbox_top(), i.bbox_right(), i.bbox_bottom()};
}

Cover cover_of(Instance& self, Box box, int reach) {
    const int margin = 200;
    // The frame's corner is also the origin given to cover; a box 10 wide gets a frame 410 wide.
    const int vx = box.l - margin, vy = box.t - margin;
    draw_frame_begin(vx, vy, box.r - box.l + 1 + 2 * margin, box.b - box.t + 1 + 2 * margin);
    self.draw();
    draw_frame_end();
    return cover(application_surface_image(), vx, vy, box, not_black, reach);
}

} // namespace kv::test
