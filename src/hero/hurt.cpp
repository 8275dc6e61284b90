// The scripts through which the rest of the game damages and launches the hero: hurtplayer
// (one unit of damage, invincibility, the hurt state and a hop), drownplayer (a water tile
// empties the health) and bounceplayer (a bouncy tile launches the hero upwards).
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr double kInvincible = 80;
constexpr int kHurtSteps = 28, kHurtStepsRider = 27, kSlowSteps = 20;
constexpr int kVineRegrab = 20, kLedgeRegrab = 10;
constexpr double kHop = -4;
constexpr double kRingDrop = 32; // a hit on a ring sets the hero upright this much lower
constexpr double kBounce = -7;
constexpr int kFlyParts = 10;
constexpr int kSndRiderHurt = snd_enemy_hit;

// Whether the solid tiles leave room for a hop above the hero's head.
bool room_to_hop(const oPlayer& p) {
    auto solid = [](double px, double py) { return tile_at(px, py, TileCategory::solid); };
    double l = p.bbox_left(), r = p.bbox_right(), t = p.bbox_top();
    if (flag(p.duck)) {
        bool blocked = solid(l, t - 32) || solid(r, t - 32) || solid(l, t - 16) || solid(r, t - 16);
        return !blocked || p.tiny == 2; // the small hero always hops
    }
    return !(solid(l, t - 16) || solid(r, t - 16));
}

} // namespace

double hurtplayer() {
    oPlayer* first_hero = first<oPlayer>();
    double invi = first_hero ? first_hero->inviTimer : 0;
    if (invi != 0 || flag(global.debug) || global.cheat[kCheatInvincible] != 0) return 0;

    for (oPlayer* p : with<oPlayer>()) {
        if (flag(p->freeze)) continue;
        if (flag(p->supermode)) {
            // Rainbow mode: a harmless hop.
            p->yspeed = kHop;
            audio_play_sound(snd_bounce, 1, false);
            continue;
        }
        audio_play_sound(snd_hurt, 10, false);
        p->inviTimer = kInvincible;
        p->hurt = 1;
        p->hurtspeed = 2;
        p->alarm[6] = kSlowSteps;
        p->edgeJumpTimer = 0;
        if (p->object_index != kinds::oPlayer_vimbo) {
            if (flag(p->plant)) p->plant = 0;
            if (room_to_hop(*p)) p->yspeed = kHop;
            p->alarm[2] = kHurtSteps;
        } else {
            p->alarm[2] = kHurtStepsRider;
            audio_play_sound(kSndRiderHurt, 10, false);
        }
        if (global.healthBonus > 0)
            global.healthBonus -= 1;
        else if (global.healthCurrent > 0)
            global.healthCurrent -= 1;
        p->end_hover(); // the rider never hovers: for it, only the hover's sound
        if (flag(p->ledge) || flag(p->ring)) {
            p->alarm[4] = kLedgeRegrab;
            p->ledge = 0;
            if (flag(p->ring)) {
                p->ring = 0;
                p->image_angle = 0;
                p->y += static_cast<float>(kRingDrop);
                sprite_set_framed(*p, spr_player_hurt, 0);
            }
            p->yspeed = kHop;
        }
        if (flag(p->onVine)) {
            p->onVine = 0;
            p->alarm[0] = kVineRegrab;
            p->yspeed = -(p->jumpspeed / 2);
        }
        if (flag(p->running)) p->running = 0;
        if (!flag(p->onPan)) p->xspeed = 0;
    }
    return 0;
}

double drownplayer(oPlayer& self, double tile) {
    if (flag(self.freeze)) return 0;
    for (const WaterSplash& w : kWaterSplashes)
        if (static_cast<int>(tile) == w.tile) effect(self.x, self.y + 8, w.splash, -15, 1);
    audio_play_sound(snd_splash, 10, false);
    self.drown = 1;
    global.healthCurrent = 0;
    global.healthBonus = 0;
    return 0;
}

double bounceplayer(oPlayer& self) {
    if (real_lt(self.yspeed, 0)) return 0; // a rising hero passes a bouncy tile
    audio_play_sound(snd_bounce, 10, false);
    for (int i = 0; i < kFlyParts; ++i) {
        oPlayer* hero = first<oPlayer>();
        float px = hero ? hero->x : self.x, py = hero ? hero->y : self.y;
        if (auto* part = instance_create_layer<oFlyPart>(px, py, "Instances")) {
            part->sprite_index = choose({spr_debris_a, spr_debris_b});
            part->image_index = static_cast<float>(irandom(part->image_number()));
            part->image_speed = 1;
            part->depth = -10;
        }
    }
    if (flag(self.heli)) self.end_hover();
    if (flag(self.ledge)) self.ledge = 0;
    self.justJumped = 0;
    self.yspeed = kBounce;
    self.edgeJumpTimer = 0;
    focus_camera(self);
    return 0;
}

} // namespace kv
