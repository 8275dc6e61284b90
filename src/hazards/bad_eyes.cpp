#include "hazards/bad_eyes.h"

#include "engine/kind.h"
#include "engine/maths.h"
#include "engine/world.h"
#include "game/scripts.h"
#include "game/sound.h"
#include "hero/player.h"

namespace kv {

namespace {

constexpr double kViewMargin = 32;
constexpr double kThunderMargin = 64;
constexpr double kChest = 24;
constexpr double kThunderSpeed = 2;
constexpr int kStrikeSound = 123;
enum Pose { kOpen = 0, kStrike = 1, kClosed = 2 };

}  // namespace

void oBadEyes::create() {
    image_speed = 0;
    image_index = kOpen;
    alarm[0] = 10;
    active = 0;
    hp = 4;
    offset = 0;
    depth = 1;
}

void oBadEyes::alarm0() {
    if (!(active > 0.5)) {
        if (in_view(*this, kViewMargin)) {
            active = 1;
            alarm[0] = 60;
        } else {
            alarm[0] = 1;
        }
    } else {
        image_index = kClosed;
        alarm[1] = 30;
    }
}

void oBadEyes::alarm1() {
    image_index = kStrike;
    alarm[2] = 80;
    if (in_view(*this, kViewMargin) && instance_exists<oPlayer>()) {
        instance_create_layer<oThunder>(x, y, "Instances");
        sound_here(kStrikeSound, x, y, false, 1);
    }
}

void oBadEyes::alarm2() {
    image_index = kClosed;
    alarm[3] = 10;
}

void oBadEyes::alarm3() {
    image_index = kOpen;
    alarm[0] = 80;
}

void oThunder::create() {
    if (const oPlayer* hero = first<oPlayer>()) {
        move_towards_point(hero->x, hero->y - kChest, kThunderSpeed);
        image_angle = static_cast<float>(point_direction(x, y, hero->x, hero->y - kChest));
    }
    depth = -10;
}

void oThunder::step() {
    if (!in_view(*this, kThunderMargin)) instance_destroy();
}

static KindRegistration<oBadEyes> reg_eyes("oBadEyes", [](KindBuilder<oBadEyes>& k) {
    k.var("active", &oBadEyes::active);
    k.var("hp", &oBadEyes::hp);
    k.var("offset", &oBadEyes::offset);
    k.var("dirLeft", &oBadEyes::dirLeft);
    k.var("dirRight", &oBadEyes::dirRight);
});
static KindRegistration<oThunder> reg_thunder("oThunder");

}  // namespace kv
