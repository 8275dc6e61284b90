#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kGrav = 0.2;
constexpr double kFallLimit = 4;
constexpr double kBurstDepth = -11;
constexpr int kFuseTime = 10;
constexpr int kFuseSound = snd_release;
constexpr int kWaterBurst = spr_fx_drop_burst, kBombBurst = spr_fx_blast;
} // namespace

void oDrop::create() {
    grav = kGrav;
}

// Bursts once: on the hero, else on a solid tile. A drop that meets both in one step bursts
// on the hero only.
void oDrop::step() {
    if (real_le(yspeed, kFallLimit)) yspeed += grav;
    x += static_cast<float>(round(xspeed));
    y += static_cast<float>(round(yspeed));
    const bool on_hero = instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y) &&
                         first<oPlayer>()->inviTimer == 0;
    if (on_hero) hurtplayer();
    if (on_hero || tile_at(*this, x, y, TileCategory::solid)) {
        sound_here(burst_sound(), x, y, false, 1);
        effect(x, y, burst_sprite(), kBurstDepth, 1);
        instance_destroy();
    }
}

void oDrop::outside_room() {
    instance_destroy();
}

int oWaterdrop::burst_sound() const {
    return snd_squirt;
}
int oWaterdrop::burst_sprite() const {
    return kWaterBurst;
}

void oBombDrop::create() {
    oDrop::create();
    alarm[0] = kFuseTime;
}
void oBombDrop::alarm0() {
    sound_here(kFuseSound, x, y, false, 1);
}
int oBombDrop::burst_sound() const {
    return snd_heavy_land;
}
int oBombDrop::burst_sprite() const {
    return kBombBurst;
}

namespace {
template <class T> void drop_vars(KindBuilder<T>& k) {
    // The variables are oDrop's: named as members of T for the builder.
    k.var("xspeed", static_cast<double T::*>(&oDrop::xspeed));
    k.var("yspeed", static_cast<double T::*>(&oDrop::yspeed));
    k.var("grav", static_cast<double T::*>(&oDrop::grav));
}
// Each shows its burst where it bursts.
KindRegistration<oWaterdrop> reg_water("oWaterdrop", [](KindBuilder<oWaterdrop>& k) {
    drop_vars(k);
    k.pictures([] { sprite_art_make(kWaterBurst); });
});
KindRegistration<oBombDrop> reg_bomb("oBombDrop", [](KindBuilder<oBombDrop>& k) {
    drop_vars(k);
    k.pictures([] { sprite_art_make(kBombBurst); });
});
} // namespace

} // namespace kv
