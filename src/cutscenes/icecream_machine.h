// The clown chef's broken ice-cream machine and its ice creams. Until the chef's dialogue has
// been heard a punch only knocks the fist back; after it, the first punch makes the machine hop.
// It then throws an ice cream every 100 steps while it is near the view (once it is not, it
// stops for good), and the chef thanks the hero in a new dialogue.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oCS_icecreammachine : public Instance {
  public:
    double canhit = 0; // 1 while the next punch starts the machine

    void step() override;   // the landing
    void alarm0() override; // an ice cream
    void alarm1() override; // the thank-you dialogue
    void on_fist(oFist& fist);
};

class oCS_icecream : public Instance {
  public:
    void create() override;
    void step() override; // the hop at each landing
    void outside_room() override;
};

} // namespace kv
