// The pictures a figure's part takes in some frames of one animation in place of its subimage of
// the part sheet (data/art/pose_parts.tsv). A sheet gives each part one picture for every
// animation of its figure; where one animation's frames lay that part over the figure's face, or
// lift a foot up its belly, the part is drawn there from a pose sheet: a part sheet of the same
// size and origin, named like its sheet with "_poses" in place of "_parts", whose subimages the
// table gives to those frames. A sheet whose name has no "_parts" (the hero's, one for each skin)
// is its own pose sheet: its part is drawn in those frames as another of its own subimages, in
// its skin's colours. What the frames place, and where, is unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "animation/anim_data.h"
#include "animation/figure_sheets.h"

namespace kv {

struct PartPicture {
    int sheet = -1, sub = 0;
};

// Marks in `drawn` (grown as needed) each part the animation of that name draws from the sheet
// its caller gives; false for no such animation (anim_figure_drawn).
using AnimationParts = bool (*)(std::string_view animation, std::vector<bool>& drawn);

// The frames the animation of that name numbers; 0 where it cannot be told without reading the
// animation (anim_paced_frames).
using AnimationFrames = int (*)(std::string_view animation);

// Reads the table, the sprite table read first, the animations' parts given by `drawn_by` and
// their frames by `frames_of`, and the figures of data/art/figures.tsv. A row naming a sprite that
// is no part sheet, a pose sheet whose size or origin is not its sheet's, an animation there is
// none of, one that draws no such part, one that the figure of a sheet of the row never plays, or
// frames past the animation's, a subimage past a sheet's frames, or a frame whose part an earlier
// row already gives its pose is left out and named in `error` ("path:line: what"); so is a pose
// sheet with a subimage no row gives to a frame, since that is a table cut short. False when the
// file cannot be read or anything was left out.
bool load_pose_parts(const std::string& path, AnimationParts drawn_by, AnimationFrames frames_of,
                     const std::vector<FigureSheet>& figures, std::string& error);

// The picture part `part` of frame `frame` of `animation`, drawn from `sheet`, takes from a pose
// sheet; none where it keeps its own subimage of `sheet`.
std::optional<PartPicture> pose_part(std::string_view animation, int sheet, long long frame,
                                     int part);

// The picture part `p` of frame `frame` of `a`, drawn from `sheet`, is drawn in: its pose
// picture, or its own subimage of `sheet`.
PartPicture part_picture(const Animation& a, long long frame, const AnimPart& p, int sheet);

} // namespace kv
