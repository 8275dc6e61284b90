#include <string>

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/fragments.h"
#include "enemies/stone/stone.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/lava_ball.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kIdleWait = 120;
constexpr double kBoxAbove = 112, kBoxReach = 240, kBoxBelow = 64;
constexpr double kReleaseFrame = 102, kLiftFrame = 54; // the stone is held from 54 until 102
constexpr double kThrowSoundFrame = 49, kIdleASoundFrame = 29;
constexpr double kStoneAhead = 51, kDroppedAhead = 16, kStoneAbove = 30;
constexpr double kStoneBounces = 4;
constexpr int kDustSprite = spr_fx_poof;
constexpr double kEffectDepth = -11, kDustAbove = 32;
constexpr int kThrowSound = snd_cast, kIdleASound = snd_stone_idle, kHitSound = snd_hit,
              kGroanSound = snd_groan, kKnockSound = snd_fist_bounce,
              kCollapseSound = snd_breakout_lost;
constexpr int kPartSheet = spr_stoneman_parts;
constexpr double kGoldFist = 1;
constexpr double kTurnedFrame = 13, kTurnedShift = -20, kDrawMargin = 128;
constexpr Look kLooks[] = {{spr_stoneman_idle1, "anim_stoneman_idle1"},
                           {spr_stoneman_idle2, "anim_stoneman_idle2"},
                           {spr_stoneman_idle3, "anim_stoneman_idle3"},
                           {spr_stoneman_stone_drop, "anim_stoneman_stone_drop"},
                           {spr_stoneman_hit, "anim_stoneman_hit"},
                           {spr_stoneman_turn, "anim_stoneman_turn"}};

// The six pieces it falls into: offset ahead (times dirx) and up, the stone shown, and the
// speed away from the hero (times dirx).
struct Piece {
    double dx, dy;
    int image;
    double hspeed;
};
constexpr Piece kPieces[6] = {{-16, -44, 18, -0.3}, {-10, -83, 9, -0.8},  {-19, -16, 43, -0.8},
                              {1, -16, 47, -0.5},   {-26, -28, 31, -0.5}, {15, -29, 39, -0.3}};

void throw_stone(double x, double y, double dirx) {
    auto* stone =
        instance_create_layer<oLavaball>(static_cast<float>(x), static_cast<float>(y), "Instances");
    stone->dirx = dirx;
    stone->hp = kStoneBounces;
}
} // namespace

void oStoneman1::create() {
    p.assign(6, -1);
    alarm[0] = kIdleWait;
}

void oStoneman1::alarm0() {
    if (!flag(attack) && !flag(dead))
        sprite_set_framed(*this, choose({spr_stoneman_idle2, spr_stoneman_idle3}), 0);
}

// Whether every piece is back. A piece that is gone (nothing should remove one) counts as back,
// so that the stoneman stands up again; it is logged once per collapse.
bool oStoneman1::pieces_back() {
    bool back = true;
    for (double id : p) {
        auto* piece = instance_find<oStonemanparts>(static_cast<int>(id));
        if (!piece) {
            if (!missing_reported_)
                show_debug_message("oStoneman1: piece " + std::to_string(static_cast<int>(id)) +
                                   " is gone; counted as back");
            missing_reported_ = true;
        } else if (!flag(piece->done)) {
            back = false;
        }
    }
    return back;
}

void oStoneman1::step() {
    if (flag(dead) && pieces_back()) {
        for (double id : p)
            if (auto* piece = instance_find<oStonemanparts>(static_cast<int>(id)))
                piece->instance_destroy();
        dead = 0;
        hp = 5;
        alarm[0] = kIdleWait;
    }
    oPlayer* hero = first<oPlayer>();
    if (hero && !flag(dead)) {
        // A hero at exactly its x counts as behind it, whichever way it faces.
        const bool behind = dirx == -1 ? hero->x >= x : hero->x <= x;
        if (behind && !flag(attack) && !flag(hurt)) {
            sprite_set_framed(*this, spr_stoneman_turn, 0);
            alarm[0] = -1;
        }
        if (collision_rectangle<oPlayer>(x, y - kBoxAbove, x + kBoxReach * dirx, y + kBoxBelow,
                                         this) &&
            !flag(attack) && !flag(cooldown) && !flag(hurt) && sprite_index != spr_stoneman_turn) {
            attack = 1;
            sprite_set_framed(*this, spr_stoneman_stone_drop, 0);
            alarm[0] = -1;
        }
        if (place_meeting<oPlayer>(x, y)) hurtplayer();
    }
    if (sprite_index == spr_stoneman_stone_drop && real_eq(image_index, kReleaseFrame))
        throw_stone(x + kStoneAhead * dirx, y - kStoneAbove, dirx);
    if (sprite_index == spr_stoneman_idle2 && real_eq(image_index, kIdleASoundFrame))
        sound_here(kIdleASound, x, y, false, 1);
    if (sprite_index == spr_stoneman_stone_drop && real_eq(image_index, kThrowSoundFrame))
        sound_here(kThrowSound, x, y, false, 1);
}

