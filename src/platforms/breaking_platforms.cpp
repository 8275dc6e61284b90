// oStonePlatBreak and oNougatPlatBreak: standing platforms that bob in place, break 10 steps
// after the hero first stands on them, give way 10 steps later and come back after a pause.
// The picture always stays at the start; only the body leaves.
#include "platforms/breaking_platforms.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/moving_parent.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kBreakAfter = 10;
constexpr int kGiveWayAfter = 10;
constexpr int kBackAfter = 90;
constexpr float kAway = -100;
constexpr int kPuff = spr_fx_burst;
// One offset in pixels for each value of `frame`, 0 to 8; `create` draws the starting frame from
// the same range, so the two must change together.
const std::vector<double> kBob = {0, 0, 0, 0, 1, 1, 0, -1, -1};
} // namespace

template <class T> static void breaking_vars(KindBuilder<T>& k) {
    k.template var<double>("movespeed", &T::movespeed);
    k.template var<double>("stepped", &T::stepped);
    k.template var<double>("spinning", &T::spinning);
    k.template var<double>("permanent", &T::permanent);
    k.template var<double>("frame", &T::frame);
    k.template var<std::vector<double>>("ydiff", &T::ydiff);
}
// What each shows as it breaks.
static void stone_pictures() {
    sprite_art_make(spr_stone_plat_broken);
}
static void nougat_pictures() {
    sprite_art_make(spr_nougat_plat_broken);
}
static KindRegistration<oStonePlatBreak, oBlockHalf> reg_stone("oStonePlatBreak",
                                                               [](KindBuilder<oStonePlatBreak>& k) {
                                                                   breaking_vars(k);
                                                                   k.pictures(stone_pictures);
                                                               });
static KindRegistration<oNougatPlatBreak, oBlockHalf>
    reg_nougat("oNougatPlatBreak", [](KindBuilder<oNougatPlatBreak>& k) {
        breaking_vars(k);
        k.pictures(nougat_pictures);
    });

void BreakingPlatform::create() {
    image_index = static_cast<float>(irandom(image_number()));
    // A random place in the bob keeps neighbouring platforms from moving in unison.
    frame = irandom_range(0, 8);
    ydiff = kBob;
}

void oStonePlatBreak::create() {
    // These three fields are all that sets the two kinds apart; the alarms and `draw` in the base
    // class work from them.
    rest_ = spr_stone_plat_break;
    broken_ = spr_stone_plat_broken;
    sound_ = snd_stone_hit;
    BreakingPlatform::create();
}

void oNougatPlatBreak::create() {
    rest_ = spr_nougat_plat_break;
    broken_ = spr_nougat_plat_broken;
    sound_ = snd_morvil;
    BreakingPlatform::create();
}

void BreakingPlatform::alarm0() {
    spinning = 1;
    // The alarms do not run in the order of their numbers: 0 breaks the platform, 2 takes the body
    // away, and 1 brings it back.
    alarm[2] = kGiveWayAfter;
    sprite_set_framed(*this, broken_, 0);
    audio_play_sound(sound_, 1, false);
}

void BreakingPlatform::alarm1() {
    // A permanent platform breaks like the others but is destroyed at the moment it would have
    // come back.
    if (flag(permanent)) {
        instance_destroy();
        return;
    }
    image_speed = 1;
    sprite_set_framed(*this, rest_, 0);
    // Clearing both flags makes the platform ready to be stepped on and broken again.
    spinning = 0;
    stepped = 0;
    x = xstart;
    y = ystart;
    effect(x, y, kPuff, -6, 1);
}

void BreakingPlatform::alarm2() {
    alarm[1] = kBackAfter;
    // Only the body moves off; `draw` uses `xstart` and `ystart`, so the broken picture stays
    // where it was.
    x = kAway;
    y = kAway;
}

void BreakingPlatform::begin_step() {
    increase_frame(*this, static_cast<double>(ydiff.size()));
}

void BreakingPlatform::step() {
    // Once the platform is breaking it no longer looks for the hero, so it stops passing him its
    // bob.
    if (!instance_exists<oPlayer>() || flag(spinning)) return;
    if (!hero_stands_on(*this, bbox_left() - 8, bbox_top() - 2, bbox_right() + 8, bbox_top(), y + 1,
                        false))
        return;
    // The alarm is set on the first contact only. Set in each step, it would go back to 10 for as
    // long as the hero stood there and the platform would not break; as it is, it breaks even if
    // he jumps off at once.
    if (!flag(stepped)) {
        stepped = 1;
        alarm[0] = kBreakAfter;
    }
    for (oPlayer* p : with<oPlayer>())
        p->platydiff = table_at(ydiff, frame);
}

void BreakingPlatform::animation_end() {
    if (sprite_index == broken_) {
        // Holds the last broken picture instead of looping; `alarm1` sets the speed back to 1.
        image_speed = 0;
        image_index = static_cast<float>(image_number() - 1);
    }
}

void BreakingPlatform::draw() {
    if (sprite_index == rest_)
        draw_sprite(sprite_index, 0, xstart, static_cast<float>(ystart + table_at(ydiff, frame)));
    else
        draw_sprite(sprite_index, static_cast<int>(image_index), xstart, ystart);
}

} // namespace kv
