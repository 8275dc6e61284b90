// The pause menu oPause. While its one instance exists the game stands still: everything but the
// menu, the controller and the background is deactivated. It holds eleven pages (`menutype`):
// 0 pause, 1 options, 2 keyboard setup, 3 gamepad setup, 4 sound settings, 5 view settings,
// 6 exit confirmation, 7 other settings, 8 extras, 9 skin and achievement lists, 10 code entry.
// Its step reads the keyboard and the gamepad (pause_input.cpp) and calls the page scripts
// (menu_scripts.h); its draw event (pause_draw.cpp) paints the page over the frozen room.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/core/instance.h"

namespace kv {

constexpr int kCodeLength = 8;
constexpr int kCodeLetters = 38;

class oPause : public Instance {
  public:
    double rotate = 0;   // angle of the rotating backdrop, in degrees
    double cooldown = 0; // steps before the next cursor move or value change is taken
    double menupos = 0;  // cursor row of the page, from 0
    double menutype = 0; // the page shown
    double saved = 0;    // 1 once the slot was saved from this opening
    double map = 0;      // 1 when opened on the world map
    // menu[page][0] is the page's title, menu[page][1...] its rows: row r shows menu[page][r + 1].
    std::vector<std::vector<std::string>> menu;
    std::array<std::string, 5> ting_sound{}; // names of the ting sound styles
    std::array<std::string, 3> talk_sound{}; // names of the dialogue sound styles
    double skinmenu =
        0; // page 9's list: 0 hero skins, 1 ride skins, 2 checkpoint skins, 3 achievements
    double skinselection = 0; // the entry shown in that list
    std::array<std::string, kSkinCount> skinname{};
    std::array<std::string, kGnatSkinCount> skinname_vimbo{};
    std::array<std::string, kCheckpointSkinCount> skinname_save{};
    std::array<std::string, kCodeLength> code{}; // the code being entered; "-" is an empty place
    double codeindex = 0;                        // the place the next character fills
    double letterindex = 0; // the character offered for it, an index into `letter`
    double cancode = 0;     // 1 while the code page takes characters
    double codecorrect = 0; // 1 when the last complete code was accepted
    double flash = 1;       // blink phase of the place being filled; shown while 1
    std::string coderesult; // message of the last code check
    std::array<std::string, kCodeLetters> letter{};        // the characters a code may hold
    std::array<std::string, kAchievementCount> achi_des{}; // achievement descriptions
    double selecting = 0;          // 1 while a binding row waits for its new key or button
    int v_offset = -1;             // the palette shader's "Offset" uniform
    int palette_swap_sampler = -1; // its "Palette" sampler
    int texture_palette = -1;      // the palette sprite's texture

    void create() override;
    void destroy() override;
    void step() override;
    void draw() override;   // the page over the frozen room; changes no variable
    void alarm0() override; // the end of a code's result
    void alarm2() override; // the blink of the place being filled

    // The page shown as a number 0 to 10, or -1 when `menutype` is none of them.
    int page() const;
    // Whether the cursor is on row `r`.
    bool row_is(int r) const;
    // The page's last row: one less than its number of rows (-1 on the pages of lists).
    int last_row() const;

    // Page 9: opens list `list` on `selection`, brought into the list when it lies outside (a
    // damaged or foreign save can hold any skin number).
    void open_list(int list, double selection);
    // The entry shown in page 9's list as an index that lies inside it. Every lookup of a skin
    // table by `skinselection` goes through here.
    int list_entry() const;

    // Puts character `c` into the code's next place; the eighth checks the code.
    void enter_code_character(const std::string& c);

  private:
    void page9_accept();
    void accept();
    void back();
};

// The number of entries of page 9's list `skinmenu` (0 for a list that does not exist).
int skin_list_length(double skinmenu);

} // namespace kv
