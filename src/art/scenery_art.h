// The scenery family's looks (scenery_art.cpp), and what the hazards share with it.
#pragma once

#include "engine/drawing/image.h"

namespace kv::art {

// A pair of eyes set in the scenery, the pupils left out (the kind draws its own, following the
// hero): frame 0 both open, frame 1 the left one shut, any later frame both shut, a blink. The
// eyes sit where the kinds aim their pupils, a quarter and three quarters across, the right one
// larger. An angry pair (a hazard's) frowns under heavy brows and has a dark rim.
void paint_eye_pair(Image& img, Rgba colour, int sub, bool angry);

} // namespace kv::art
