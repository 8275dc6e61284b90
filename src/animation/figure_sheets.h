// The cut-out figures of data/art/figures.tsv: each part sheet, the figure it draws and the
// animations drawn from it. The game checks at its start that every sheet holds each subimage
// its animations draw, since one past its frames would be drawn as another part of it; the tools
// draw the figures from it.
#pragma once

#include "engine/art/frame_marks.h"

#include <string>
#include <vector>

namespace kv {

struct FigureSheet {
    int sheet = -1;
    std::string figure;
    std::vector<std::string> animations; // the first is the pose the tools show
};

// Reads the table into `out`, the sprite table and the animations read first. A row whose sheet is
// no part sheet of the sprite table, that names an animation there is none of, or whose sheet has
// fewer frames than its animations draw subimages is left out and named in `error` ("path:line:
// what", with the sprite table's row of the sheet where that holds the fault); false when the
// file cannot be read or any row was left out.
bool load_figure_sheets(const std::string& path, std::vector<FigureSheet>& out, std::string& error);

// Has each animation's pose (the sprite spr_X that paces anim_X) made with the part sheet the
// animation is drawn from (sprite_art_make_with), where the figures draw it from one sheet only:
// a room whose instance stands in the pose then makes the whole figure with its pictures. A pose
// that several sheets draw (the hero's skins, a boss's harder sheet) leaves the sheet to its kind.
void make_figures_with_their_poses(const std::vector<FigureSheet>& figures);

// The subimages of each sheet that the figures' animations draw.
FrameMarks figure_drawn_parts(const std::vector<FigureSheet>& figures);

} // namespace kv
