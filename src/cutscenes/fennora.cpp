#include "cutscenes/fennora.h"

#include <array>

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "items/health_powerups.h"
#include "shops/shop_screens.h"
#include "story/dialogue.h"

namespace kv {

namespace {

constexpr int kSheet = 1201;
constexpr int kIdle = 1202, kAsleep = 1203, kWakeup = 1204, kTalk = 1205;
constexpr int kMagic1 = 1206, kMagic2 = 1207, kMagic3 = 1208;
constexpr int kShopRoom = 131;

// The animation each of her sprites selects.
constexpr std::array<Look, 7> kLooks{{
    {kIdle, "anim_fennora_idle"},
    {kAsleep, "anim_fennora_sleep"},
    {kWakeup, "anim_fennora_wakeup"},
    {kTalk, "anim_fennora_talk"},
    {kMagic1, "anim_fennora_magic1"},
    {kMagic2, "anim_fennora_magic2"},
    {kMagic3, "anim_fennora_magic3"},
}};

// The present lands this far left of and below her origin, whatever her facing.
constexpr float kPresentDx = -64, kPresentDy = 16;
constexpr int kSprSparkle = 1074;
constexpr int kSndPresent = 165;
constexpr double kSndPresentX = 320, kSndPresentY = 160; // a fixed point of the room

KindRegistration<oCS_Fennora> reg("oCS_Fennora", [](KindBuilder<oCS_Fennora>& k) {
    k.var("dirx", &oCS_Fennora::dirx);
});

} // namespace

void oCS_Fennora::create() {
    dirx = -1;
    sprite_index = kAsleep;
}

void oCS_Fennora::animation_end() {
    if (sprite_index == kWakeup) {
        sprite_set_framed(*this, kTalk, 0);
    } else if (sprite_index == kMagic1) {
        sprite_set_framed(*this, kMagic2, 0);
    } else if (sprite_index == kMagic2) {
        sprite_set_framed(*this, kMagic3, 0);
        if (room() == kShopRoom) {
            for (oFennorashop* shop : with<oFennorashop>())
                shop->alarm[1] = 1;
        } else {
            instance_create_layer<oBigpower>(x + kPresentDx, y + kPresentDy, "Instances");
            effect(x + kPresentDx, y + kPresentDy, kSprSparkle, -10, 1);
            sound_here(kSndPresent, kSndPresentX, kSndPresentY, false, 1);
        }
    } else if (sprite_index == kMagic3) {
        sprite_set_framed(*this, kIdle, 0);
        if (room() != kShopRoom)
            for (oCS_Text* box : with<oCS_Text>())
                box->wait = 0;
    }
}

void oCS_Fennora::outside_room() {
    instance_destroy();
}

void oCS_Fennora::draw() {
    draw_look(*this, kLooks, kSheet, dirx);
}

void oCS_Fennora::room_start() {
    make_look(*this, kLooks, kSheet);
}

} // namespace kv
