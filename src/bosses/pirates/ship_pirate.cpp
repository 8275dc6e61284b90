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
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

using namespace pirates;

namespace {
constexpr double kOnDeckX = 87, kOnDeckY = 39;
constexpr double kBombFrame = 19, kFanFrame = 10, kLastOutFrame = 48;
constexpr int kFirstThrow = 60, kNextThrow = 160;
constexpr int kSndFan = snd_whoosh, kLoudPriority = 10;

// The fan of bombs thrown while ducking back in: (xspeed, yspeed) in order.
constexpr double kFan[][2] = {{-2, -2}, {-1, -2}, {1, -2}};

// draw() looks up the current sprite here, so a sprite this object switches to needs its own row
// or nothing is drawn for it.
constexpr Look kLooks[] = {{spr_pirate2_out, "anim_pirate2_out"},
                           {spr_pirate2_idle, "anim_pirate2_idle"},
                           {spr_pirate2_throw, "anim_pirate2_throw"},
                           {spr_pirate2_hurt, "anim_pirate2_hurt"},
                           {spr_pirate2_jumpout, "anim_pirate2_jumpout"}};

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
        // shipless latches after the first step without a ship and is not cleared here, so the
        // message is logged once and not every step.
        if (!flag(shipless))
            show_debug_message("oPirate2: no oPirateship in the room; it stays where it is");
        shipless = 1;
        return;
    }
    x = static_cast<float>(ship->x + kOnDeckX);
    // The ship's height is rounded before the offset is added: a ship at y 100.4 puts the pirate
    // at 139.
    y = static_cast<float>(round(ship->y) + kOnDeckY);
}

void oPirate2::step() {
    if (sprite_index == spr_pirate2_throw && real_eq(image_index, kBombFrame)) {
        sound_here(snd_ship_pirate_bomb, x, y, false, 1);
        auto* bomb = instance_create_layer<oBomb>(x - 32, y, "Instances");
        bomb->xspeed = -1;
    }
    // The out animation also passes this frame while rising, so the speed of -1 is what marks the
    // duck after a hit. Setting the speed to 1 turns the animation round and makes this test fail
    // on the next step, which gives one fan per duck.
    if (sprite_index == spr_pirate2_out && real_eq(image_index, kFanFrame) &&
        real_eq(image_speed, -1)) {
        image_speed = 1;
        for (const auto& speeds : kFan) {
            auto* bomb = instance_create_layer<oBomb>(x + 16, y - 32, "Instances");
            bomb->xspeed = speeds[0];
            bomb->yspeed = speeds[1];
        }
        sound_here(kSndFan, x, y, false, 1);
    }
}

// No alarm is set here. animation_end() sets the next one when the throw finishes, so the 160
// steps count from the end of a throw, not its start.
void oPirate2::alarm0() {
    attack = 1;
    sprite_set_framed(*this, spr_pirate2_throw, 0);
}

void oPirate2::on_fist(oFist& fist) {
    // hurt stays set through the hurt pose, the duck and the rise, so further fists in that time
    // are neither spent nor counted.
    if (flag(fist.used) || !real_gt(hp, 0) || flag(hurt)) return;
    spend_fist(fist);
    hp -= 1;
    audio_play_sound(kSndHit, kLoudPriority, false);
    hurt = 1;
    attack = 0;
    // A throw left pending would replace the hurt sprite, and the throw's ending goes to idle
    // without clearing hurt, so later hits would be ignored.
    alarm[0] = -1;
    sprite_index = spr_pirate2_hurt;
    image_index = 0;
    if (real_le(hp, 0)) sprite_set_framed(*this, spr_pirate2_jumpout, 0);
}

void oPirate2::animation_end() {
    switch (sprite_index) {
    case spr_pirate2_out:
        hurt = 0;
        sprite_set_framed(*this, spr_pirate2_idle, 0);
        alarm[0] = kFirstThrow;
        break;
    case spr_pirate2_hurt:
        // Played backwards from frame 48 down to 10, where step() throws the fan and sends it
        // forward again. The out case above then clears hurt and restarts the throws.
        sprite_set_framed(*this, spr_pirate2_out, kLastOutFrame);
        image_speed = -1; // ducks back in
        break;
    case spr_pirate2_throw:
        sprite_set_framed(*this, spr_pirate2_idle, 0);
        attack = 0;
        alarm[0] = kNextThrow;
        break;
    case spr_pirate2_jumpout:
        instance_create_layer<oPirate2_ground>(x, y, "Instances");
        audio_play_sound(snd_ship_pirate_jump, kLoudPriority, false);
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
