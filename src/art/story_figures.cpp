/*
 * Draws a Glimmet, and the pair of eyes it shares with other figures, from back to front: the
 * glow, the inked silhouette, then the face over it.
 */
#include "art/story_figures.h"

#include "engine/art/paint.h"

namespace kv::art {

void eyes(Pen& pen, double x, double y, double s, double dir, double spread, Rgba pupil) {
    for (int k = -1; k <= 1; k += 2) {
        const double ex = x + k * spread * s;
        pen.ellipse(ex, y, 1.7 * s, 2.2 * s, {255, 255, 255, 255});
        // The pupil shifts towards `dir` but stays within the white: at `s` = 1 its edge reaches
        // 0.7 + 0.9 = 1.6 of the white's 1.7.
        pen.ellipse(ex + dir * 0.7 * s, y + 0.3 * s, 0.9 * s, 1.3 * s, pupil);
    }
}

void glimmet(Pen& pen, double x, double y, double s, Rgba c, double dir, bool glowing, bool happy) {
    if (glowing) pen.glow(x, y - 5 * s, 11 * s, c, 110);
    Figure f(kStoryInk, 1);
    f.stroke(x, y - 9 * s, x + dir * 2 * s, y - 13 * s, 0.5 * s, shade(c, 0.8));
    f.ellipse(x, y - 5 * s, 5.5 * s, 5 * s, c);
    f.ellipse(x - 2.5 * s, y - 0.5 * s, 1.8 * s, 1 * s, shade(c, 0.75));
    f.ellipse(x + 2.5 * s, y - 0.5 * s, 1.8 * s, 1 * s, shade(c, 0.75));
    f.draw(pen);
    // Painted straight on the pen after the figure is drawn, so the feeler's tip and the details
    // below get no ink outline.
    pen.disc(x + dir * 2 * s, y - 13.5 * s, 1.4 * s, lighten(c, 0.6));
    pen.ellipse(x - 2 * s, y - 7.5 * s, 1.6 * s, 1 * s, alpha({255, 255, 255, 255}, 150));
    eyes(pen, x + dir * 0.8 * s, y - 5 * s, s * 0.6, dir, 2.8);
    if (happy)
        pen.ellipse(x + dir * 0.8 * s, y - 2.6 * s, 1.2 * s, 0.6 * s, shade(c, 0.4));
    else
        pen.stroke(x + dir * 0 * s, y - 2.3 * s, x + dir * 1.8 * s, y - 2.7 * s, 0.35 * s,
                   shade(c, 0.4));
}

} // namespace kv::art
