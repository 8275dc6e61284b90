/*
 * Holds the hit, contact and drawing rules the trailwardens share. The kinds call hero_contact
 * from step and draw from their own draw, and their on_fist starts with take_hit and goes no
 * further when it returns false.
 */
#include "animation/animation.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/trailwardens/trailwardens.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::trailwarden {

namespace {
constexpr int kHitSound = snd_hit;
constexpr double kDrawMargin = 128;
} // namespace

bool take_hit(double& hp, oFist& fist) {
    return enemy_take_hit(hp, fist, kHitSound);
}

void hero_contact(Instance& self) {
    if (instance_exists<oPlayer>() && self.place_meeting<oPlayer>(self.x, self.y)) hurtplayer();
}

void draw(Instance& self, const char* anim, double dy, double xscale) {
    if (!anim || !in_view(self, kDrawMargin)) return;
    anim_draw_at(anim, self, spr_twbig_parts, self.x, self.y + dy, xscale);
}

} // namespace kv::trailwarden
