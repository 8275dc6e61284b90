#include "engine/runner/window.h"

namespace kv {

namespace {

// A fresh start: the 16:9 view at twice its size, in a window.
struct WindowState {
    int width = 960, height = 540;
    bool fullscreen = false;
};
WindowState g_window;

}  // namespace

void window_set_size(int width, int height) {
    if (width < 1 || height < 1) return;
    g_window.width = width;
    g_window.height = height;
}
int window_get_width() { return g_window.width; }
int window_get_height() { return g_window.height; }
void window_set_fullscreen(bool full) { g_window.fullscreen = full; }
bool window_get_fullscreen() { return g_window.fullscreen; }

}  // namespace kv
