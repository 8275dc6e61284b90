// The figures falling through the play: the pirate dropped onto the deck, the pirate mama
// falling back aboard and the pirate mama knocked off.
#include "animation/animation.h"
#include "bosses/pirates/pirate_rules.h"
#include "bosses/pirates/pirate_ship.h"
#include "bosses/pirates/pirates.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

using namespace pirates;

namespace {
constexpr double kDeckPirate = 64, kDeckMama = 128; // landing heights below the ship's y
constexpr int kSndPirate = snd_ship_pirate_jump;
constexpr double kDropLoop = 9;
constexpr int kMamaAlarm = 100;

KindRegistration<oPirate1_fall> reg("oPirate1_fall", [](KindBuilder<oPirate1_fall>& k) {
    k.var("partSet", &oPirate1_fall::partSet, SpriteSort::part_sheet);
});
} // namespace

// The maker sets the sprite, and any other speeds, after this has run, so those values win. Alarm
// 0 waits ten steps, by which time the sprite that picks its sound is in place.
void oPirate1_fall::create() {
    image_xscale = -1;
    gravity = 0.2F;
    hspeed = -0.2F;
    alarm[0] = 10;
    partSet = mama_sheet();
}

void oPirate1_fall::alarm0() {
    sound(sprite_index == spr_pirate1_fall ? kSndPirate : kSndOuch);
}

void oPirate1_fall::step() {
    const oPirateship* ship = first<oPirateship>();
    if (!ship) return;
    // Landing is a test of height against the first ship, not a collision: with the ship at y 100,
    // the pirate lands once past 164 and the mama once past 228.
    if (real_gt(y, ship->y + kDeckPirate) && sprite_index == spr_pirate1_fall) {
        for (oPirateship* s : with<oPirateship>())
            s->spin = 1;
        instance_destroy();
    } else if (real_gt(y, ship->y + kDeckMama) && sprite_index == kMamaDrop) {
        for (oPirateship* s : with<oPirateship>()) {
            // From here the ship's own sprite stands for her on deck. Its create() left
            // image_speed at 0, so without the 1 set here her animation would never reach the
            // throw's frame. Alarm 4 brings the first throw after 100 steps and then re-arms
            // itself.
            s->mama = 1;
            sprite_set_framed(*s, kMamaLanding, 0);
            s->image_speed = 1;
            s->alarm[4] = kMamaAlarm;
        }
        instance_destroy();
    }
}

void oPirate1_fall::outside_room() {
    // Leaving by the top must not remove a figure: the knocked-off one rises before it falls.
    if (y > room_height()) instance_destroy();
}

void oPirate1_fall::animation_end() {
    // The jump holds its last frame, while the drop repeats from frame 9 on.
    if (sprite_index == kMamaJump1) {
        image_speed = 0;
        image_index = static_cast<float>(image_number() - 1);
    } else if (sprite_index == kMamaDrop) {
        image_index = static_cast<float>(kDropLoop);
    }
}

void oPirate1_fall::draw() {
    switch (sprite_index) {
    case spr_pirate1_fall:
        anim_draw_self("anim_pirate1_fall", *this, kSheetPirate1, image_xscale);
        break;
    case kMamaJump1:
        anim_draw_self("anim_piratemama_jump1", *this, static_cast<int>(partSet), image_xscale);
        break;
    case kMamaDrop:
        anim_draw_self("anim_piratemama_drop", *this, static_cast<int>(partSet), image_xscale);
        break;
    default:
        break;
    }
}

} // namespace kv
