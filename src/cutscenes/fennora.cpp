/*
 * Drives the fairy as a chain of states held in sprite_index: animation_end moves it on, while
 * draw and room_start look the same value up in kLooks. Sleep, idle and talk have no branch in
 * animation_end, so they last until code elsewhere sets another sprite. The end of the second
 * magic stage pays out, and the end of the third lets the dialogue go on.
 */
#include "cutscenes/fennora.h"

#include <array>

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/health_powerups.h"
#include "shops/shop_screens.h"
#include "story/dialogue.h"

namespace kv {

namespace {

constexpr int kSheet = spr_fennora_parts;
constexpr int kShopRoom = rooms::FennoraShop;

// The animation each of her sprites selects.
constexpr std::array<Look, 7> kLooks{{
    {spr_fennora_idle, "anim_fennora_idle"},
    {spr_fennora_sleep, "anim_fennora_sleep"},
    {spr_fennora_wakeup, "anim_fennora_wakeup"},
    {spr_fennora_talk, "anim_fennora_talk"},
    {spr_fennora_magic1, "anim_fennora_magic1"},
    {spr_fennora_magic2, "anim_fennora_magic2"},
    {spr_fennora_magic3, "anim_fennora_magic3"},
}};

// The present lands this far left of and below her origin, whatever her facing.
constexpr float kPresentDx = -64, kPresentDy = 16;
constexpr int kSprSparkle = spr_fx_burst;
constexpr int kSndPresent = snd_magic;
constexpr double kSndPresentX = 320, kSndPresentY = 160; // a fixed point of the room

KindRegistration<oCS_Fennora> reg("oCS_Fennora", [](KindBuilder<oCS_Fennora>& k) {
    k.var("dirx", &oCS_Fennora::dirx);
    k.makes<oBigpower>(); // her present, outside the shop
});

} // namespace

void oCS_Fennora::create() {
    sprite_index = spr_fennora_sleep;
}

// The branches must stay an else-if chain. As separate ifs, the end of magic1 would run through
// magic2 and magic3 to idle within one call.
void oCS_Fennora::animation_end() {
    if (sprite_index == spr_fennora_wakeup) {
        sprite_set_framed(*this, spr_fennora_talk, 0);
    } else if (sprite_index == spr_fennora_magic1) {
        sprite_set_framed(*this, spr_fennora_magic2, 0);
    } else if (sprite_index == spr_fennora_magic2) {
        sprite_set_framed(*this, spr_fennora_magic3, 0);
        if (room() == kShopRoom) {
            // The shop does the upgrade itself; this cue sets its alarm to the shortest count, and
            // no present is made in this room.
            for (oFennorashop* shop : with<oFennorashop>())
                shop->alarm[1] = 1;
        } else {
            // With her origin at (200, 100) the present and its sparkle appear at (136, 116).
            instance_create_layer<oBigpower>(x + kPresentDx, y + kPresentDy, "Instances");
            effect(x + kPresentDx, y + kPresentDy, kSprSparkle, -10, 1);
            sound_here(kSndPresent, kSndPresentX, kSndPresentY, false, 1);
        }
    } else if (sprite_index == spr_fennora_magic3) {
        sprite_set_framed(*this, spr_fennora_idle, 0);
        // Released here and not when the present appears, so the text stays paused until her last
        // magic stage has played out.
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
