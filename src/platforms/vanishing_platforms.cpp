// oCloudDisappear and oCymbalPlat2: standing platforms that vanish 30 steps after the hero
// first stands on them and come back at their place later. To vanish, the body moves out of
// reach to (-100, -100); the picture stays at the start.
#include "platforms/vanishing_platforms.h"
#include "core/scripts.h"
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
constexpr int kCloudIdle = spr_cloud_standing, kCloudSound = snd_grow;
constexpr int kVanishAfter = 30;
constexpr int kCloudBackAfter = 80;
constexpr int kCymbalBackAfter = 75;
constexpr double kSpin = 30, kSpinSlows = 0.55;
constexpr float kAway = -100;
const std::vector<double> kCloudBob = {0, 1, 2, 2, 3, 3, 3, 2, 2, 1, 0, -1, -1, -2, -2, -2, -1, -1};
const std::vector<double> kCymbalBob = {0, 0, 1, 1, 0, 0, -1, -1};

// The hero on the top edge (8 pixels beyond either side, 2 above), on the ground, not more
// than 1 below the platform's y. The first touch starts the countdown to vanishing; every
// touch hands the hero the bob.
template <class T> void stood_on(T& self, double phase) {
    if (!instance_exists<oPlayer>() || flag(self.spinning)) return;
    if (!hero_stands_on(self, self.bbox_left() - 8, self.bbox_top() - 2, self.bbox_right() + 8,
                        self.bbox_top(), self.y + 1, false))
        return;
    if (!flag(self.stepped)) {
        self.stepped = 1;
        self.alarm[0] = kVanishAfter;
    }
    for (oPlayer* p : with<oPlayer>())
        p->platydiff = table_at(self.ydiff, phase);
}
} // namespace

static KindRegistration<oCloudDisappear, oBlockHalf>
    reg_cloud("oCloudDisappear", [](KindBuilder<oCloudDisappear>& k) {
        k.var("movespeed", &oCloudDisappear::movespeed);
        k.var("stepped", &oCloudDisappear::stepped);
        k.var("spinning", &oCloudDisappear::spinning);
        k.var("frame", &oCloudDisappear::frame);
        k.var("ydiff", &oCloudDisappear::ydiff);
    });
static KindRegistration<oCymbalPlat2, oBlockHalf>
    reg_cymbal("oCymbalPlat2", [](KindBuilder<oCymbalPlat2>& k) {
        k.pictures([] { sprite_art_make(spr_cymbal_vanish); }); // it spins away in it
        k.var("movespeed", &oCymbalPlat2::movespeed);
        k.var("stepped", &oCymbalPlat2::stepped);
        k.var("spinning", &oCymbalPlat2::spinning);
        k.var("spin", &oCymbalPlat2::spin);
        k.var("ydiff", &oCymbalPlat2::ydiff);
    });

void oCloudDisappear::create() {
    frame = irandom(17);
    image_index = static_cast<float>(irandom(image_number()));
    ydiff = kCloudBob;
}

void oCloudDisappear::alarm0() {
    spinning = 1;
    alarm[1] = kCloudBackAfter;
    sprite_set_framed(*this, spr_fx_cloud_vanish, 0);
    audio_play_sound(kCloudSound, 1, false);
    x = kAway;
    y = kAway;
}

// The vanishing animation runs back from where it stands.
void oCloudDisappear::alarm1() {
    image_speed = -1;
}

void oCloudDisappear::begin_step() {
    increase_frame(*this, static_cast<double>(ydiff.size()));
}

void oCloudDisappear::step() {
    if (sprite_index == spr_fx_cloud_vanish && image_index == 0 && image_speed == -1) {
        sprite_set_framed(*this, kCloudIdle, 0);
        spinning = 0;
        stepped = 0;
        image_speed = 1;
        x = xstart;
        y = ystart;
    }
    stood_on(*this, frame);
}

void oCloudDisappear::animation_end() {
    if (sprite_index == spr_fx_cloud_vanish && image_speed == 1) {
        image_speed = 0;
        image_index = static_cast<float>(image_number() - 1);
    }
}

void oCloudDisappear::draw() {
    if (sprite_index == kCloudIdle)
        draw_sprite(kCloudIdle, 0, xstart, static_cast<float>(ystart + table_at(ydiff, frame)));
    else
        draw_sprite(sprite_index, static_cast<int>(image_index), xstart, ystart);
}

void oCymbalPlat2::create() {
    spin = kSpin;
    image_index = static_cast<float>(irandom(image_number()));
    ydiff = kCymbalBob;
}

void oCymbalPlat2::alarm0() {
    spinning = 1;
    alarm[1] = kCymbalBackAfter;
    sprite_index = spr_cymbal_vanish;
    audio_play_sound(snd_vanishing_platforms_cymbal, 1, false);
    x = kAway;
    y = kAway;
}

void oCymbalPlat2::alarm1() {
    spinning = 0;
    stepped = 0;
    sprite_index = spr_cymbal_plat2_idle;
    image_index = 0;
    image_angle = 0;
    spin = kSpin;
    x = xstart;
    y = ystart;
}

void oCymbalPlat2::step() {
    stood_on(*this, image_index);
    if (flag(spinning)) {
        image_angle -= static_cast<float>(spin);
        spin -= kSpinSlows;
    }
}

void oCymbalPlat2::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), xstart, ystart, 1, 1, image_angle,
                    c_white, 1);
}

} // namespace kv
