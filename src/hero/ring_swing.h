// A ring as the hero hanging on it sees it: the swing it reads, and which ring it is. The ring
// kinds (level/rings/) derive from RingSwing, so the hero finds the ring by its id alone.
#pragma once

namespace kv {

struct RingSwing {
    // The pink ring, the sick pink ring (which sets the hero's pose itself when it catches) and
    // the full ring (whose jump off always flies along the swing).
    enum class Kind { pink, sick, full };

    double t = 0;         // the hero's angle around the ring in degrees, 0 straight below
    double tp = 0;        // angular speed, degrees per step
    double launchdir = 0; // direction of the hero's motion in the last held step
    Kind ring_kind = Kind::pink;
};

// The swing of the ring instance `id` (any ring kind), or nullptr when `id` names no existing
// ring.
RingSwing* ring_swing(int id);

} // namespace kv
