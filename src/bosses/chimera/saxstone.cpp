// The sax stone, the fifth fusion boss: made at (48, 224) on the floor, it never moves. It blows
// a volley at frame 26 of each pass of its blowing animation: note bombs, lava balls or a bad
// note, by `shootTime`, from the harder table once it has taken two hits. Only a bad note punched
// back into a good note hurts it; the fist bounces off, and touching it hurts and shoves the hero
// to the right.
#include <array>
#include <cmath>
#include <initializer_list>

#include "animation/animation.h"
#include "bosses/brassolo/brassolo.h"
#include "bosses/chimera/fusion.h"
#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/music/music.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/lava_ball.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {

// What it shows beside its sheet: its shots and their effects.
constexpr int kShows[] = {spr_badnote1_parts, spr_badnote_mini, spr_lavaball, spr_lavapart};
constexpr FusionRules kRules{spr_saxstone_parts,
                             spr_saxstone_parts2,
                             fusion_pictures::saxstone,
                             ChimeraReturn::above_48,
                             false,
                             false,
                             kShows};

constexpr Look kLooks[] = {{spr_saxstone_idle, "anim_saxstone_idle"},
                           {spr_saxstone_blow, "anim_saxstone_blow"},
                           {spr_saxstone_hurt, "anim_saxstone_hurt"}};

constexpr int kSndBlow = snd_saxstone_blow, kSndCue = snd_cue, kSndStruck = snd_explosion,
              kSndNoteHit = snd_note_hit, kSndHurt = snd_boss_hurt;
constexpr int kSprNoteHit = spr_fx_blast;
constexpr double kEffectDepth = -11;
constexpr int kRest = 80, kCue = 40;
constexpr double kVolleyFrame = 26, kHornAhead = 32, kHornRise = 64;
constexpr double kLastVolley = 5, kCycle = 6;
// The body the hero is hurt and shoved by: (x - 42, y - 94) to (x + 42, y).
constexpr double kHalfWidth = 42, kHeight = 94, kShove = 3;

// One projectile of a volley, its settings in the order they are made. A bomb takes `h` times
// the facing as hspeed, `v` as vspeed unless NaN (its own create's -4 stays), and `count` in the
// one alarm it is given; a lava ball `dirx` 1, `hp` 1, `yspeed` and `xbonus` unless NaN; a bad
// note `fall` 1, `yspeed` -4 and the facing as `dirx`.
enum class Shot { bomb, lava, note };
struct Projectile {
    Shot shot;
    double h = 0, v = NAN;
    int alarm = 0, count = 0;
    double xbonus = NAN, yspeed = 0;
};
constexpr Projectile bomb(double h, int alarm, int count, double v = NAN) {
    return {Shot::bomb, h, v, alarm, count};
}
constexpr Projectile lava(double yspeed, double xbonus = NAN) {
    return {Shot::lava, 0, NAN, 0, 0, xbonus, yspeed};
}
constexpr Projectile kNote{Shot::note};
constexpr double kNoteFall = -4;

// A volley: up to three projectiles.
struct Volley {
    std::array<Projectile, 3> shots;
    int count;
};
constexpr Volley kBombs{{bomb(1.5, 1, 10), bomb(2, 1, 10, -3.5), bomb(1, 1, 10, -4.5)}, 3};
constexpr Volley one(Projectile p) {
    return {{p, p, p}, 1};
}

// By `shootTime`: the first table for `phase` 0 and 1, the second from 2 on.
constexpr std::array<Volley, 6> kFirst{{
    kBombs,
    one(lava(-3, 2)),
    one(lava(-6)),
    one(lava(-3, 4)),
    one(lava(-6, 1)),
    one(kNote),
}};
constexpr std::array<Volley, 6> kSecond{{
    {{bomb(1, 0, 60), bomb(2, 0, 80, -5), bomb(2, 0, 40, -3)}, 3},
    kBombs,
    one(lava(-3, 2)),
    {{bomb(1.5, 1, 10), bomb(2, 1, 10, -4.5), bomb(1, 1, 10, -3.5)}, 3},
    one(lava(-3, 2)),
    one(kNote),
}};

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

