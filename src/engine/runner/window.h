// The game window as the game sees it: its size and whether it fills the screen. The state is
// kept here, and reflects a change at once; a window backend reads it and applies it.
#pragma once

namespace kv {

void window_set_size(int width, int height);
int window_get_width();
int window_get_height();
void window_set_fullscreen(bool full);
bool window_get_fullscreen();

}  // namespace kv
