// The honker, the last fusion boss: made at (160, 0), it drops into the arena, then lands, stands
// in its landing pose with its head open to the fist, and jumps in an arc at the hero, again and
// again. Its body shoves and hurts the hero; its defeat is the chimera's death. Its mask is the
// body below the head: the head's rows stay free of it, since the mask only sends the fist back.
#include <array>
#include <limits>

#include "bosses/chimera/fusion.h"
#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tile_collision.h"

namespace kv {

namespace {
constexpr FusionRules kRules{spr_honker_parts,
                             spr_honker_parts2,
                             fusion_pictures::honker,
                             ChimeraReturn::above_48,
                             true,
                             false,
                             {}};

constexpr std::array<Look, 3> kLooks{{
    {spr_honker_hurt, "anim_honker_hurt"},
    {spr_honker_jump, "anim_honker_jump"},
    {spr_honker_land, "anim_honker_land"},
}};

constexpr double kTakeOffFrame = 16, kJumpSpeed = -10, kJumpDrift = 2;
constexpr double kNoFallLimit = std::numeric_limits<double>::infinity();
constexpr double kEdge = 16; // at or past this far from a side it is put a pixel inside
constexpr double kShove = 3;
// The rectangles about its feet, never mirrored: the head takes the fist, the body shoves.
constexpr double kHeadHalf = 16, kHeadTop = -94, kHeadBottom = -60;
constexpr double kBodyHalf = 42, kBodyTop = -94;
constexpr double kSparkDx = 16, kSparkDy = -8, kSparkDepth = -11;
constexpr int kSprDust = spr_fx_dust_back, kSprSlam = spr_fx_dust_front;
constexpr double kDustDy = -8, kDustDepth = 6, kSlamDy = 8, kEffectDepth = -11;
constexpr int kSndThud = snd_small_land, kSndStomp = snd_brassolo_land, kSndSparks = snd_shots,
              kSndBounce = snd_fist_bounce, kSndHit = snd_hit, kSndHonk = snd_brassolo_hit,
              kSndHurt = snd_boss_hurt;

KindRegistration<oHonker> reg("oHonker", [](KindBuilder<oHonker>& k) {
    register_fusion(k);
    register_walker(k);
});

// Turned to the hero: mirrored (-1) while the hero is not to its left.
void face_hero(oHonker& self) {
    if (const oPlayer* hero = first<oPlayer>()) self.image_xscale = hero->x < self.x ? 1 : -1;
}

void bounce(oFist& fist) {
    fist.strike();
    audio_play_sound(kSndBounce, 1, false);
}

// What its landing does: it stops, thuds, raises dust, takes its landing pose and faces the hero;
// in the harder fight it sends a spark each way.
void landing(oHonker& self) {
    self.xspeed = 0;
    audio_play_sound(kSndThud, 1, false);
    audio_play_sound(kSndStomp, 1, false);
    effect(self.x, self.y + kDustDy, kSprDust, kDustDepth, 1);
    effect(self.x, self.y + kSlamDy, kSprSlam, kEffectDepth, 1);
    sprite_set_framed(self, spr_honker_land, 0);
    face_hero(self);
    if (!harder_fight()) return;
    audio_play_sound(kSndSparks, 1, false);
    for (double side : {-1.0, 1.0}) {
        auto* shot =
            instance_create_layer<oSparkleshot>(static_cast<float>(self.x + side * kSparkDx),
                                                static_cast<float>(self.y + kSparkDy), "Instances");
        shot->dirx = side;
        shot->depth = kSparkDepth;
    }
}
} // namespace

const FusionRules& honker_rules() {
    return kRules;
}

const FusionRules& oHonker::rules() const {
    return kRules;
}

void oHonker::create() {
    FusionBoss::create();
    image_index = image_number() - 1; // the airborne pose
}

HurtRect oHonker::body_zone() const {
    return {x - kBodyHalf, y + kBodyTop, x + kBodyHalf, y};
}

void oHonker::step() {
    // Its gravity looks at the ground flag alone and its fall has no top speed; it lands on
    // ground 1 px below, never on a slope.
    fall(grav, false, kNoFallLimit);
    collision_down_tile(*this, TileCategory::onground);
    if (land(onground_tile(*this, 1, TileCategory::onground))) landing(*this);
    if (sprite_index == spr_honker_jump && real_eq(image_index, kTakeOffFrame)) {
        yspeed = kJumpSpeed;
        if (const oPlayer* hero = first<oPlayer>()) {
            xspeed = hero->x < x ? -kJumpDrift : kJumpDrift;
            image_xscale = hero->x < x ? 1 : -1;
        }
    }
    if (x <= kEdge) {
        x = static_cast<float>(kEdge + 1);
        xspeed = 0;
    }
    if (x >= room_width() - kEdge) {
        x = static_cast<float>(room_width() - kEdge - 1);
        xspeed = 0;
    }
    move_by_speeds();
    // The head takes the fist only in the landing pose; elsewhere it bounces.
    if (oFist* fist = collision_rectangle<oFist>(x - kHeadHalf, y + kHeadTop, x + kHeadHalf,
                                                 y + kHeadBottom, this);
        fist && real_eq(fist->used, 0)) {
        if (sprite_index != spr_honker_land) {
            bounce(*fist);
        } else {
            audio_play_sound(kSndHit, 1, false);
            audio_play_sound(kSndHonk, 1, false);
            fist->strike();
            sprite_set_framed(*this, spr_honker_hurt, 0);
            fusion_hit(*this);
            audio_play_sound(kSndHurt, 1, false);
            face_hero(*this);
        }
    }
    if (oPlayer* hero = collision_rectangle<oPlayer>(body_zone(), this)) {
        hurtplayer();
        const double shove = hero->x < x ? -kShove : kShove;
        for (oPlayer* p : with<oPlayer>()) {
            p->onIce = 1;
            p->xspeed = shove;
        }
    }
    if (real_le(hp, 0)) {
        fusion_debris(x, y);
        paintings_glow_all();
        fusion_flash_foreground();
        fusion_hand_back(*this);
        fusion_defeat_sounds();
        instance_destroy();
    }
}

// Its mask sends the fist back and never scores.
void oHonker::on_fist(oFist& fist) {
    if (real_eq(fist.used, 0)) bounce(fist);
}

void oHonker::animation_end() {
    if (sprite_index == spr_honker_land || sprite_index == spr_honker_hurt)
        sprite_set_framed(*this, spr_honker_jump, 0);
    else if (sprite_index == spr_honker_jump)
        image_index = image_number() - 1;
}

void oHonker::draw() {
    fusion_draw_state(*this, kLooks, image_xscale);
}

} // namespace kv
