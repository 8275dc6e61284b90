// The tentacle man's fight in his lobby room: the starter, and the boss who paces, throws
// trailwardens and is hurt only on his head.
#include "animation/animation.h"
#include "bonus/bonus.h"
#include "bosses/boss_sheet.h"
#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/lobby/lobby.h"
#include "bosses/lobby/lobby_rules.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/trailwardens/trailwardens.h"
#include "enemies/walker.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/oneup.h"
#include "terrain/block_collision.h"
#include "terrain/tiles.h"

namespace kv {

using namespace lobby;

namespace {
constexpr double kHp = 6, kFace = 2;
constexpr int kSheet = spr_tentacle_parts, kHardSheet = spr_tentacle_parts2;
constexpr int kFirstTurn = 100, kTurnEvery = 200, kVictoryWait = 60;
constexpr double kThrowReach = 128;
constexpr double kThrowFrame = 4;
constexpr double kSpawnAbove = 130, kHighSpawnAbove = 150;
constexpr double kCooldown = 200, kHardCooldown = 80;
constexpr double kSpeedGain = 0.1, kHardSpeedGain = 0.2;
constexpr double kLastThrowSpeed = 0.5;
constexpr double kHeadHalfWidth = 24, kHeadTop = 125, kHeadBottom = 90;
constexpr double kLoopFrom = 2, kLoopAt = 14; // the beaten boss shakes through these frames
constexpr double kOneupAbove = 96;
constexpr int kVictoryEffect = spr_fx_burst;
constexpr int kSndThrow = snd_tentacleman_throw, kSndVolley = snd_tentacleman_volley,
              kSndHurt = snd_badcake_volley, kSndStep = snd_magic_wall_bounce,
              kSndVictory = snd_victory;
constexpr double kVolleyShake = 32;

constexpr Look kLooks[] = {
    {spr_tentacle_move, "anim_tentacle_move"},
    {spr_tentacle_shoot, "anim_tentacle_shoot"},
    {spr_tentacle_hurt, "anim_tentacle_hurt"},
};

KindRegistration<oTentacleman_starter>
    reg_starter("oTentacleman_starter", [](KindBuilder<oTentacleman_starter>& k) {
        k.collision<oPlayer>(&oTentacleman_starter::on_player);
    });

// What his fight brings out after his first pose: his whole sheet for the fight at hand (the
// throw and the hurt), the trailwardens he throws and the one-up he leaves.
void fight_pictures() {
    sprite_art_make(boss_sheet(kSheet, kHardSheet));
}

KindRegistration<oTentacleman> reg("oTentacleman", [](KindBuilder<oTentacleman>& k) {
    k.pictures(fight_pictures);
    k.makes<oTrailwardenSmall, oTrailwardenBig, oOneup>();
    register_walker(k);
    k.var("moving", &oTentacleman::moving);
    k.var("attack", &oTentacleman::attack);
    k.var("cooldown", &oTentacleman::cooldown);
    k.var("dead", &oTentacleman::dead);
    k.var("partSet", &oTentacleman::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oTentacleman::on_fist);
});

void make_bar() {
    lobby::make_bar(kHp, kFace, 1);
}

template <class T> void throw_one(double x, double y, double dirx) {
    instance_create_layer<T>(static_cast<float>(x), static_cast<float>(y), "Instances")->dirx =
        dirx;
}
} // namespace

void oTentacleman_starter::on_player(oPlayer&) {
    // With a bar standing (the harder rush starts the boss by himself) a second one would
    // stand over the first: the starter then only goes.
    if (!instance_exists<oBossStats>()) {
        stop_all_music();
        play_slot3(kMusicFight, true);
        make_bar();
        for (oTentacleman* t : with<oTentacleman>())
            t->moving = 1;
    }
    instance_destroy();
}

void oTentacleman::create() {
    alarm[0] = kFirstTurn;
    make_boss_bar_pictures(); // the bar is made as the hero reaches him
    if (harder_fight()) {
        make_bar();
        moving = 1;
    }
    partSet = boss_sheet(kSheet, kHardSheet);
}

void oTentacleman::alarm0() {
    if (flag(dead) || !instance_exists<oPlayer>()) return;
    if (flag(attack)) {
        alarm[0] = 1;
        return;
    }
    dirx = real_ge(first<oPlayer>()->x, x) ? 1 : -1;
    alarm[0] = kTurnEvery;
}

void oTentacleman::step() {
    oPlayer* hero = first<oPlayer>();
    if (sprite_index != spr_tentacle_hurt && !flag(dead) && hero && place_meeting<oPlayer>(x, y) &&
        real_eq(hero->inviTimer, 0))
        hurtplayer();
    if (flag(moving) && !flag(attack) && !flag(dead))
        walk();
    else
        xspeed = 0;
    fall_and_land(grav);
    collision_slope(*this);
    // He turns at ledges alone, and past a side of the room his floor goes on.
    turn_at_ledge_or_wall({.wall = false, .room_sides = false});
    if (hero && !flag(dead) && real_le(distance_to_point(hero->x, hero->y), kThrowReach) &&
        !flag(attack) && real_eq(cooldown, 0)) {
        attack = 1;
        sprite_set_framed(*this, spr_tentacle_shoot, 0);
    }
    if (sprite_index == spr_tentacle_shoot && real_eq(image_index, kThrowFrame) && flag(attack))
        throw_volley();
    if (real_gt(cooldown, 0)) cooldown -= 1;
    if (flag(dead) && sprite_index == spr_tentacle_hurt && real_eq(image_index, kLoopAt))
        image_index = static_cast<float>(kLoopFrom);
    move_by_speeds(Whole::none);
}

// What the throw at frame 4 sends, by the health left after the latest hit.
void oTentacleman::throw_volley() {
    // Before the fight no bar stands: he throws as at full health.
    const double hp = boss_hp().value_or(kHp);
    const double top = y - kSpawnAbove;
    if (real_eq(hp, 0)) {
        sound(kSndVolley);
        screenshake(kVolleyShake);
        throw_one<oTrailwardenSmall>(x, top, -1);
        throw_one<oTrailwardenBig>(x, top, 1);
        throw_one<oTrailwardenSmall>(x, y - kHighSpawnAbove, 1);
        throw_one<oTrailwardenBig>(x, y - kHighSpawnAbove, -1);
        return;
    }
    if (real_lt(hp, 0) || real_gt(hp, kHp)) return; // a health the fight never gives throws nothing
    sound(kSndThrow);
    if (real_eq(hp, 1)) {
        throw_one<oTrailwardenSmall>(x, top, -1);
        throw_one<oTrailwardenBig>(x, top, 1);
    } else if (real_le(hp, 3)) {
        throw_one<oTrailwardenSmall>(x, top, dirx);
    } else {
        throw_one<oTrailwardenBig>(x, top, dirx);
    }
}

void oTentacleman::on_fist(oFist& fist) {
    if (sprite_index == spr_tentacle_hurt) return;
    const bool on_head = collision_rectangle(x - kHeadHalfWidth, y - kHeadTop, x + kHeadHalfWidth,
                                             y - kHeadBottom, fist.id, this) != nullptr;
    if (on_head && !flag(attack)) {
        boss_hp_lower(1);
        attack = 1;
        sprite_set_framed(*this, spr_tentacle_shoot, 0);
        if (real_le(boss_hp().value_or(kHp), 0)) image_speed = static_cast<float>(kLastThrowSpeed);
        sound(kSndHit);
        sound(kSndHurt);
        movespeed += harder_fight() ? kHardSpeedGain : kSpeedGain;
        fist.strike();
    } else if (real_eq(fist.used, 0)) {
        sound(kSndBounce);
        fist.strike();
    }
}

void oTentacleman::animation_end() {
    if (sprite_index == spr_tentacle_shoot) {
        sprite_set_framed(*this, spr_tentacle_hurt, 0);
        if (real_eq(boss_hp().value_or(-1), 0)) {
            dead = 1;
            stop_all_music();
            play_slot3(kMusicVictory, false);
            alarm[1] = kVictoryWait;
            destroy_bars();
            if (instance_exists<oBossrushController>() && instance_exists<oPlayer>()) {
                for (oPlayer* p : with<oPlayer>()) {
                    p->freeze = 1;
                    p->xspeed = 0;
                }
            }
        }
    } else if (sprite_index == spr_tentacle_hurt && !flag(dead)) {
        attack = 0;
        cooldown = harder_fight() ? kHardCooldown : kCooldown;
        sprite_set_framed(*this, spr_tentacle_move, 0);
    } else if (sprite_index == spr_tentacle_move && flag(moving)) {
        sound(kSndStep);
    }
}

void oTentacleman::alarm1() {
    if (boss_rush_hand_back()) return;
    instance_create_layer<oOneup>(x, static_cast<float>(y - kOneupAbove), "Instances");
    effect(x, y - kOneupAbove, kVictoryEffect, 0, 1);
    sound(kSndVictory);
    global.gendoor = 1;
}

void oTentacleman::draw() {
    if (!in_view(*this, 128)) return;
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_self(anim, *this, static_cast<int>(partSet), dirx);
}

void oTentacleman::room_start() {
    make_look(*this, kLooks, static_cast<int>(partSet));
}

} // namespace kv