void make(const Projectile& p, double x, double y, double xs) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    switch (p.shot) {
    case Shot::bomb: {
        auto* b = instance_create_layer<oBadNoteBomb>(fx, fy, "Instances");
        b->hspeed = static_cast<float>(p.h * xs);
        if (!std::isnan(p.v)) b->vspeed = static_cast<float>(p.v);
        b->alarm[static_cast<size_t>(p.alarm)] = p.count;
        break;
    }
    case Shot::lava: {
        auto* l = instance_create_layer<oLavaball>(fx, fy, "Instances");
        l->hp = 1;
        l->dirx = 1; // rightwards, whatever the facing
        if (!std::isnan(p.xbonus)) l->xbonus = p.xbonus;
        l->yspeed = p.yspeed;
        break;
    }
    case Shot::note: {
        auto* n = instance_create_layer<oBadNote>(fx, fy, "Instances");
        n->fall = 1;
        n->yspeed = kNoteFall;
        n->dirx = xs;
        break;
    }
    }
}

KindRegistration<oSaxstone> reg("oSaxstone", [](KindBuilder<oSaxstone>& k) {
    double oSaxstone::*hp = &oSaxstone::hp;
    double oSaxstone::*partSet = &oSaxstone::partSet;
    k.var("hp", hp);
    k.var("partSet", partSet, SpriteSort::part_sheet);
    k.var("phase", &oSaxstone::phase);
    k.var("shootTime", &oSaxstone::shootTime);
    k.collision<oFist>(&oSaxstone::on_fist);
    k.collision<oGoodNote>(&oSaxstone::on_good_note);
});

} // namespace

const FusionRules& saxstone_rules() {
    return kRules;
}

const FusionRules& oSaxstone::rules() const {
    return kRules;
}

void oSaxstone::create() {
    FusionBoss::create();
    alarm[0] = kRest;
    alarm[1] = kCue;
}

void oSaxstone::alarm0() {
    sprite_set_framed(*this, spr_saxstone_blow, 0);
}
void oSaxstone::alarm1() {
    sound(kSndCue);
}

HurtRect oSaxstone::body_zone() const {
    return {x - kHalfWidth, y - kHeight, x + kHalfWidth, y};
}

void oSaxstone::step() {
    if (sprite_index == spr_saxstone_blow && real_eq(image_index, kVolleyFrame)) {
        sound(kSndBlow);
        const std::array<Volley, 6>& table = real_le(phase, 1) ? kFirst : kSecond;
        const double xs = image_xscale, hx = x + kHornAhead * xs, hy = y - kHornRise;
        for (size_t row = 0; row < table.size(); ++row) {
            const bool fires = real_eq(shootTime, static_cast<double>(row)) ||
                               (row == 0 && real_eq(shootTime, kLastVolley) && harder_fight());
            if (!fires) continue;
            for (int i = 0; i < table[row].count; ++i)
                make(table[row].shots[static_cast<size_t>(i)], hx, hy, xs);
        }
        shootTime += 1;
    }
    if (real_le(hp, 0)) fusion_defeat(*this);
    if (instance_exists<oPlayer>() && collision_rectangle<oPlayer>(body_zone(), this)) {
        hurtplayer();
        for (oPlayer* p : with<oPlayer>()) {
            p->onIce = 1;
            p->xspeed = kShove;
        }
    }
}

void oSaxstone::on_fist(oFist& fist) {
    fusion_fist_bounce(fist);
}

// Every good note that touches it is a hit, also while it is hurt.
void oSaxstone::on_good_note(oGoodNote& note) {
    sound(kSndStruck);
    sound(kSndNoteHit);
    effect(note.x, note.y, kSprNoteHit, kEffectDepth, 1);
    note.instance_destroy();
    sprite_set_framed(*this, spr_saxstone_hurt, 0);
    alarm[0] = -1;
    shootTime = 0;
    phase += 1;
    sound(kSndHurt);
    fusion_hit(*this);
}

void oSaxstone::animation_end() {
    if (sprite_index == spr_saxstone_blow) {
        if (real_eq(shootTime, 1) || real_eq(shootTime, kLastVolley) ||
            real_eq(shootTime, kCycle)) {
            if (real_eq(shootTime, kCycle)) shootTime = 0;
            sprite_set_framed(*this, spr_saxstone_idle, 0);
            alarm[0] = kRest;
        }
    } else if (sprite_index == spr_saxstone_hurt) {
        sprite_set_framed(*this, spr_saxstone_idle, 0);
        alarm[0] = kRest;
        alarm[1] = kCue;
    }
}

void oSaxstone::draw() {
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_self(anim, *this, static_cast<int>(partSet), image_xscale);
}

} // namespace kv
