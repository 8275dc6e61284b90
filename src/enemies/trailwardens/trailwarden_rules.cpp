#include "animation/animation.h"
#include "enemies/trailwardens/trailwardens.h"
#include "engine/sound/audio.h"
#include "engine/runner/world.h"
#include "core/scripts.h"
#include "hero/player.h"

namespace kv::trailwarden {

namespace {
constexpr int kHitSprite = 1073;
constexpr double kHitDepth = -11;
constexpr int kHitSound = 38;
constexpr int kPartSheet = 122;
constexpr double kDrawMargin = 128;
}  // namespace

bool take_hit(double& hp, oFist& fist) {
    if (fist.used != 0) return false;
    effect(fist.x, fist.y, kHitSprite, kHitDepth, 1);
    fist.returning = 1;
    fist.used = 1;
    hp -= fist_damage(fist);
    if (hp > 0) audio_play_sound(kHitSound, 10, false);
    return true;
}

void hero_contact(Instance& self) {
    if (instance_exists<oPlayer>() && self.place_meeting<oPlayer>(self.x, self.y)) hurtplayer();
}

void draw(Instance& self, const char* anim, double dy, double xscale) {
    if (!anim || !in_view(self, kDrawMargin)) return;
    anim_draw_at(anim, self, kPartSheet, self.x, self.y + dy, xscale);
}

}  // namespace kv::trailwarden
