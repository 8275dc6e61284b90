// The great orb, loose: it swings about (160, 100) at up to 4 pixels a step on each axis and
// hurts the hero it touches. A punch sends it off for 20 steps (`bounce`), when flying into the
// villain counts; once it has struck him (`used`) the fist passes through it. Called back by
// the beaten villain (`donefor`) it spins into him. It may leave the room and swing back.
// The orb's laser shot flies straight on through the hero until it leaves the room.
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/player.h"

namespace kv {

using namespace vexhollow;

namespace {
constexpr double kRestX = 160, kRestY = 100;
constexpr float kSteer = 0.5f, kMaxSpeed = 4;
constexpr double kKnock = 6;
constexpr int kFlightSteps = 20;
constexpr double kCalledAbove = 32;
constexpr int kTrailEvery = 3;

// The sparks it throws off as the beaten villain calls it back.
void orb_pictures() {
    sprite_art_make(kSprOrbCalled);
}

// The shot's sprite, given on its creation.
void shot_pictures() {
    sprite_art_make(kSprShot);
}

KindRegistration<oCorelit> reg_orb("oCorelit", [](KindBuilder<oCorelit>& k) {
    k.pictures(orb_pictures);
    k.var("bounce", &oCorelit::bounce);
    k.var("used", &oCorelit::used);
    k.var("donefor", &oCorelit::donefor);
    k.collision<oFist>(&oCorelit::on_fist);
});
KindRegistration<oCorelitShot> reg_shot("oCorelitShot", [](KindBuilder<oCorelitShot>& k) {
    k.pictures(shot_pictures);
});

// A spark thrown off the orb with a random speed of up to `spread` on each axis.
void spark(const Instance& self, int sprite, double depth, double spread) {
    auto* e = instance_create_layer<oEffect>(self.x, self.y, "Instances");
    e->sprite_index = sprite;
    e->depth = depth;
    e->hspeed = static_cast<float>(random_range(-spread, spread));
    e->vspeed = static_cast<float>(random_range(-spread, spread));
}
} // namespace

void oCorelit::step() {
    if (donefor > 0.5) {
        image_angle += 30;
        spark(*this, kSprOrbCalled, -15, 4);
        if (const oVexhollow_dead* dead = first<oVexhollow_dead>())
            move_towards_point(dead->x, dead->y - kCalledAbove, 1);
        return;
    }
    spark(*this, kSprOrbSpark, -11, 2);
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    if (!(bounce > 0.5)) {
        if (real_gt(y, kRestY)) vspeed -= kSteer;
        if (real_lt(y, kRestY)) vspeed += kSteer;
        if (real_gt(x, kRestX)) hspeed -= kSteer;
        if (real_lt(x, kRestX)) hspeed += kSteer;
        vspeed = static_cast<float>(clamp(vspeed, -kMaxSpeed, kMaxSpeed));
        hspeed = static_cast<float>(clamp(hspeed, -kMaxSpeed, kMaxSpeed));
    }
    image_angle += hspeed * 20;
}

void oCorelit::alarm0() {
    bounce = 0;
}

// A punch sends it away from the fist (right when the fist is left of it or level with it);
// a second punch during the flight only sends the fist back.
void oCorelit::on_fist(oFist& fist) {
    if (!real_eq(fist.used, 0) || !real_eq(used, 0)) return;
    sound_here(kSndFistOff, x, y, false, 1);
    fist.strike();
    if (bounce > 0.5) return;
    bounce = 1;
    hspeed = static_cast<float>(real_le(fist.x, x) ? kKnock : -kKnock);
    vspeed = vspeed / 2;
    alarm[0] = kFlightSteps;
}

void oCorelitShot::create() {
    sprite_index = kSprShot;
    alarm[0] = kTrailEvery;
}

void oCorelitShot::alarm0() {
    effect(x, y, kSprTrail, -11, 1);
    alarm[0] = kTrailEvery;
}

void oCorelitShot::step() {
    if (const oPlayer* hero = first<oPlayer>();
        hero && place_meeting<oPlayer>(x, y) && hero->inviTimer == 0)
        hurtplayer();
}

void oCorelitShot::outside_room() {
    instance_destroy();
}

} // namespace kv
