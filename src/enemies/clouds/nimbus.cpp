#include "enemies/clouds/nimbus.h"

#include "core/scripts.h"
#include "enemies/shots.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kBand = 30; // it clings once it lies this near beyond the view's right edge
constexpr int kStay = 300, kShotWait = 60, kRecoilPause = 5, kGoneAfterTime = 100,
              kGoneAfterBeaten = 120;
constexpr double kHover = 32; // it bobs about this height above its placed position
constexpr double kPull = 0.1, kTopSpeed = 2;
constexpr double kRecoil = 16;
constexpr double kShotAhead = 26, kShotBelow = 10, kShotDepth = -18;
constexpr int kShotSound = snd_shots;
constexpr int kWhite = 16777215;
} // namespace

void oNimbus::create() {
    xx = kBand;
    image_speed = 0;
    image_index = 0;
}

void oNimbus::step() {
    const double edge = camera_get_view_x(view_camera0) + camera_get_view_width(view_camera0);
    if (x < edge + kBand && x > edge && !flag(active)) {
        active = 1;
        alarm[0] = kStay;
        alarm[1] = kShotWait;
    }
    if (flag(active)) {
        x = static_cast<float>(edge + xx);
        if (xx > 0) xx -= 1;
        if (flag(done))
            yspeed -= kPull;
        else
            yspeed = clamp(yspeed + kPull * sign((ystart - kHover) - y), -kTopSpeed, kTopSpeed);
    }
    y += static_cast<float>(yspeed);
}

void oNimbus::alarm0() {
    done = 1;
    alarm[2] = kGoneAfterTime;
}

// With no hero the shot is skipped and the timer stays unarmed until a hit's recoil settles.
void oNimbus::alarm1() {
    if (flag(done) || !instance_exists<oPlayer>()) return;
    auto* shot = instance_create_layer<oSparkleshot>(
        static_cast<float>(x + kShotAhead * dirx), static_cast<float>(y + kShotBelow), "Instances");
    shot->dirx = -1; // always to the left, whatever the facing
    shot->depth = kShotDepth;
    audio_play_sound(kShotSound, 1, false);
    shoot = 1;
    offset = -(dirx * kRecoil);
    alarm[3] = kRecoilPause;
}

void oNimbus::alarm2() {
    instance_destroy();
}

// The drawing slides back a pixel a step; once settled the next shot is armed.
void oNimbus::alarm3() {
    if (offset > 0) {
        offset -= 1;
        alarm[3] = 1;
    } else if (offset < 0) {
        offset += 1;
        alarm[3] = 1;
    } else {
        shoot = 0;
        alarm[1] = kShotWait;
    }
}

// Every hit restarts the recoil, so it postpones the next shot; a beaten nimbus lets the fist
// pass.
void oNimbus::on_fist(oFist& fist) {
    if (flag(fist.used) || hp <= 0) return;
    fist.strike();
    hp -= fist_damage(fist);
    audio_play_sound(snd_hit, 10, false);
    offset = -(dirx * kRecoil);
    alarm[3] = 1;
    if (hp <= 0) {
        alarm[1] = -1;
        done = 1;
        alarm[2] = kGoneAfterBeaten;
    }
}

void oNimbus::draw() {
    const auto dx = static_cast<float>(x + offset);
    const auto sx = static_cast<float>(dirx);
    draw_sprite_ext(sprite_index, 0, dx, y, sx, 1, 0, kWhite, 1);
    if (flag(shoot)) draw_sprite_ext(sprite_index, 1, dx, y, sx, 1, 0, kWhite, 1);
}

static KindRegistration<oNimbus> reg("oNimbus", [](KindBuilder<oNimbus>& k) {
    k.var("active", &oNimbus::active);
    k.var("done", &oNimbus::done);
    k.var("dirx", &oNimbus::dirx);
    k.var("yspeed", &oNimbus::yspeed);
    k.var("xx", &oNimbus::xx);
    k.var("hp", &oNimbus::hp);
    k.var("offset", &oNimbus::offset);
    k.var("shoot", &oNimbus::shoot);
    k.collision<oFist>(&oNimbus::on_fist);
});

} // namespace kv
