// The hunter: a gunman standing still, cleaning his gun. When the hero comes within his wide
// sight box he turns, laughs, aims and fires one bullet, then rests until the idle animation has
// run out once. While the gun is live its muzzle hurts the hero and sends the fist back. Three
// plain fist hits kill him.
#pragma once

#include "enemies/enemy.h"

namespace kv {

class oFist;

class oHunter : public oEnemy {
  public:
    double hp = 3;
    double dirx = -1;     // facing; the art faces left
    double attack = 0;    // 1 from spotting the hero until the shot ends
    double hurt = 0;      // 1 while the hurt animation plays
    double cooldown = 0;  // 1 from the end of a shot until the idle animation next ends
    double sndClean = -1; // the playing gun-cleaning sound, -1 for none
    double sndLaugh = -1; // the playing laugh, -1 for none

    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    bool gun_live() const;
    Instance* in_muzzle(int kind) const;
};

} // namespace kv
