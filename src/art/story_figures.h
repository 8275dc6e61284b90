// The story's little people as the story pictures draw them, shared with the sprites that show the
// same people in play, so that a Glimmet freed from a cage is the Glimmet of the intro.
#pragma once

#include "engine/art/canvas.h"

namespace kv::art {

// The story's outline ink and the Glimmets' colours, a Glimmet each.
inline constexpr Rgba kStoryInk{34, 22, 30, 255};
inline constexpr Rgba kGlimmetColours[] = {
    {255, 220, 90, 255}, {120, 230, 220, 255}, {255, 150, 200, 255}, {170, 240, 110, 255}};

// The hero's face, one face at every size: the story's pictures draw it on his head with a pen,
// his heads in play and the HUD's in whole pixels. Each piece is an oval given by its middle and
// its half width and height, in units of a head 8 units wide and 7.5 tall to each side of its
// middle, from that middle forward (the way he faces) and down.
struct FaceOval {
    double u, v, rx, ry;
};
struct HeroFace {
    FaceOval eyes[2]; // the whites, the back one first
    FaceOval pupil;   // its middle from its eye's, looking forward
    FaceOval mouth;   // a small open mouth under his front eye
    FaceOval cheek;   // a rosy cheek behind his eyes
};
inline constexpr HeroFace kHeroFace{{{-0.9, 0.5, 1.7, 2.2}, {4.3, 0.5, 1.7, 2.2}},
                                    {0.7, 0.3, 0.9, 1.3},
                                    {2, 4.4, 1.6, 0.9},
                                    {-3.3, 2.5, 1.3, 0.9}};
inline constexpr double kHeroHeadWidth = 8, kHeroHeadHeight = 7.5;
inline constexpr Rgba kHeroEyeWhite{255, 255, 255, 255};
inline constexpr Rgba kHeroMouth{120, 44, 52, 255};
inline constexpr Rgba kHeroCheek{240, 120, 110, 140}; // laid over his skin

// Two eyes looking the way `dir` says (1 right, -1 left), at (x, y), `s` the figure's scale.
void eyes(Pen& pen, double x, double y, double s, double dir, double spread = 3.2,
          Rgba pupil = kStoryInk);

// A Glimmet: a small round glowing being with a feeler on its head, standing on its two feet at
// (x, y); `c` its colour, `s` its scale (1: 11 px across, 15 px from its feet to its feeler's tip).
// A glowing one shines round it; a happy one smiles, else its mouth is a worried line.
void glimmet(Pen& pen, double x, double y, double s, Rgba c, double dir = 1, bool glowing = true,
             bool happy = true);

} // namespace kv::art
