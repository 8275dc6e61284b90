// Kraggnat, the fourth fusion boss: made at (64, 32), a flying scorpion without gravity. From its
// post it fires four runs of homing blue balls, then backs out of the screen and makes three
// dashes across the arena at one of two heights, entering from the side where it is, and glides
// back to a post. One of its own balls brought into its body, or the fist in front of it during
// a dash, hurts it.
#include "bosses/chimera/fusion.h"

#include "animation/animation.h"
#include "bosses/kragg/kragg.h"
#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {

// What it shows beside its sheet: its shots and their effects.
constexpr int kShows[] = {spr_blueball, spr_fx_particle, spr_fx_kraggnat_burst};
constexpr FusionRules kRules{spr_kraggnat_parts,
                             spr_kraggnat_parts2,
                             fusion_pictures::kraggnat,
                             ChimeraReturn::at_boss,
                             false,
                             false,
                             kShows};

constexpr Look kLooks[] = {{spr_kraggnat_dash, "anim_kraggnat_dash"},
                           {spr_kraggnat_hurt, "anim_kraggnat_hurt"},
                           {spr_kraggnat_idle, "anim_kraggnat_idle"},
                           {spr_kraggnat_shoot, "anim_kraggnat_shoot"}};
// Masks: hovering and returning, dashing.

constexpr int kSndDash = snd_dash, kSndFistHit = snd_enemy_hit, kSndHit = snd_kragg_hit,
              kSndHurt = snd_boss_hurt, kSndBall = snd_cast, kSndBurst = snd_burst;
constexpr double kBurstDepth = -10;

constexpr double kRuns = 4, kHardRepeats = 3;
constexpr double kShotFrame = 14, kRewindFrame = 10, kShotDx = 66, kShotDy = 114;
constexpr int kFirstRun = 100, kNextRun = 60, kBackOut = 10, kDashWait = 40, kDashLength = 100;
constexpr int kGlide = 80, kSettle = 20;
constexpr double kBackSpeed = 2, kCreep = 0.5, kDashSpeed = 8, kGlideSpeed = 2, kFlyUp = 3;
constexpr double kDashes = 3;
constexpr double kMiddle = 160; // the line that decides the side
constexpr double kDashLeft = -112, kDashRight = 432;
constexpr double kReturnLeft = -96, kReturnRight = 416;
constexpr double kOffScreen = 96, kAboveRoom = -128;
constexpr double kHigh = 176, kLow = 208; // the dash heights
// The ball rectangle, not mirrored, and the front rectangle's reach ahead of it.
constexpr double kBallLeft = -32, kBallRight = 64, kHalfHeight = 32, kFront = 128;

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

KindRegistration<oKraggnat> reg("oKraggnat", [](KindBuilder<oKraggnat>& k) {
    double oKraggnat::*hp = &oKraggnat::hp;
    double oKraggnat::*partSet = &oKraggnat::partSet;
    k.var("hp", hp);
    k.var("partSet", partSet, SpriteSort::part_sheet);
    k.var("shootTimes", &oKraggnat::shootTimes);
    k.var("repeatshot", &oKraggnat::repeatshot);
    k.var("dashcount", &oKraggnat::dashcount);
    k.var("moveout", &oKraggnat::moveout);
    k.var("out", &oKraggnat::out);
    k.var("hurt", &oKraggnat::hurt);
    k.collision<oBlueball>(&oKraggnat::on_ball);
    k.collision<oFist>(&oKraggnat::on_fist);
});

} // namespace

const FusionRules& kraggnat_rules() {
    return kRules;
}

const FusionRules& oKraggnat::rules() const {
    return kRules;
}

void oKraggnat::create() {
    FusionBoss::create();
    shootTimes = kRuns;
    repeatshot = harder_fight() ? kHardRepeats : 0;
    alarm[0] = kFirstRun;
}

void oKraggnat::alarm0() {
    sprite_set_framed(*this, spr_kraggnat_shoot, 0);
}

void oKraggnat::alarm1() {
    moveout = 1;
    hurt = 0;
    hspeed = static_cast<float>(-image_xscale * kBackSpeed);
}

void oKraggnat::alarm2() {
    hspeed = static_cast<float>(image_xscale * kDashSpeed);
    alarm[3] = kDashLength;
    sound(kSndDash);
}

