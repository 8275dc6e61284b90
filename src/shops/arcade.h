// The casino: the three-reel slot machine oPictureGameroom (gameroom.cpp), worked by the lever
// oArcadeLever that the hero punches with the thrown fist (arcade_lever.cpp), the pipe beside
// it and the flying ting oArcadeItem, which nothing in play creates.
#pragma once

#include <array>
#include <string>

#include "engine/core/instance.h"
#include "hero/player.h"

namespace kv {

class oPictureGameroom : public Instance {
  public:
    double active = 0;                     // 1 while a game runs
    double slowId = 0;                     // the reel being stopped, 0 to 2
    std::array<double, 3> offset{0, 0, 0}; // downward scroll of each reel strip
    std::array<double, 3> spd{8, 8, 8};    // scroll speed, 0 once stopped
    std::array<double, 3> icon{2, 2, 2};   // the symbol in each window
    std::array<double, 3> icon2{3, 3, 3};  // the symbol coming in next
    std::array<double, 3> winner{0, 0, 0}; // the drawn line
    double result = 0;                     // 0 no prize, 1 tings, 2 magician token, 3 hero skin
    double colour = 16777215;              // tint of the window cells
    std::string text;                      // the result line
    double extraWaiter = 0;                // steps since the outcome draw (the guard)
    double tings = 0;                      // tings left to fly out through alarm 2; nothing sets it
    int v_offset = -1;
    int palette_swap_sampler = -1;
    int texture_palette = -1;

    void create() override;
    void alarm0() override; // the outcome draw
    void alarm1() override; // stopping the reels
    void alarm2() override; // won tings flying out
    void alarm3() override; // the payout
    void alarm4() override; // the end of the game: the lever is freed
    void step() override;
    void draw() override;

    // Stores the line the reels stop on.
    double aw(double a, double b, double c);
};

class oArcadeLever : public Instance {
  public:
    double used = 0;   // 1 from a counted pull until the machine frees the lever
    double tings = 10; // items of the fee flight (alarm 0, which nothing sets)

    void create() override;
    void alarm0() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

class oArcadePipe : public Instance {
  public:
};

class oArcadeItem : public Instance {
  public:
    double type = 0; // 0 flies to the machine's slot, 1 from it to the hero

    void create() override;
    void step() override;
};

} // namespace kv
