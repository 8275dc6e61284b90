/*
 * Small helpers that work on the instance passed in, the first camera's position and the drawing
 * state.
 */
#include "core/scripts.h"

#include "core/globals.h"
#include "core/view_size.h"
#include "engine/drawing/draw.h"

namespace kv {

namespace {
constexpr double kViewAreaWidth = kWideViewWidth;
constexpr double kViewAreaHeight = kWideViewHeight;
constexpr double kNarrowViewShift = 80; // the 4:3 view is centred in the 480-wide area
} // namespace

void sprite_set_framed(Instance& self, int sprite, double frame) {
    if (self.sprite_index == sprite) return;
    self.sprite_index = sprite;
    self.image_index = static_cast<float>(frame);
}

bool in_view(const Instance& self, double margin) {
    double left = camera_get_view_x(view_camera0);
    const double top = camera_get_view_y(view_camera0);
    // Only the left edge moves and the width stays the same: with the view at x 100 and margin 0,
    // 4:3 accepts x from 20 to 500, both ends included.
    if (real_eq(global.aspectratio, 0)) left -= kNarrowViewShift;
    return real_ge(self.x, left - margin) && real_le(self.x, left + kViewAreaWidth + margin) &&
           real_ge(self.y, top - margin) && real_le(self.y, top + kViewAreaHeight + margin);
}

void draw_debug(double colour) {
    draw_set_font(0);
    draw_set_colour(static_cast<int>(colour));
}

} // namespace kv
