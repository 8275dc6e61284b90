// The title menu oMenu, the controller of room 1: the title music, the skip of the logo's
// opening, and its three pages (0 main, 1 save slots with the naming of a new slot, 2 game
// mode). A used slot is loaded and play goes to the world map; a named one is saved and play
// goes to the intro; both through the closing iris. Its drawing is title_menu_draw.cpp.
// oMenuTransition draws the black fade between the main page and the slot page from the menu's
// `transAlpha`.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/instance.h"

namespace kv {

constexpr int kNameLetters = 38;
constexpr int kNameLength = 3;

class oMenu : public Instance {
  public:
    // menu[page][0] is the page's heading, menu[page][1...] its entries.
    std::vector<std::vector<std::string>> menu;
    double menutype = 0;   // 0 main, 1 save slots, 2 game mode
    double menupos = 0;    // the entry under the cursor, from 0
    double cooldown = 0;   // steps before the next cursor move
    double drawStart = 0;  // 1 once the opening is over
    double transition = 0; // 1 while the fade between pages runs
    double transAlpha = 0; // the fade's opacity
    double transType = 0;  // the page the fade leads to: 1 the slots, 2 the main page
    double rotate = 0;     // angle in degrees of the rotating sunburst
    double rotatespeed = 5;
    double rayscale = 0;
    double naming = 0; // 1 while a new slot is being named
    std::array<std::string, kNameLetters> letter{};
    double letterindex = 0; // the character offered at the name cursor
    std::array<std::string, kNameLength> actualname{};
    double actualindex = 0; // characters entered so far
    double flash = 1;       // the offered character shows while 1
    double eraser = 0;      // 1 while the slot page is in erase mode
    std::array<std::string, 3> savedetails{};
    std::array<double, 3> saveused{};
    double saveslot = 0; // the slot of the new game being set up
    // The level editor's page, shown on the main page once it could not be opened; "" before.
    std::string editorPath;
    int v_offset = -1;
    int palette_swap_sampler = -1;
    int texture_palette = -1;

    void create() override;
    void step() override;
    void draw() override;
    // Makes the pictures the pages draw besides the instance's own sprite (their backgrounds
    // and sunbursts), at its creation with the room, so that the first frame of a page does
    // not make them.
    void make_pictures() const;
    void alarm0() override; // the opening: the logo's time
    void alarm1() override; // the opening ends
    void alarm2() override; // the blink of the offered character
    void alarm3() override; // the fade darkens
    void alarm4() override; // the fade clears

    // The page scripts, run on the confirm press (and the slot page's on the back press).
    void menu_title();
    void menu_saveslots();

  private:
    uint64_t last_step = 0; // the world's step in which the menu's step last ran

    int page_items() const;
    void navigate();
    bool presses();
    void enter_character(const std::string& c);
    void discard_name();
    void new_game();
    void sunburst();
    void skip();
};

// The fade drawn over the title menu's pages.
class oMenuTransition : public Instance {
  public:
    void draw() override;
};

} // namespace kv
