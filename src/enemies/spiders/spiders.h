// The spiders of the caves. The roof spider sits on the floor under a ceiling, jumps up when the
// hero comes in front of it, hangs there spitting homing spikes, drops when punched and climbs
// up again; the walking spider patrols the floor and turns its back on the hero to shoot a spike
// from its rear. They share the part sheet spr_spider_parts, the hurt sprite spr_spider_hurt, the
// fist hit and the death, the hero contact and the drawing.
#pragma once

#include <span>

#include "animation/animation.h"
#include "enemies/walker.h"
#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oFist;

namespace spider {

constexpr int kHurt = spr_spider_hurt;

// The damaging fist hit both spiders take: the family's start of a hit (sound snd_bug_hit while it
// lives), the hurt flag, the facing turned to the hero and the hurt animation restarted. False
// for a spent fist. The caller adds its own reactions, then calls finish_hit.
bool take_hit(Instance& self, double& hp, double& hurt, double& dirx, oFist& fist);
// A spider whose `hp` has run out leaves its knocked-out body.
void finish_hit(Instance& self, double hp, double dirx);

// Hurts the hero while he overlaps `self`.
void hero_contact(Instance& self);

// Draws the animation the state sprite selects on part sheet spr_spider_parts, within 128 px of the
// view.
void draw(Instance& self, std::span<const Look> looks, double xscale);

} // namespace spider

class oSpider : public Instance {
  public:
    double hp = 4;
    double dirx = -1;
    double hurt = 0;   // from a damaging hit until a hurt animation ends
    double jump = 0;   // the jump plays on the floor
    double up = 0;     // rising to the ceiling
    double down = 0;   // dropping back to its placed height
    double roofed = 0; // from reaching the ceiling until landing again

    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

class oSpiderWalk : public Walker<Instance> {
  public:
    double hurt = 0;
    double attack = 0;   // from spotting the hero until the rear shot ends
    double cooldown = 0; // steps until the next attack may start
    double hp = 4;
    double idle = 0;
    double alertRange = 128;
    double attackBoxW = 128, attackBoxH = 32;

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void turn();
};

} // namespace kv
