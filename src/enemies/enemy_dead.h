// The knocked-out body of a beaten enemy (also a flying piece of a broken gift box or cage):
// it moves with the speed its creator gives it and leaves once out of view 0. Its sprite_index
// says whose hurt animation it plays, drawn from the part sheet `partset`; a sprite with no
// animation is drawn as itself.
#pragma once

#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oEnemyDead : public Instance {
  public:
    double partset = spr_player_skin0; // part-sheet sprite of the hurt animation
    double dirx = -1;                  // facing: horizontal scale of the animation

    void create() override;
    void outside_view() override;
    void draw() override;
    // Makes the pictures of the body's first pose with the room, not in its first step.
    void room_start() override;
};

// The hurt animation a body with this sprite plays, or nullptr for a plain sprite.
const char* enemy_body_animation(int sprite);

// Replaces the caller by a knocked-out body playing its hurt animation, and plays the death
// sound. The caller is destroyed.
void enemy_die(Instance& self, int hurt_sprite, double partset, double facing, int sound);

} // namespace kv
