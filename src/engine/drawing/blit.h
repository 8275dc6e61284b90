// Drawing a picture onto the current target through a pen: the one way sprites, glyphs and
// surfaces are put on a target.
#pragma once

#include "engine/drawing/image.h"
#include "engine/drawing/pen.h"

namespace kv::drawing {

// Draws `src` with its point (xorig, yorig) at target point (tx, ty), scaled, then turned by
// `angle` degrees counter-clockwise on screen. Each target pixel whose centre maps inside the
// source takes the source pixel it lands on (nearest neighbour). A picture cut from its frame
// (Image::cut_to_content) is placed where it stands in the frame, the point in frame pixels.
void blit(const Image& src, double tx, double ty, double xorig, double yorig, double xs, double ys,
          double angle, const Pen& pen);

} // namespace kv::drawing
