#include "animation/animation.h"
#include "core/scripts.h"
#include "enemies/music/music.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kBlowSound = snd_trumpet_blow, kInhaleSound = snd_trumpet_inhale;
constexpr int kGustDelay = 20, kRestTime = 20;
constexpr double kGust = 6;
// The zone in front of the bell, from the origin.
constexpr double kZoneNear = 32, kZoneFar = 200, kZoneAbove = 50, kZoneBelow = 32;
constexpr int kPartSheet = spr_trumpet_parts;
constexpr Look kLooks[] = {{spr_trumpet_idle, "anim_trumpet_idle"},
                           {spr_trumpet_blow, "anim_trumpet_blow"},
                           {spr_trumpet_inhale, "anim_trumpet_inhale"}};
} // namespace

void oTrumpet::room_start() {
    image_xscale = static_cast<float>(dirx);
}

// The corners may come in either order: facing left, the near one is the right one.
bool oTrumpet::hero_in_zone() const {
    return collision_rectangle<oPlayer>(x + kZoneNear * dirx, y - kZoneAbove, x + kZoneFar * dirx,
                                        y + kZoneBelow, this) != nullptr;
}

void oTrumpet::step() {
    if (!instance_exists<oPlayer>() || !hero_in_zone() || flag(action)) return;
    action = 1;
    const bool blows = type == 0;
    sprite_set_framed(*this, blows ? spr_trumpet_blow : spr_trumpet_inhale, 0);
    audio_play_sound(blows ? kBlowSound : kInhaleSound, 1, false);
    alarm[0] = kGustDelay;
}

// The gust: one setting of the speed, for a hero still in the zone who is in the air or on ice
// and not hanging on a ledge.
void oTrumpet::alarm0() {
    oPlayer* hero = first<oPlayer>();
    if (!hero || !hero_in_zone() || flag(hero->ledge)) return;
    if (flag(hero->onGround) && !flag(hero->onIce)) return;
    const double away = type == 0 ? 1 : -1;
    for (oPlayer* p : with<oPlayer>()) {
        p->onIce = 1;
        p->xspeed = dirx * kGust * away;
    }
}

void oTrumpet::alarm1() {
    action = 0;
}

void oTrumpet::animation_end() {
    if (sprite_index != spr_trumpet_blow && sprite_index != spr_trumpet_inhale) return;
    sprite_set_framed(*this, spr_trumpet_idle, 0);
    alarm[1] = kRestTime;
}

void oTrumpet::draw() {
    draw_look(*this, kLooks, kPartSheet, dirx);
}

static KindRegistration<oTrumpet> reg("oTrumpet", [](KindBuilder<oTrumpet>& k) {
    k.var("action", &oTrumpet::action);
    k.var("dirx", &oTrumpet::dirx);
    k.var("type", &oTrumpet::type);
});

} // namespace kv
