// The level-name box oMapText: made by a node when the map hero arrives on it. The node's name
// slides in at the top of the view in the node's colour and, for a node with a level, a row of
// icons slides up at the bottom (completed, all cages, token, present, each with its mark) with
// the best time in the corner when the level timer option is on. Once the node marks it `gone`
// it slides out and destroys itself.
#pragma once

#include <optional>
#include <string>

#include "engine/core/instance.h"

namespace kv {

// Makes the pictures of the box's icons and marks (sprite_art_make): the nodes ask for them as
// the map starts, so that the step in which the hero arrives on a node (the map's first, where
// he stands on one) does not make them.
void map_text_make_pictures();

// The top of the line of texts along the bottom of the map's view, the tings and a level's best
// time, for a view whose top is `vy` and height `vh`: the view's bottom line where that leaves
// the icon row at its place above it, as in the 270-high view; in a view too low for both, as
// the 240-high one, just above the icon row, since neither the tings' digits nor the longest
// time fit beside it in the narrow view's width.
float map_bottom_line(float vy, float vh);

class oMapText : public Instance {
  public:
    double lvlId = 0;        // level shown, -1 for a node without a level
    std::string customName;  // shown when lvlId is -1
    double customColour = 0; // its palette row
    double difx = -240;      // the name's offset from the view's centre
    double dify = 60;        // the icon row's offset below its place
    double gone = 0;         // set by the node when the hero leaves
    int v_offset = -1;
    int palette_swap_sampler = -1;
    int texture_palette = -1;

    void create() override;
    void step() override;
    void draw() override;
};

} // namespace kv
