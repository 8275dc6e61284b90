// The per-part draw of the villain's cut-out animations. The animation mechanism calls it once
// per part, back-most first, with the drawing instance as `self`; it is installed as the
// villain form's part drawer at start-up.
#pragma once

#include "engine/core/instance.h"

namespace kv {

// Draws one part of a villain animation with draw_sprite_ext. While the drawing instance's
// `feet` is false (not above 0.5, or a kind without it) the feet, subimages 10 to 14, are left
// out. The sprite and subimage are truncated toward zero, the colour keeps its low 24 bits, the
// rest goes on in single precision.
void draw_vexhollow(Instance& self, double sheet, double sub, double x, double y, double xscale,
                    double yscale, double angle, double colour, double alpha);

} // namespace kv
