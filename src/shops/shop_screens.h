// The screens of the hub rooms: the item and skin shop (picture_shop.cpp), the magician board
// (picture_magician.cpp), the locator shop (picture_quilbo.cpp) and the fairy's garden
// controller (fennorashop.cpp). The three browsing screens wake when the keeper's greeting ends
// (the dialogue's follow-up sets their alarm 0); the garden through the follow-up of its own
// dialogue, and the fairy's magic grants the upgrade through the controller's alarm 1.
#pragma once

#include <array>
#include <string>

#include "engine/core/instance.h"
#include "shops/strip_menu.h"

namespace kv {

constexpr int kShopWares = 34, kBoardEntries = 24, kLocators = 2;

class oPictureShop : public Instance, public StripMenu {
  public:
    using StripMenu::active; // the menu flag, not the runtime's active()
    std::array<std::string, kShopWares> name{}, type{};
    std::array<double, kShopWares> cost{}, icon{};

    void create() override;
    // Makes the wares' pictures with the room, not in its first step.
    void room_start() override;
    void alarm0() override;
    void step() override;
    void draw() override;

  private:
    void buy();
    // The picture of ware n: its icon once it is on sale or sold out, else the locked one.
    int ware_picture(size_t n) const;
};

class oPictureMagician : public Instance, public StripMenu {
  public:
    using StripMenu::active; // the menu flag, not the runtime's active()
    double coinsum = 0;      // the tokens held
    std::array<std::string, kBoardEntries> name{};
    std::array<double, kBoardEntries> type{}, cost{}, icon{}, level{};

    void create() override;
    // Also makes the entries' pictures with the room, not in its first step.
    void room_start() override;
    void alarm0() override;
    void step() override;
    void draw() override;

  private:
    // The picture of entry n: its icon once it is open, else the locked one.
    int entry_picture(size_t n) const;
};

class oPictureQuilbo : public Instance, public StripMenu {
  public:
    using StripMenu::active; // the menu flag, not the runtime's active()
    std::array<std::string, kLocators> name{}, type{};
    std::array<double, kLocators> cost{}, icon{};

    void create() override;
    // Makes the locators' pictures with the room, not in its first step.
    void room_start() override;
    void alarm0() override;
    void step() override;
    void draw() override;
};

class oFennorashop : public Instance {
  public:
    double cagesum = 0;  // open cages over the regular levels
    double i = 0, j = 0; // the count's loop counters
    double increase = 0; // 1 when this visit gives an upgrade

    void create() override;
    void alarm0() override; // the dialogue has ended
    void alarm1() override; // the fairy's spell has ended: the upgrade
    void alarm2() override; // back to the map
};

} // namespace kv
