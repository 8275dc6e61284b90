// The trailwardens: stone creatures of the jungle. The big one patrols, idles, flees from the
// planting hero and carries a caught plum as a platform on its head; the huge one stands and
// throws bouncing prickly balls; the small one watches the hero, ducks under the fist and
// strikes; the flower one only walks. They share the start of the fist hit, the hero contact
// and the drawing of their animations on part sheet spr_twbig_parts.
//
// Their masks, and the cruel moth's, are at most 31 px wide about the origin, so that the box
// never reaches into the wall column before the wall probe (one column beside the foot cell)
// sees it.
#pragma once

#include <vector>

#include "core/hurt_zone.h"
#include "enemies/walker.h"
#include "terrain/tiles.h"

namespace kv {

class oFist;

namespace trailwarden {

// The start of a fist hit with the family's hit sound (enemy_take_hit).
bool take_hit(double& hp, oFist& fist);

// Hurts the hero while he overlaps `self`, in every state.
void hero_contact(Instance& self);

// The endings the walking trailwardens share: the idle animation's end closes the idle pause, the
// hurt animation's end closes a hit; both wait `wait` steps for the next pause. True when the
// animation that ended was one of the two.
template <class T> bool rest_ended(T& self, int idle_sprite, int hurt_sprite, int wait) {
    if (self.sprite_index == idle_sprite) {
        self.idle = 0;
        self.alarm[0] = wait;
        return true;
    }
    if (self.sprite_index != hurt_sprite) return false;
    if (flag(self.hurt)) {
        self.hurt = 0;
        self.alarm[0] = wait;
    }
    return true;
}

// Draws `anim` (none: nothing) on part sheet spr_twbig_parts at (x, y + dy) with horizontal scale
// `xscale`, only within 128 px of the view.
void draw(Instance& self, const char* anim, double dy, double xscale);

} // namespace trailwarden

class oTrailwardenBig : public Walker<oEnemy> {
  public:
    double hurt = 0;   // a hit or a catch is being played out
    double idle = 0;   // the idle pause runs
    double scared = 0; // frightened for good: it runs, at movespeed 2
    double plum = 0;   // carries a plum on its head
    double hp = 2;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void turn();
    void catch_plum();
};

class oTrailwardenHuge : public oEnemy {
  public:
    double hp = 4;
    double dirx = -1;
    double attack = 0; // from the start of an attack until it ends or a hit stops it
    double hurt = 0;
    double cooldown = 0; // from the end of an attack until the idle animation next ends

    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

class oTrailwardenSmall : public Walker<oEnemy> {
  public:
    double hurt = 0, idle = 0, attack = 0;
    double dodge = 0;    // ducking
    double dodgeOut = 0; // getting up from the duck
    double alert = 0;    // the hero is seen
    double alertRange = 128;
    double attackBoxH = 32, attackBoxW = 64;
    std::vector<double> attackX; // the strike's reach ahead of x for each attack frame
    double hp = 2;

    void create() override;
    void alarm0() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
    HurtCircle strike_zone() const;

  private:
    bool free() const;
    void turn();
};

class oTrailwardenFlower : public Walker<oEnemy> {
  public:
    double hurt = 0, idle = 0;
    double hp = 2;

    void create() override;
    void alarm0() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
