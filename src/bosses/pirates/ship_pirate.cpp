// The bomb pirate on the ship's deck.
#include "animation/animation.h"
#include "bosses/pirates/pirate_rules.h"
#include "bosses/pirates/pirate_ship.h"
#include "bosses/pirates/pirates.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"

namespace kv {

using namespace pirates;

namespace {
constexpr int kOut = 417, kIdle = 418, kThrow = 419, kHurt = 420, kJumpOff = 421;
constexpr double kOnDeckX = 87, kOnDeckY = 39;
constexpr double kBombFrame = 19, kFanFrame = 10, kLastOutFrame = 48;
constexpr int kFirstThrow = 60, kNextThrow = 160;
constexpr int kSndBomb = 182, kSndFan = 177, kSndJump = 77, kLoudPriority = 10;

// The fan of bombs thrown while ducking back in: (xspeed, yspeed) in order.
constexpr double kFan[][2] = {{-2, -2}, {-1, -2}, {1, -2}};

constexpr Look kLooks[] = {{kOut, "anim_pirate2_out"},
                           {kIdle, "anim_pirate2_idle"},
                           {kThrow, "anim_pirate2_throw"},
                           {kHurt, "anim_pirate2_hurt"},
                           {kJumpOff, "anim_pirate2_jumpout"}};

KindRegistration<oPirate2> reg("oPirate2", [](KindBuilder<oPirate2>& k) {
    k.var("hp", &oPirate2::hp);
    k.var("hurt", &oPirate2::hurt);
    k.var("attack", &oPirate2::attack);
    k.collision<oFist>(&oPirate2::on_fist);
});
} // namespace

// Glued to the first ship, on whole-pixel heights. Without a ship it stays where it is.
void oPirate2::end_step() {
    const oPirateship* ship = first<oPirateship>();
    if (!ship) {
        if (!flag(shipless))
            show_debug_message("oPirate2: no oPirateship in the room; it stays where it is");
        shipless = 1;
        return;
    }
    x = static_cast<float>(ship->x + kOnDeckX);
    y = static_cast<float>(round(ship->y) + kOnDeckY);
}

void oPirate2::step() {
    if (sprite_index == kThrow && real_eq(image_index, kBombFrame)) {
        sound_here(kSndBomb, x, y, false, 1);
        auto* bomb = instance_create_layer<oBomb>(x - 32, y, "Instances");
        bomb->xspeed = -1;
    }
    if (sprite_index == kOut && real_eq(image_index, kFanFrame) && real_eq(image_speed, -1)) {
        image_speed = 1;
        for (const auto& speeds : kFan) {
            auto* bomb = instance_create_layer<oBomb>(x + 16, y - 32, "Instances");
            bomb->xspeed = speeds[0];
            bomb->yspeed = speeds[1];
        }
        sound_here(kSndFan, x, y, false, 1);
    }
}

void oPirate2::alarm0() {
    attack = 1;
    sprite_set_framed(*this, kThrow, 0);
}

void oPirate2::on_fist(oFist& fist) {
    if (flag(fist.used) || !real_gt(hp, 0) || flag(hurt)) return;
    spend_fist(fist);
    hp -= 1;
    audio_play_sound(kSndHit, kLoudPriority, false);
    hurt = 1;
    attack = 0;
    alarm[0] = -1;
    sprite_index = kHurt;
    image_index = 0;
    if (real_le(hp, 0)) sprite_set_framed(*this, kJumpOff, 0);
}

void oPirate2::animation_end() {
    switch (sprite_index) {
    case kOut:
        hurt = 0;
        sprite_set_framed(*this, kIdle, 0);
        alarm[0] = kFirstThrow;
        break;
    case kHurt:
        sprite_set_framed(*this, kOut, kLastOutFrame);
        image_speed = -1; // ducks back in
        break;
    case kThrow:
        sprite_set_framed(*this, kIdle, 0);
        attack = 0;
        alarm[0] = kNextThrow;
        break;
    case kJumpOff:
        instance_create_layer<oPirate2_ground>(x, y, "Instances");
        audio_play_sound(kSndJump, kLoudPriority, false);
        instance_destroy();
        break;
    default:
        break;
    }
}

void oPirate2::draw() {
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_self(anim, *this, kSheetPirate2, 1);
}

} // namespace kv
