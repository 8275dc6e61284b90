// The credits roll of room 176: eighteen screens faded in from black and out again (the title
// picture, then nine pages of text between eight pictures), then back to the world map. Two
// confirm presses within 60 steps leave at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/instance.h"

namespace kv {

class oCredits : public Instance {
  public:
    std::vector<std::vector<std::string>> credit; // credit[page][line]
    std::vector<std::vector<double>> col;         // the palette row of each line
    double phase = 0;   // the screen shown, 0 to 17; 18 once the roll is over
    double cindex = -1; // the page shown on the odd phases
    double blackAlpha = 1;
    double skipPress = 0;
    double yoff = 0;
    int v_offset = -1;
    int palette_swap_sampler = -1;
    int texture_palette = -1;

    void create() override;
    void step() override;
    void draw() override;
    // Makes the pictures of the title screen it draws first (the logo and the figure) with the
    // room, not in its first step.
    void room_start() override;
    void alarm0() override; // the fade in
    void alarm1() override; // the fade out, then the next screen
    void alarm2() override; // the skip prompt's time is up
};

} // namespace kv