void oKraggnat::alarm3() {
    speed = 0;
    mask_index = mask_kraggnat_dash;
    const bool left = real_lt(x, kMiddle);
    if (!real_eq(dashcount, kDashes)) {
        dashcount += 1;
        sprite_set_framed(*this, spr_kraggnat_dash, 0);
        y = static_cast<float>(choose({kLow, kHigh}));
        image_xscale = left ? 1 : -1;
        x = static_cast<float>(left ? kDashLeft : kDashRight);
        hspeed = static_cast<float>(image_xscale * kCreep);
        alarm[2] = kDashWait;
    } else {
        mask_index = mask_kraggnat_return;
        sprite_set_framed(*this, spr_kraggnat_idle, 0);
        y = ystart;
        image_xscale = left ? 1 : -1;
        x = static_cast<float>(left ? kReturnLeft : kReturnRight);
        hspeed = static_cast<float>(image_xscale * kGlideSpeed);
        alarm[4] = kGlide;
        shootTimes = kRuns;
        dashcount = 0;
    }
}

void oKraggnat::alarm4() {
    hspeed = 0;
    alarm[0] = kSettle;
}

void oKraggnat::step() {
    if ((real_lt(x, -kOffScreen) || real_gt(x, room_width() + kOffScreen)) && real_eq(moveout, 1)) {
        dashcount = 0;
        moveout = 0;
        alarm[3] = 1;
    }
    if (real_lt(y, kAboveRoom) && real_eq(out, 1)) {
        out = 0;
        dashcount = kDashes;
        alarm[3] = 1;
    }
    if (sprite_index == spr_kraggnat_shoot && real_eq(image_index, kShotFrame)) {
        instance_create_layer<oBlueball>(static_cast<float>(x + kShotDx * image_xscale),
                                         static_cast<float>(y + kShotDy), "Instances");
        sound(kSndBall);
        if (real_gt(repeatshot, 0)) {
            image_index = kRewindFrame;
            repeatshot -= 1;
        }
    }
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    if (real_le(hp, 0)) fusion_defeat(*this);
}

// Only this very ball counts, and only inside the ball rectangle; every ball that touches the
// body bursts.
void oKraggnat::on_ball(oBlueball& ball) {
    const bool inside = collision_rectangle(x + kBallLeft, y - kHalfHeight, x + kBallRight,
                                            y + kHalfHeight, ball.id, this) != nullptr;
    if (inside && real_eq(hurt, 0)) {
        sprite_set_framed(*this, spr_kraggnat_hurt, 0);
        sound(kSndHit);
        alarm[1] = -1;
        alarm[0] = -1;
        fusion_hit(*this);
        hurt = 1;
        sound(kSndHurt);
    }
    effect(ball.x, ball.y, spr_fx_kraggnat_burst, kBurstDepth, 1);
    sound(kSndBurst);
    ball.instance_destroy();
}

// In a dash the fist hurts it in front, spent or not; then an unspent fist bounces.
void oKraggnat::on_fist(oFist& fist) {
    if (sprite_index == spr_kraggnat_dash &&
        collision_rectangle(x, y - kHalfHeight, x + kFront * image_xscale, y + kHalfHeight, fist.id,
                            this)) {
        hspeed = 0;
        alarm[2] = -1;
        alarm[3] = -1;
        fusion_hit(*this);
        sound(kSndHurt);
        sound(kSndFistHit);
        fist.strike();
        out = 1;
        sprite_set_framed(*this, spr_kraggnat_hurt, 0);
    }
    fusion_fist_bounce(fist);
}

void oKraggnat::animation_end() {
    if (sprite_index == spr_kraggnat_shoot) {
        sprite_set_framed(*this, spr_kraggnat_idle, 0);
        shootTimes -= 1;
        if (harder_fight()) repeatshot = kHardRepeats;
        if (real_gt(shootTimes, 0))
            alarm[0] = kNextRun;
        else
            alarm[1] = kBackOut;
    }
    if (sprite_index == spr_kraggnat_hurt) {
        sprite_set_framed(*this, spr_kraggnat_idle, 0);
        if (real_eq(out, 1))
            vspeed = static_cast<float>(-kFlyUp);
        else
            alarm[1] = kBackOut;
    }
}

void oKraggnat::draw() {
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_self(anim, *this, static_cast<int>(partSet), image_xscale);
}

} // namespace kv
