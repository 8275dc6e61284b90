// The fairy that shrinks and restores the hero, and the piano keys that go down and play their
// note under the hero or beside a hanging hero.
#pragma once

#include "engine/core/instance.h"
#include "ids/sounds.h"

namespace kv {

class oPlayer;

class oFairy : public Instance {
  public:
    double cooldown = 0; // steps left before it reacts again

    void step() override;
    void collide_player(oPlayer& hero);
};

class oKey : public Instance {
  public:
    double snd = snd_confirm; // the note played on a press

    void create() override;
    void step() override;
    void collide_player(oPlayer& hero);

  private:
    void press();
};

// A second key, drawn in front of the keys; no behaviour of its own.
class oKey2 : public Instance {
  public:
};

} // namespace kv
