/*
 * Covers the view with rows, columns or a whole plane of sprite copies, and works out where a band
 * larger than the view must stand. Each drawing function truncates its sprite and frame numbers,
 * gives up on a sprite without a size, reduces the position to a phase within one sprite and lays
 * copies from there. With views enabled the copies are counted from the room's origin, so their
 * number grows as the camera moves right or down.
 */
#include "effects/tiling.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"

namespace kv {

namespace {

// A sprite the table lacks has no size: its copies would be divided by zero and never end.
bool has_size(int spr, const char* script) {
    if (sprite_get_width(spr) > 0 && sprite_get_height(spr) > 0) return true;
    // Kept between calls, so a layer drawn at every step logs a missing sprite once for each
    // drawing function.
    static std::set<std::pair<std::string, int>> logged;
    if (logged.insert({script, spr}).second)
        show_debug_message(std::string(script) + ": sprite " + std::to_string(spr) +
                           " has no size; nothing drawn");
    return false;
}

int whole(double v) {
    return static_cast<int>(v);
} // toward zero

} // namespace

double draw_tiled_horizontal(double sprite, double subimage, double x, double y, double alpha) {
    const int spr = whole(sprite), sub = whole(subimage);
    if (!has_size(spr, "draw_tiled_horizontal")) return 0;
    const double w = sprite_get_width(spr);
    const double cx = camera_get_view_x(view_camera0), cw = camera_get_view_width(view_camera0);
    // The bound is in sprite widths: with w = 100 and a view 400 wide at x = 250, n is 2.5 + 4 + 1
    // = 7.5, so i runs from -1 to 7.
    const double n = world().view_enabled ? cx / w + cw / w + 1 : room_width() / w + 1;
    const double phase = mod(x, w);
    // Starting at -1 fills the gap before a positive phase: x = 130 with w = 100 gives 30, and the
    // extra copy stands at -70.
    for (double i = -1; real_lt(i, n); i += 1)
        draw_sprite_ext(spr, sub, static_cast<float>(phase + w * i), static_cast<float>(y), 1, 1, 0,
                        c_white, static_cast<float>(alpha));
    return 0;
}

double draw_tiled_vertical(double sprite, double subimage, double x, double y) {
    const int spr = whole(sprite), sub = whole(subimage);
    if (!has_size(spr, "draw_tiled_vertical")) return 0;
    const double h = sprite_get_height(spr);
    const double cy = camera_get_view_y(view_camera0), ch = camera_get_view_height(view_camera0);
    const double n = world().view_enabled ? cy / h + ch / h + 1 : room_height() / h + 1;
    const double phase = mod(y, h);
    for (double j = -1; real_lt(j, n); j += 1)
        draw_sprite(spr, sub, static_cast<float>(x), static_cast<float>(phase + h * j));
    return 0;
}

double draw_tiled(double sprite, double subimage, double x, double y, double alpha) {
    const int spr = whole(sprite), sub = whole(subimage);
    if (!has_size(spr, "draw_tiled")) return 0;
    if (!world().view_enabled) return 0;
    const double w = sprite_get_width(spr), h = sprite_get_height(spr);
    const double cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    const double cw = camera_get_view_width(view_camera0),
                 ch = camera_get_view_height(view_camera0);
    const double nx = cw / w + cx / w + 1, ny = cy / h + ch / h + 1;
    const double px = mod(x, w), py = mod(y, h);
    for (double i = -1; real_lt(i, nx); i += 1)
        for (double j = -1; real_lt(j, ny); j += 1)
            draw_sprite_ext(spr, sub, static_cast<float>(px + w * i),
                            static_cast<float>(py + h * j), 1, 1, 0, c_white,
                            static_cast<float>(alpha));
    return 0;
}

double get_backdes(double offset, double height) {
    const double cy = camera_get_view_y(view_camera0), ch = camera_get_view_height(view_camera0);
    const double rh = room_height();
    // Past this test rh - height is above 0, so the division by it below is sound.
    if (!(rh > height)) return cy;
    // In a room 2000 high with a view of 500 and a band of 800 the divisor is 1500 / 1200 = 1.25:
    // the camera at 1500 puts the band at 1200, its bottom on the room's.
    return (cy + offset) / ((rh - ch) / (rh - height));
}

double get_backdeshor(double offset, double width) {
    const double cx = camera_get_view_x(view_camera0), cw = camera_get_view_width(view_camera0);
    const double rw = room_width();
    if (!(rw > width)) return cx;
    return (cx + offset) / ((rw - cw) / (rw - width));
}

double sprites_load_canvasburg() {
    return 0;
}

} // namespace kv