void oStoneman1::face_hero() {
    if (oPlayer* hero = first<oPlayer>()) dirx = hero->x >= x ? 1 : -1;
}

void oStoneman1::fall_apart() {
    audio_play_sound(kCollapseSound, 10, false);
    for (size_t i = 0; i < std::size(kPieces); ++i) {
        const Piece& c = kPieces[i];
        auto* piece = instance_create_layer<oStonemanparts>(
            static_cast<float>(x + c.dx * dirx), static_cast<float>(y + c.dy), "Instances");
        piece->image_index = static_cast<float>(c.image);
        piece->hspeed = static_cast<float>(c.hspeed * dirx);
        piece->image_xscale = static_cast<float>(dirx);
        p[i] = piece->id;
    }
    effect(x, y - kDustAbove, kDustSprite, kEffectDepth, 1);
    dead = 1;
    missing_reported_ = false;
}

// While hurt only the gold fist counts; any other bounces off and restarts the hurt.
void oStoneman1::on_fist(oFist& fist) {
    if (flag(dead) || flag(fist.used)) return;
    const bool bounces = flag(hurt) && global.fistType != kGoldFist;
    if (bounces) {
        audio_play_sound(kKnockSound, 1, false);
        audio_play_sound(kGroanSound, 1, false);
    }
    fist.strike();
    if (bounces) {
        attack = 0;
        hurt = 1;
        face_hero();
    } else {
        hp -= fist_damage(fist);
        audio_play_sound(kHitSound, 10, false);
        if (hp > 0) audio_play_sound(kGroanSound, 1, false);
        attack = 0;
        hurt = 1;
        if (sprite_index == spr_stoneman_stone_drop && real_ge(image_index, kLiftFrame) &&
            real_lt(image_index, kReleaseFrame))
            throw_stone(x + kDroppedAhead * dirx, y - kStoneAbove, fist.x >= x ? -1 : 1);
    }
    sprite_set_framed(*this, spr_stoneman_hit, 0);
    alarm[0] = -1;
    image_index = 0;
    if (bounces) return;
    face_hero();
    if (hp <= 0) fall_apart();
}

void oStoneman1::back_to_idle() {
    sprite_set_framed(*this, spr_stoneman_idle1, 0);
    alarm[0] = kIdleWait;
}

// Only the first ending that matches runs.
void oStoneman1::animation_end() {
    if (sprite_index == spr_stoneman_stone_drop) {
        attack = 0;
        cooldown = 1;
        back_to_idle();
    } else if (sprite_index == spr_stoneman_idle1 && flag(cooldown)) {
        cooldown = 0;
    } else if (sprite_index == spr_stoneman_hit && flag(hurt)) {
        hurt = 0;
        back_to_idle();
    } else if (sprite_index == spr_stoneman_turn) {
        dirx = -dirx;
        back_to_idle();
    } else if (sprite_index == spr_stoneman_idle2 || sprite_index == spr_stoneman_idle3) {
        back_to_idle();
    }
}

void oStoneman1::draw() {
    if (flag(dead)) return;
    // From its middle on, the turn draws him facing the other way about a point to the side of
    // his feet: those frames are drawn moved back, so that he turns over the box he stands in.
    if (sprite_index == spr_stoneman_turn && real_ge(image_index, kTurnedFrame)) {
        if (in_view(*this, kDrawMargin))
            anim_draw_at("anim_stoneman_turn", *this, kPartSheet, x + kTurnedShift * dirx, y, dirx);
        return;
    }
    draw_look(*this, kLooks, kPartSheet, dirx);
}

// Its figure's every part, whichever pose it turns to, the dust of its collapse, and the stones
// it throws and falls into.
static KindRegistration<oStoneman1, oEnemy> reg("oStoneman1", [](KindBuilder<oStoneman1>& k) {
    k.pictures([] {
        sprite_art_make(kPartSheet);
        sprite_art_make(kDustSprite);
    });
    k.makes<oLavaball, oStonemanparts>();
    k.var("hp", &oStoneman1::hp);
    k.var("dirx", &oStoneman1::dirx);
    k.var("cooldown", &oStoneman1::cooldown);
    k.var("hurt", &oStoneman1::hurt);
    k.var("attack", &oStoneman1::attack);
    k.var("dead", &oStoneman1::dead);
    k.var<std::vector<double>>("p", &oStoneman1::p);
    k.collision<oFist>(&oStoneman1::on_fist);
});

} // namespace kv
