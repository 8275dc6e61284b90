// The differences between the two ground pirates, as data (ground_pirates.cpp holds both).
#pragma once

#include <array>

#include "engine/core/instance.h"

namespace kv {

class GroundPirate;

struct GroundPirateTraits {
    int sheet;            // part sheet of the figure and of the beaten body
    double fall_top;      // gravity applies while yspeed is at most this
    double hold_frame;    // the duck's looping frame, from which the low mask applies
    double release_frame; // the throw's frame at which the projectile leaves
    int air, landing, idle, throwing, duck, getup, hurt; // the state sprites
    std::array<const char*, 7> anims;           // the animation of each state sprite, in that order
    int (*projectile)();                        // the projectile's kind
    void (*arm_shot)(GroundPirate&, Instance&); // its settings after creation
    bool (*may_throw)(GroundPirate&);           // the kind's own condition for deciding a throw
    bool cools_down;                            // counts `cooldown` down
    bool turns_to_hero;                         // faces the hero every step on the ground
    bool idle_after_throw;                      // the throw's end shows the idle sprite at once
    bool (*others_left)();                      // pirates whose survival keeps the ship waiting

    const char* anim_of(int sprite) const;
};

extern const GroundPirateTraits kRingPirate, kBombPirate;

} // namespace kv
