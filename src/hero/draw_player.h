// The per-part draw of the hero's cut-out animations (draw_player) and of the hero riding the
// mosquito (draw_kavgnat). The animation mechanism calls them once per part, back-most first,
// with the drawing instance as `self`; both are installed as its part drawers at start-up.
// The values arrive as reals; the sprite and subimage are truncated toward zero, the colour
// keeps its low 24 bits, and the rest go on in single precision, as the engine converts them.
#pragma once

#include "engine/core/instance.h"

namespace kv {

struct AnimCall;

// Draws one part of a hero animation: hides the hand while a fist is in flight, and swaps in
// the charged fist, the gold fist, the super helicopter and the cursed parts. Reads platydiff,
// cheatscale, tiny, fistPower, ledge, heli, dirx and fistframe from `self` when it carries
// them (HeroLook), and object_index (the dark double draws its parts plainly).
void draw_player(Instance& self, double sheet, double sub, double x, double y, double xscale,
                 double yscale, double angle, double colour, double alpha);

// Draws one part of a mosquito-ride animation: 10 pixels to the right, lowered by the
// instance's platydiff, with the gold fist's parts under the gold fist.
void draw_kavgnat(Instance& self, double sheet, double sub, double x, double y, double xscale,
                  double yscale, double angle, double colour, double alpha);

// The part sheet of the selected mosquito skin, with the same fallback.
int ride_part_sheet();

// The call that draws the hero riding his mosquito for `self`: the selected skins' sheets,
// unmirrored, at `self`'s vertical scale, angle and alpha, untinted.
AnimCall rider_call(const Instance& self);
// The selected skins' sheets alone, as rider_call gives them: what anim_make needs to make the
// pictures of a ride animation before anything draws it.
AnimCall rider_sheets();

// Draws the hero's animation for the animation state `state` (a sprite number 0 to 45) with
// `call`; the ring swing (24) 48 pixels from `self` towards the ring instance `ring_id`. Draws
// nothing for a state without an animation or a ring that is gone, and then returns false.
// The hero and his dark double share it.
bool draw_hero_state(Instance& self, int state, double ring_id, AnimCall call);
// Makes the pictures of the parts that draw_hero_state of `state` draws first from `sheet` (its
// plain parts: the gold fist's and the helicopter's sheets are made on their first draw).
void make_hero_state(const Instance& self, int state, int sheet);

// The part sheet of the selected hero skin. A skin number outside the table (a damaged save)
// falls back to skin 0 rather than reading past the table.
int hero_part_sheet();
// Makes the sheets the hero's powers draw his fist and blades from, as his skin and form take
// them: the gold fist's (of both forms) and the super helicopter's; or either power's alone.
void make_hero_power_sheets();
void make_gold_fist_sheets();
void make_super_heli_sheet();

} // namespace kv
