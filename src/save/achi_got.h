// The achievement notice oAchiGot: a dark panel that slides down from the top edge of the view at
// its right end, shows "ACHIEVEMENT UNLOCKED!" and the achievement's title (or another heading and
// text the game tells the player, show_notice), and slides back up after three seconds. Notices
// alive at once hang one below the other through the global achiOffset, which each notice gives
// back when it is destroyed; each panel covers only its own band of the stack (the 48 rows above
// its resting lower edge), so that none hides another's words, and a line of text is drawn only
// while it stands wholly inside its band. The stack hangs from the view's top, or from `top`
// below it where a room keeps texts of its own there (the world map's names). The kind is
// persistent, so a room change never removes a notice without its destroy event.
#pragma once

#include <string>

#include "engine/core/instance.h"

namespace kv {

class oAchiGot : public Instance {
  public:
    static constexpr double kHeight = 48; // of one notice in the stack

    double whichAchi = 0;   // the achievement shown, set by its creator
    double limit = kHeight; // resting distance of the panel's lower edge below the view's top
    double yoff = 0;        // current distance of the lower edge below the view's top
    double done = 0;        // 1 once the panel slides out
    double top = 0; // where the stack hangs below the view's top: 0 but where the room sets it
    std::string heading = "ACHIEVEMENT UNLOCKED!";
    std::string text; // shown in place of the achievement's title where given
    int v_offset = -1;
    int palette_swap_sampler = -1;
    int texture_palette = -1;

    void create() override;
    void step() override;
    void alarm0() override; // the showing time is over
    void alarm1() override; // gone
    void destroy() override;
    void room_start() override; // a new room hangs the stack from the view's top
    void draw() override;
};

// Shows a notice below those on show: the heading and the text, in upper case; nullptr where
// the room has no layer for it.
oAchiGot* show_notice(const std::string& heading, const std::string& text);

} // namespace kv
