// The game window as the game sees it: its size and whether it fills the screen. The state is
// kept here, and reflects a change at once; a window backend reads it and applies it.
#pragma once

namespace kv {

void window_set_size(int width, int height);
int window_get_width();
int window_get_height();
void window_set_fullscreen(bool full);
bool window_get_fullscreen();

// The display's usable area (the screen less its panels), as the window backend finds it
// before the game starts; 0 x 0, as without a display, holds a window of any size.
void window_set_usable_area(int width, int height);

// The scale for a window of `scale` times base_w x base_h within an area of area_w x area_h:
// `scale` itself when the window fits (or the area is 0 x 0), else the largest smaller whole
// scale that fits, but at least 1.
int window_fit_scale(int scale, int base_w, int base_h, int area_w, int area_h);

// Sizes the window to `scale` times base_w x base_h, brought down to the largest scale that
// fits the usable area, with one log line when it is.
void window_set_scaled_size(int base_w, int base_h, int scale);

} // namespace kv
