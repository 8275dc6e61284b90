// What every standing or flying form of the villain shares: the drawing by pose, the emitter that
// follows him and is freed once (by destroy or by the room's end), the flame trail and the landing
// burst. His cutscene actors and his curse in the levels derive from VillainActor (a C++ base, not
// a parent kind).
#pragma once

#include "engine/core/instance.h"
#include "engine/core/kind.h"

namespace kv {

// Poses of the villain: the sprite numbers that select how he is drawn.
namespace villain_pose {
constexpr int flames = 638, landing = 649, standing = 650, shooting = 651, leaving = 652;
}

class VillainActor : public Instance {
  public:
    int emi = -1;    // audio emitter, made at creation
    double feet = 1; // the feet parts of his animations are drawn while true

    void destroy() override;
    void room_end() override;
    void outside_room() override;
    void draw() override;
    // Makes the pictures of the pose he shows first with the room, not in its first step.
    void room_start() override;

  protected:
    // The start of every step: the emitter follows, and pose 638 leaves a puff of flame.
    void follow_and_trail();
    void free_emitter();
};

// What every form draws in the poses it turns to in play (Kind::pictures): his sheet and his
// flames.
void villain_pictures();

// Twenty flame puffs flying apart from (x, y).
void villain_burst(double x, double y);

// The kind registration's share of every villain form: its emitter and feet by name.
template <class T> void register_villain(KindBuilder<T>& k) {
    int T::*emi = &T::emi;
    double T::*feet = &T::feet;
    k.var("emi", emi);
    k.var("feet", feet);
}

} // namespace kv
