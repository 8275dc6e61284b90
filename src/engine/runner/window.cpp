/*
 * Keeps one window state for the whole process, which the setters and getters share. Sizing by
 * scale passes through window_fit_scale, which works on its arguments alone, and ends in
 * window_set_size. The usable area has to be set before a scaled size is asked for: setting it
 * later does not resize the window.
 */
#include "engine/runner/window.h"

#include <string>

#include "engine/core/log.h"

namespace kv {

namespace {

// A fresh start: the 16:9 view at twice its size, in a window.
struct WindowState {
    int width = 960, height = 540;
    bool fullscreen = false;
    int area_width = 0, area_height = 0;
};
WindowState g_window;

std::string size_text(int w, int h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

} // namespace

void window_set_size(int width, int height) {
    // A size with either side below 1 is ignored whole, so the last good size stays.
    if (width < 1 || height < 1) return;
    g_window.width = width;
    g_window.height = height;
}
int window_get_width() {
    return g_window.width;
}
int window_get_height() {
    return g_window.height;
}
void window_set_fullscreen(bool full) {
    g_window.fullscreen = full;
}
bool window_get_fullscreen() {
    return g_window.fullscreen;
}

void window_set_usable_area(int width, int height) {
    // One side of 0 or less clears both, giving the 0 x 0 that window_fit_scale takes as no limit.
    g_window.area_width = width > 0 && height > 0 ? width : 0;
    g_window.area_height = width > 0 && height > 0 ? height : 0;
}

int window_fit_scale(int scale, int base_w, int base_h, int area_w, int area_h) {
    if (area_w <= 0 || area_h <= 0 || base_w <= 0 || base_h <= 0) return scale;
    // In 64 bits, so that no scale of a large base overflows.
    auto fits = [&](int s) {
        return static_cast<long long>(base_w) * s <= area_w &&
               static_cast<long long>(base_h) * s <= area_h;
    };
    int s = scale;
    // For 960 x 540 at scale 3 in 1920 x 1040, 3 is too wide and 2 too high (1080), so 1 is
    // returned.
    while (s > 1 && !fits(s))
        --s;
    return s;
}

void window_set_scaled_size(int base_w, int base_h, int scale) {
    const int s =
        window_fit_scale(scale, base_w, base_h, g_window.area_width, g_window.area_height);
    if (s != scale)
        show_debug_message("The window of " + size_text(base_w * scale, base_h * scale) +
                           " does not fit the display's usable area of " +
                           size_text(g_window.area_width, g_window.area_height) + "; it is made " +
                           size_text(base_w * s, base_h * s) + " (scale " + std::to_string(s) +
                           ")");
    window_set_size(base_w * s, base_h * s);
}

} // namespace kv
