// The pest mama, the second fusion boss: made at (160, 224) on the floor. It jumps, rolls up into
// a spinning ball that flies at the hero bouncing between floor and ceiling, drops space pots
// once a flight as it passes over the hero, sticks to a side wall, fires a beam from there and
// leaps off again. The fist hurts it only while it clings to the wall without shooting, or
// leaps off it; hurt, it falls to the floor, rests and jumps again.
#include <iterator>

#include "animation/animation.h"
#include "bosses/chimera/fusion.h"
#include "bosses/theatre/theatre_bosses.h"
#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {

// What it shows beside its sheet: its shots and their effects.
constexpr int kShows[] = {spr_pestmama_ball,  spr_spacepot_appear, spr_spacepot,
                          spr_spacepot_half1, spr_spacepot_half2,  spr_spaceray,
                          spr_spaceray_body};
constexpr FusionRules kRules{spr_pestmama_parts,
                             spr_pestmama_parts2,
                             fusion_pictures::pestmama,
                             ChimeraReturn::above_24,
                             false,
                             false,
                             kShows};

// States; the ball is drawn as its own sprite, the rest as cut-out animations.
constexpr int kIdle = spr_pestmama_idle, kJump = spr_pestmama_jump, kWalled = spr_pestmama_walled,
              kShoot = spr_pestmama_walled_shoot, kLeap = spr_pestmama_walled_jump,
              kHurt = spr_pestmama_walled_hurt, kBall = spr_pestmama_ball;
constexpr Look kLooks[] = {
    {kIdle, "anim_pestmama_idle"},        {kJump, "anim_pestmama_jump"},
    {kWalled, "anim_pestmama_walled"},    {kShoot, "anim_pestmama_walled_shoot"},
    {kLeap, "anim_pestmama_walled_jump"}, {kHurt, "anim_pestmama_walled_hurt"}};

constexpr int kSndStick = snd_catch, kSndShot = snd_beam, kSndTakeOff = snd_leap,
              kSndFistOff = snd_fist_bounce;
constexpr int kSndStruck = snd_hit, kSndHurt = snd_boss_hurt;
constexpr int kSprPotShow = spr_fx_burst;
constexpr double kEffectDepth = -11;

constexpr int kFirstJump = 60, kRestJump = 30, kWallShot = 10, kWallLeap = 60, kPotFuse = 60;
constexpr double kFloor = 224, kLow = 208, kHigh = 16; // the landing line and the bounce rows
constexpr double kWallLeft = 4, kWallRight = 316, kMiddle = 160;
constexpr double kPotReach = 16, kPotDrop = 8, kHardPotAngle = 45;
constexpr double kShotFrame = 10, kRayAhead = 55, kRayRise = 10, kRaySpeed = 5;
constexpr double kLaunchLead = 16, kAim = 24, kJumpRise = 32;
constexpr double kTurn = 360, kHurtFall = 0.2;
// The last two frames of her jump spring her figure up to 60 px off the ground, above the ball she
// then rolls into 32 px up. Drawn lower there by what they lift her past the ball's place, she
// springs over the box that hurts as she leaves the ground and curls up where her ball appears.
constexpr int kSpringFrame = 10;
constexpr double kSpringDrawnLow[] = {25, 52};

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

void drop_pot(double x, double y, double angle) {
    auto* pot =
        instance_create_layer<oSpacepot>(static_cast<float>(x), static_cast<float>(y), "Instances");
    pot->image_angle = static_cast<float>(angle);
    pot->visible = true;
    pot->image_index = 0;
    effect(pot->x, pot->y, kSprPotShow, kEffectDepth, 1);
    pot->snd = sound_here(snd_pot, pot->x, pot->y, true, 1);
    pot->alarm[1] = kPotFuse;
}

KindRegistration<oPestmama> reg("oPestmama", [](KindBuilder<oPestmama>& k) {
    double oPestmama::*hp = &oPestmama::hp;
    double oPestmama::*partSet = &oPestmama::partSet;
    k.var("hp", hp);
    k.var("partSet", partSet, SpriteSort::part_sheet);
    k.var("subPhase", &oPestmama::subPhase);
    k.var("dirx", &oPestmama::dirx);
    k.var("spinSpeed", &oPestmama::spinSpeed);
    k.var("t", &oPestmama::t);
    k.var("tspeed", &oPestmama::tspeed);
    k.var("pot", &oPestmama::pot);
    k.collision<oFist>(&oPestmama::on_fist);
});

} // namespace

const FusionRules& pestmama_rules() {
    return kRules;
}

const FusionRules& oPestmama::rules() const {
    return kRules;
}

void oPestmama::create() {
    FusionBoss::create();
    alarm[0] = kFirstJump;
}

void oPestmama::alarm0() {
    sprite_set_framed(*this, kJump, 0);
}
void oPestmama::alarm1() {
    sprite_set_framed(*this, kLeap, 0);
}
void oPestmama::alarm2() {
    sprite_set_framed(*this, kShoot, 0);
}

