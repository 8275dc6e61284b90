// What the theatre kinds share: the difficulty, the frame test, the sounds and the fist bounce.
#pragma once

#include "bosses/boss_sheet.h"
#include "core/globals.h"
#include "engine/core/instance.h"
#include "engine/core/value.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

class oFist;

namespace theatre {

// Part sheets of Orbwidow's figure.
constexpr int kSheet = spr_orbwidow_parts, kHardSheet = spr_orbwidow_parts2;

// Sounds and effects the kinds share.
constexpr int kSndHit = snd_hit, kSndFistOff = snd_fist_bounce, kSndLand = snd_small_land,
              kSndOuch = snd_vimbomama_ouch;
constexpr int kBurst = spr_fx_blast, kShow = spr_fx_burst;
constexpr double kEffectDepth = -11;

inline int sheet() {
    return boss_sheet(kSheet, kHardSheet);
}
inline bool at_frame(const Instance& self, double frame) {
    return real_eq(self.image_index, frame);
}

void sound(int snd);
// The fist meeting something it cannot hurt: unless the throw has hit already, the puff, sound
// snd_fist_bounce and the fist sent back.
void fist_bounces_off(oFist& fist);

} // namespace theatre
} // namespace kv
