// The looks of the simple art kinds, which need nothing but the sprite's own entry:
// - tiles: blocky bevelled squares of 16 pixels;
// - light: white, opaque at the origin and fading smoothly to nothing at the frame's edge;
// - palette: a palette sheet for the palette-swap shader. Row 0 is a grey ramp up to white; row
//   n > 0 ramps up to a hue of its own; column c of a sheet W wide holds the row colour scaled
//   by (c + 1) / W, so high palette indices are bright and low ones dark.
#pragma once

#include "engine/drawing/image.h"

namespace kv {

void paint_tiles(Image& img, int number, int sub);
// `xorig`, `yorig`: the sprite's origin, where the light is brightest.
void paint_light(Image& img, int xorig, int yorig);
void paint_palette(Image& img);

} // namespace kv
