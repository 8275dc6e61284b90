// The hanging prickly fruits: one that hangs still, and one on a vine that swings for ever once
// the camera has come near it, with a swish each time it passes the bottom.
#include "hazards/prickly_fruit.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/rules.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kVine = 64;   // from the anchor to the fruit
constexpr double kPull = 0.05; // degrees per step per step toward the vertical
constexpr double kWakeMargin = 128;
constexpr double kSwishBand = 1; // degrees either side of the bottom
constexpr int kSwish = snd_creak;
constexpr int kVineSprite = spr_vine_stem, kLeafSprite = spr_leaf;
} // namespace

void oPricklyfruit::create() {
    image_speed = 0;
    image_index = 1;
}

void oPricklyfruit::step() {
    hurt_on_contact(*this);
}

void oPricklyfruit::on_fist(oFist& f) {
    f.strike_once();
}

void oPricklySwing::create() {
    image_speed = 0;
    image_index = 1;
}

void oPricklySwing::step() {
    x = static_cast<float>(xstart + kVine * dsin(t));
    y = static_cast<float>(ystart + kVine * dcos(t));
    if (flag(active)) {
        if (real_gt(t, 0))
            tp -= kPull;
        else if (real_lt(t, 0))
            tp += kPull;
        t += tp;
    } else if (in_view(*this, kWakeMargin)) {
        active = 1;
    }
    if (t >= -kSwishBand && t <= kSwishBand && !audio_is_playing(static_cast<int>(sndVine)))
        sndVine = sound_here(kSwish, x, y, false, 1);
    hurt_on_contact(*this);
}

void oPricklySwing::draw() {
    const double d = point_direction(x, y, xstart, ystart);
    auto along = [&](int sub, double len) {
        draw_sprite(kVineSprite, sub, static_cast<float>(x + lengthdir_x(len, d)),
                    static_cast<float>(y + lengthdir_y(len, d)));
    };
    along(0, 16);
    along(1, 32);
    along(2, 48);
    draw_sprite(kVineSprite, 2, xstart, ystart);
    draw_sprite_ext(kLeafSprite, 0, static_cast<float>(x + 8 + lengthdir_x(50, d)),
                    static_cast<float>(y - 8 + lengthdir_y(50, d)), 1, 1, 0, c_white, 1);
    draw_sprite_ext(kLeafSprite, 0, static_cast<float>(x - 8 + lengthdir_x(60, d)),
                    static_cast<float>(y - 8 + lengthdir_y(60, d)), -1, 1, 0, c_white, 1);
    draw_self();
}

// Its vine and leaves, drawn with its own sprite, are made with the room.
void oPricklySwing::room_start() {
    sprite_art_make(kVineSprite);
    sprite_art_make(kLeafSprite);
}

void oPricklySwing::on_fist(oFist& f) {
    f.strike_once();
}

static KindRegistration<oPricklyfruit> reg_fruit("oPricklyfruit",
                                                 [](KindBuilder<oPricklyfruit>& k) {
                                                     k.collision<oFist>(&oPricklyfruit::on_fist);
                                                 });
static KindRegistration<oPricklySwing> reg_swing("oPricklySwing",
                                                 [](KindBuilder<oPricklySwing>& k) {
                                                     k.var("t", &oPricklySwing::t);
                                                     k.var("tp", &oPricklySwing::tp);
                                                     k.var("active", &oPricklySwing::active);
                                                     k.var("sndVine", &oPricklySwing::sndVine);
                                                     k.collision<oFist>(&oPricklySwing::on_fist);
                                                 });

} // namespace kv
