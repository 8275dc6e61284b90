// Cut-out animations: each `anim_*` script of the game is a name in the animation data, drawn
// by one interpreter. The caller gives what its call form takes (part sheet, position, scales,
// angle, colour, alpha and, for some animations, a frame).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/hook.h"
#include "engine/core/instance.h"

namespace kv {

struct AnimCall {
    int sheet = -1;                  // part sheet sprite (the hero sheet in the ride form)
    int sheet2 = -1;                 // the mosquito sheet of the ride form
    double x = 0, y = 0;             // ignored by the forms that take the caller's position
    double shift_x = 0, shift_y = 0; // those forms' anchor, from the caller's position
    double xscale = 1, yscale = 1, angle = 0;
    double colour = c_white;
    double alpha = 1;
    double frame = 0;    // the frame argument, for the animations that take one
    double subimage = 0; // the subimage argument, for the one animation that takes one
};

// Indexes every animation of a folder, each read from its text when first used; returns the
// problems found while indexing ("file:line: what"; see AnimationLibrary).
std::vector<std::string> anim_load(const std::string& folder);

// Draws the current frame of the named animation for `self`. Returns false (drawing nothing)
// when there is no such animation, so that callers may dispatch to animations that are not in
// the data yet. A frame source that is not a finite number draws nothing.
bool anim_draw(std::string_view script, Instance& self, const AnimCall& call);
bool anim_exists(std::string_view script);
// Makes the pictures of every part that anim_draw(script, self, call) may draw, of every frame,
// drawing nothing: a kind calls it when its room starts, so that the frames its animation plays
// through are made in the room change and not in the steps that first draw them. The parts are
// taken from the call's sheets as they stand: the few that a form's part drawer takes from
// another sheet (the hero's gold fist) are made on their first draw.
void anim_make(std::string_view script, const AnimCall& call);

// The call that draws `self` at (x, y): from part sheet `sheet`, with horizontal scale `xscale`
// and its own vertical scale, upright, untinted and opaque. A caller that draws more (a frame,
// an angle, alpha) changes those fields and passes it to anim_draw.
AnimCall anim_call(const Instance& self, int sheet, double x, double y, double xscale);
// Draws `script` for `self` at (x, y) (anim_call).
bool anim_draw_at(std::string_view script, Instance& self, int sheet, double x, double y,
                  double xscale);
// Draws `script` for `self` at its position (anim_call): an instance's current animation.
bool anim_draw_self(std::string_view script, Instance& self, int sheet, double xscale);

// The kinds drawn in cut-out parts take their sprite as their pose: each pose sprite selects
// one animation.
struct Look {
    int sprite;
    const char* anim;
};
// The animation `sprite` selects in `looks`; null for a sprite that is not there.
const char* look_anim(std::span<const Look> looks, int sprite);
// Draws the animation that `self`'s sprite selects in `looks` (anim_draw_self), only while
// `self` is within the view grown by 128; another sprite draws nothing.
void draw_look(Instance& self, std::span<const Look> looks, int sheet, double xscale);
// anim_make of the animation that `self`'s sprite selects in `looks`, as draw_look draws it.
void make_look(const Instance& self, std::span<const Look> looks, int sheet);
// anim_make of every animation in `looks`, from part sheet `sheet`: each pose a kind may take.
void make_looks(std::span<const Look> looks, int sheet);
// Number of frames of an animation (0 when unknown).
int anim_frame_count(std::string_view script);
// The frames an animation paced by its caller's image_index numbers (its last frame number + 1,
// counting the numbers it leaves out); 0 for an animation paced otherwise and for an unknown name.
// Reads no animation that is not read yet: the game's start asks it of every animation state.
int anim_paced_frames(std::string_view script);
// The subimages the hero's part sheet must hold for every animation drawn from it, or with
// `mosquito` the mosquito's (AnimationLibrary::sheet_subimages). Reads no animation.
int anim_sheet_subimages(bool mosquito);
// The subimages the sheet given to the animation `script` must hold, -1 for an unknown name
// (AnimationLibrary::figure_subimages). Reads no animation.
int anim_figure_subimages(std::string_view script);
// Marks in `drawn` each subimage the animation `script` draws from the sheet given to it
// (AnimationLibrary::figure_drawn); false for an unknown name. Reads no animation.
bool anim_figure_drawn(std::string_view script, std::vector<bool>& drawn);

// The per-part draw of the forms that draw each part through a character's own function (the
// hero's draw_player, the rider's draw_kavgnat, the villain's draw_vexhollow): a hook each, set
// once by that character's code, as each says. An animation of a form whose drawer nothing set
// stops the program naming the hook. They receive the nine values unconverted, as reals.
using AnimPartDraw = void(Instance& self, double sheet, double sub, double x, double y,
                          double xscale, double yscale, double angle, double colour, double alpha);
extern constinit Hook<AnimPartDraw> hero_part_drawer;    // set by hero/draw_player.cpp
extern constinit Hook<AnimPartDraw> ride_part_drawer;    // set by hero/draw_player.cpp
extern constinit Hook<AnimPartDraw> villain_part_drawer; // set by animation/draw_vexhollow.cpp

} // namespace kv
