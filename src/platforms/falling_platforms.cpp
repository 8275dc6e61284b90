// oFallLily and the bongos: they drop away under the hero 20 steps after its first touch,
// gaining speed up to 4 pixels a step; 110 steps after the touch a fresh one stands at the
// start, and the old one goes once it has then left the room.
#include "platforms/falling_platforms.h"
#include "animation/animation.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kReplaceAfter = 110;
constexpr int kDropAfter = 20;
constexpr double kTopSpeed = 4;
constexpr double kSpeedGain = 0.25;
constexpr int kLilySound = snd_release;
constexpr int kPuff = spr_fx_burst;
// The lily's surface offsets per whole bob frame, as (offset, count) runs.
std::vector<double> lily_bob() {
    const std::pair<double, int> runs[] = {{0, 5}, {-1, 3}, {-2, 2}, {-1, 2},
                                           {0, 2}, {1, 3},  {0, 3}};
    std::vector<double> t;
    for (auto [v, n] : runs)
        t.insert(t.end(), static_cast<size_t>(n), v);
    return t;
}
const std::vector<double> kLilyBob = lily_bob();

// The move, then the rider: the first touch arms the timers, every touch holds the hero at
// the platform's y. True when the hero stands on it.
template <class T> bool fall_step(T& self) {
    self.y += static_cast<float>(self.diry * self.movespeed);
    if (!instance_exists<oPlayer>()) return false;
    if (!hero_stands_on(self, self.bbox_left() - 8, self.bbox_top() - 4 - self.movespeed,
                        self.bbox_right() + 8, self.bbox_top(), self.y + self.movespeed + 1, false))
        return false;
    if (!flag(self.falling)) {
        self.falling = 1;
        self.alarm[0] = kReplaceAfter;
        self.alarm[1] = kDropAfter;
    }
    for (oPlayer* p : with<oPlayer>())
        p->y = self.y;
    return true;
}

template <class T> void speed_up(T& self) {
    if (flag(self.falling) && real_lt(self.movespeed, kTopSpeed)) {
        self.movespeed += kSpeedGain;
        self.alarm[1] = 1;
    }
}

// A fresh platform of the same kind at the start, with its create values only.
template <class T> void replace_fallen(T& self) {
    instance_create_layer<T>(self.xstart, self.ystart, "Instances");
    effect(self.xstart, self.ystart, kPuff, -10, 1);
    self.candie = 1;
}

template <class T> void register_fall(KindBuilder<T>& k) {
    k.template var<double>("falling", &T::falling);
    k.template var<double>("candie", &T::candie);
}
} // namespace

static KindRegistration<oFallLily, oBlockHalf> reg_lily("oFallLily", [](KindBuilder<oFallLily>& k) {
    k.var("movespeed", &oFallLily::movespeed);
    k.var("diry", &oFallLily::diry);
    register_fall(k);
    k.var("frame", &oFallLily::frame);
    k.var("ydiff", &oFallLily::ydiff);
    // Its sheet's eleven small parts are made with the room, however it comes in (a spawner's lily
    // among them), not in its first step: it starts on a random frame of its bob.
    k.pictures([] { sprite_art_make(spr_waterlily1_parts); });
});
static KindRegistration<oBongo_left, oMovingParent> reg_left("oBongo_left",
                                                             register_fall<oBongo_left>);
static KindRegistration<oBongo_middle, oMovingParent> reg_middle("oBongo_middle",
                                                                 register_fall<oBongo_middle>);
static KindRegistration<oBongo_right, oMovingParent> reg_right("oBongo_right",
                                                               register_fall<oBongo_right>);

void oFallLily::create() {
    frame = irandom(19);
    ydiff = kLilyBob;
}

void oFallLily::begin_step() {
    increase_frame(*this, static_cast<double>(ydiff.size()));
}

void oFallLily::step() {
    const bool first_touch = !flag(falling);
    if (!fall_step(*this)) return;
    if (first_touch) alarm[2] = kDropAfter;
    for (oPlayer* p : with<oPlayer>())
        p->platydiff = table_at(ydiff, frame);
}

void oFallLily::alarm0() {
    replace_fallen(*this);
}
void oFallLily::alarm1() {
    speed_up(*this);
}
void oFallLily::alarm2() {
    audio_play_sound(kLilySound, 1, false);
}

void oFallLily::outside_room() {
    if (flag(candie)) instance_destroy();
}

void oFallLily::draw() {
    anim_draw_self("anim_waterlily2", *this, spr_waterlily1_parts, image_xscale);
}

void Bongo::bongo_create(int still) {
    oMovingParent::create();
    movespeed = 0;
    diry = 1;
    falling = 0;
    candie = 0;
    image_speed = 0;
    image_index = static_cast<float>(still);
}

void oBongo_left::create() {
    bongo_create(0);
}
void oBongo_middle::create() {
    bongo_create(0);
}
void oBongo_right::create() {
    bongo_create(1);
}
void oBongo_left::alarm0() {
    replace_fallen(*this);
}
void oBongo_middle::alarm0() {
    replace_fallen(*this);
}
void oBongo_right::alarm0() {
    replace_fallen(*this);
}

void Bongo::alarm1() {
    speed_up(*this);
}
void Bongo::step() {
    fall_step(*this);
}

void Bongo::outside_room() {
    if (flag(candie)) instance_destroy();
}

} // namespace kv
