/*
 * Keeps the rules both spiders share, with no state of its own: the callers pass in their fields,
 * and take_hit writes them back by reference. The killing blow therefore shows in hp before
 * finish_hit reads it.
 */
#include "enemies/enemy.h"
#include "enemies/enemy_dead.h"
#include "enemies/spiders/spiders.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::spider {

namespace {
constexpr int kHitSound = snd_bug_hit, kDeathSound = snd_enemy_death;
constexpr int kPartSheet = spr_spider_parts;
} // namespace

bool take_hit(Instance& self, double& hp, double& hurt, double& dirx, oFist& fist) {
    if (!enemy_take_hit(hp, fist, kHitSound)) return false;
    hurt = 1;
    // With no hero the facing stays; a hero at the same x counts as being to the right.
    if (oPlayer* hero = first<oPlayer>()) dirx = hero->x >= self.x ? 1 : -1;
    // Set directly, so that every hit restarts the hurt animation.
    self.sprite_index = kHurt;
    self.image_index = 0;
    return true;
}

void finish_hit(Instance& self, double hp, double dirx) {
    // dirx is the facing take_hit has just turned to the hero, so the body faces him too.
    if (hp <= 0) enemy_die(self, kHurt, kPartSheet, dirx, kDeathSound);
}

void hero_contact(Instance& self) {
    if (instance_exists<oPlayer>() && self.place_meeting<oPlayer>(self.x, self.y)) hurtplayer();
}

void draw(Instance& self, std::span<const Look> looks, double xscale) {
    draw_look(self, looks, kPartSheet, xscale);
}

} // namespace kv::spider
