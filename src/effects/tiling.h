// Covering the view with copies of one subimage of a sprite, for the background and foreground
// layers, and the vertical and horizontal positions of a band larger than the view.
//
// The caller passes the position of one copy; the copies are laid from one sprite size before
// its phase (x mod w, the remainder keeping x's sign) on to past the view's far edge. Counters
// are reals compared with the engine's tolerance, so a counter equal to its bound ends the loop.
// Each copy is placed by the sprite's origin. A sprite without a size (one the table lacks)
// draws nothing and is logged once.
#pragma once

namespace kv {

// A row of copies at height y, alpha as given. With views disabled it covers the room's width.
double draw_tiled_horizontal(double sprite, double subimage, double x, double y, double alpha);
// A column of copies at x, drawn with the draw alpha. With views disabled it covers the room's
// height.
double draw_tiled_vertical(double sprite, double subimage, double x, double y);
// Copies over the whole view, column by column, each from top to bottom. Nothing with views
// disabled.
double draw_tiled(double sprite, double subimage, double x, double y, double alpha);

// The y of a band `height` high that touches the room's top with the camera at the top and the
// room's bottom with the camera at the bottom (offset lowers it); the view's top in a room no
// higher than the band.
double get_backdes(double offset, double height);
// The same along x, for a band `width` wide.
double get_backdeshor(double offset, double width);

// Nothing to load: the sprites are always there.
double sprites_load_canvasburg();

} // namespace kv
