#include "items/item_skin.h"

#include <iterator>

#include "core/globals.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/item_common.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSndPickup = snd_token;
constexpr double kViewMargin = 64;
constexpr double kRingStep = 36, kRingTurn = 360;
constexpr double kStopLeftOf = -96; // an item sent flying left stops beyond the room's edge

// The unlock entry of each frame: hero skins 22 and 19, then the mosquito skins 1, 2, 4 and 3.
// Any other frame unlocks nothing.
double* skin_entry(double frame) {
    struct Skin {
        bool hero;
        int entry;
    };
    static constexpr Skin kSkins[] = {{true, 22}, {true, 19}, {false, 1},
                                      {false, 2}, {false, 4}, {false, 3}};
    for (int f = 0; f < static_cast<int>(std::size(kSkins)); ++f)
        if (frame == f) {
            const Skin& s = kSkins[f];
            return s.hero ? &global.unlock_skin[static_cast<size_t>(s.entry)]
                          : &global.unlock_gnatrix[static_cast<size_t>(s.entry)];
        }
    return nullptr;
}

} // namespace

void oItemSkin::create() {
    image_speed = 0;
    alarm[1] = 3;
}

// The sparkle steps clockwise on the screen through ten places, only while near the view.
void oItemSkin::alarm1() {
    if (in_view(*this, kViewMargin)) {
        ring_sparkle(*this, 0, starLen, starDir);
        starDir = starDir == -kRingTurn ? -kRingStep : starDir - kRingStep;
    }
    alarm[1] = static_cast<int>(alarmSpeed);
}

void oItemSkin::step() {
    if (hero_touches(*this)) {
        if (!flag(got))
            if (double* entry = skin_entry(image_index)) *entry = 1;
        audio_play_sound(kSndPickup, 10, false);
        effect(x, y, spr_fx_burst, -5, 1);
        instance_destroy();
    }
    if (x < kStopLeftOf) hspeed = 0;
}

// After the creation code has chosen the frame.
void oItemSkin::room_start() {
    if (double* entry = skin_entry(image_index); entry && *entry == 1) {
        image_alpha = 0.5;
        got = 1;
    }
}

static KindRegistration<oItemSkin> reg("oItemSkin", [](KindBuilder<oItemSkin>& k) {
    k.var("got", &oItemSkin::got)
        .var("alarmSpeed", &oItemSkin::alarmSpeed)
        .var("starLen", &oItemSkin::starLen)
        .var("starDir", &oItemSkin::starDir);
});

} // namespace kv
