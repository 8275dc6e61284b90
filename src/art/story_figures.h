// The story's little people as the story pictures draw them, shared with the sprites that show the
// same people in play, so that a Glimmet freed from a cage is the Glimmet of the intro.
#pragma once

#include "engine/art/canvas.h"

namespace kv::art {

// The story's outline ink and the Glimmets' colours, a Glimmet each.
inline constexpr Rgba kStoryInk{34, 22, 30, 255};
inline constexpr Rgba kGlimmetColours[] = {
    {255, 220, 90, 255}, {120, 230, 220, 255}, {255, 150, 200, 255}, {170, 240, 110, 255}};

// Two eyes looking the way `dir` says (1 right, -1 left), at (x, y), `s` the figure's scale.
void eyes(Pen& pen, double x, double y, double s, double dir, double spread = 3.2,
          Rgba pupil = kStoryInk);

// A Glimmet: a small round glowing being with a feeler on its head, standing on its two feet at
// (x, y); `c` its colour, `s` its scale (1: 11 px across, 15 px from its feet to its feeler's tip).
// A glowing one shines round it; a happy one smiles, else its mouth is a worried line.
void glimmet(Pen& pen, double x, double y, double s, Rgba c, double dir = 1, bool glowing = true,
             bool happy = true);

} // namespace kv::art
