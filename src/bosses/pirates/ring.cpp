// The ring pirate's boomerang.
#include "bosses/pirates/pirates.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kPull = 0.1; // the speed it loses each step in its throw's direction
constexpr int kBackSteps = 120;

KindRegistration<oPirate1_ring> reg("oPirate1_ring", [](KindBuilder<oPirate1_ring>& k) {
    k.var("dir", &oPirate1_ring::dir);
    k.var("candie", &oPirate1_ring::candie);
});
} // namespace

void oPirate1_ring::create() {
    alarm[0] = kBackSteps;
}

void oPirate1_ring::step() {
    hspeed -= static_cast<float>(dir * kPull);
    const oPlayer* hero = first<oPlayer>();
    if (hero && place_meeting<oPlayer>(x, y) && real_eq(hero->inviTimer, 0)) hurtplayer();
}

// Back at its thrower's side: gone while a ring pirate is left; once none is, it flies on out.
void oPirate1_ring::alarm0() {
    if (instance_exists<oPirate1>())
        instance_destroy();
    else
        candie = 1;
}

void oPirate1_ring::outside_room() {
    if (flag(candie)) instance_destroy();
}

} // namespace kv