void oPestmama::step() {
    if (sprite_index == kBall) {
        t -= dirx * tspeed;
        if (real_ge(t, kTurn) || real_le(t, -kTurn)) t = 0;
        mask_index = mask_pest_ball;
    } else {
        mask_index = mask_enemy;
    }
    const oPlayer* hero = first<oPlayer>();
    if (real_eq(subPhase, 1)) {
        if (real_gt(y, kLow)) {
            y = static_cast<float>(kLow);
            vspeed = -vspeed;
        }
        if (real_lt(y, kHigh)) {
            y = static_cast<float>(kHigh);
            vspeed = -vspeed;
        }
        if (hero && real_eq(pot, 1) && real_ge(x, hero->x - kPotReach) &&
            real_le(x, hero->x + kPotReach)) {
            pot = 0;
            if (harder_fight()) {
                drop_pot(x, y - kPotDrop, kHardPotAngle);
                drop_pot(x, y - kPotDrop, -kHardPotAngle);
            } else {
                drop_pot(x, y - kPotDrop, 0);
            }
        }
        if (real_lt(x, kWallLeft) || real_gt(x, kWallRight)) {
            sound_here(kSndStick, x, y, false, 1);
            speed = 0;
            const bool left = real_lt(x, kMiddle);
            x = static_cast<float>(left ? kWallLeft : kWallRight);
            dirx = left ? 1 : -1;
            sprite_set_framed(*this, kWalled, 0);
            pot = 1;
            subPhase = 0;
            alarm[2] = kWallShot;
        }
    }
    if (real_eq(subPhase, 2) && real_ge(y, kFloor)) {
        subPhase = 0;
        speed = 0;
        gravity = 0;
        y = static_cast<float>(kFloor);
        sprite_set_framed(*this, kIdle, 0);
        alarm[0] = kRestJump;
    }
    if (sprite_index == kShoot && real_eq(image_index, kShotFrame)) {
        sound_here(kSndShot, x, y, false, 1);
        auto* ray = instance_create_layer<oSpaceray>(static_cast<float>(x + kRayAhead * dirx),
                                                     static_cast<float>(y - kRayRise), "Instances");
        ray->image_xscale = static_cast<float>(dirx);
        ray->length = 1;
        ray->spd = kRaySpeed;
    }
    if (hero) {
        if (sprite_index == kIdle) dirx = real_lt(hero->x, x) ? -1 : 1;
        if (place_meeting<oPlayer>(x, y)) {
            if (!audio_is_playing(snd_pestmama_touch)) sound(snd_pestmama_touch);
            hurtplayer();
        }
    }
}

// The take-off into a flight: at the hero's chest when the hero is more than 16 px ahead on the
// side it launches to, else a straight roll; with no hero the side follows x <= 160.
void oPestmama::animation_end() {
    if (sprite_index == kJump || sprite_index == kLeap) {
        subPhase = 1;
        sound_here(kSndTakeOff, x, y, false, 1);
        if (sprite_index == kJump) y -= static_cast<float>(kJumpRise);
        sprite_set_framed(*this, kBall, 0);
        if (const oPlayer* hero = first<oPlayer>()) {
            dirx = real_lt(x, kMiddle) ? 1 : -1;
            const bool ahead =
                dirx > 0 ? real_gt(hero->x, x + kLaunchLead) : real_lt(hero->x, x - kLaunchLead);
            if (ahead)
                move_towards_point(hero->x, hero->y - kAim, spinSpeed);
            else
                hspeed = static_cast<float>(dirx * spinSpeed);
        } else {
            dirx = real_le(x, kMiddle) ? 1 : -1;
            hspeed = static_cast<float>(dirx * spinSpeed);
        }
    } else if (sprite_index == kHurt) {
        image_index = image_number() - 1;
    } else if (sprite_index == kShoot) {
        sprite_set_framed(*this, kWalled, 0);
        alarm[1] = kWallLeap;
    }
}

void oPestmama::on_fist(oFist& fist) {
    if (!fist.strike_once()) return;
    if (sprite_index != kWalled && sprite_index != kLeap) {
        sound(kSndFistOff);
        return;
    }
    sound(kSndStruck);
    subPhase = 2;
    sprite_set_framed(*this, kHurt, 0);
    sound(kSndHurt);
    fusion_hit(*this);
    gravity = static_cast<float>(kHurtFall);
    hspeed = static_cast<float>(dirx);
    for (int a = 0; a < 4; ++a)
        alarm[static_cast<size_t>(a)] = -1;
    if (real_le(hp, 0)) fusion_defeat(*this);
}

void oPestmama::draw() {
    if (sprite_index == kBall) {
        draw_sprite_ext(kBall, harder_fight() ? 1 : 0, x, y, static_cast<float>(-dirx), 1,
                        static_cast<float>(t), c_white, 1);
    } else if (const char* anim = look_anim(kLooks, sprite_index)) {
        const int spring = static_cast<int>(image_index) - kSpringFrame;
        const bool springing = sprite_index == kJump && spring >= 0 &&
                               spring < static_cast<int>(std::size(kSpringDrawnLow));
        const double low = springing ? kSpringDrawnLow[spring] : 0;
        anim_draw_at(anim, *this, static_cast<int>(partSet), x, y + low, dirx);
    }
}

} // namespace kv
