// The secret boss's body: the orbit of its eight balls, the pulse of the core, the balls worn
// down by the rider's shots, the bobbing and the contact; the eye's hits, the drawing and the
// defeat (death pulses, the white fade, the run's end). Its attacks are in secret_attacks.cpp.
#include "bosses/secret/secret_boss.h"

#include <algorithm>

#include "bonus/bonus.h"
#include "bosses/gloomkin/darkball.h"
#include "bosses/secret/secret_rules.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "core/sound.h"
#include "core/view_size.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/mosquito_ride.h"
#include "story/transition.h"

namespace kv {

using namespace secret;

namespace {
constexpr int kSndEye = snd_boss_hurt, kSndBallHit = snd_wall, kSndBallBroken = snd_burst;
constexpr double kBallRadius = 40, kBallReach = 12, kBallShot = 15, kBallWhole = 255,
                 kBallGone = 270;
constexpr double kHitColour = 5, kBeaten = 255;
constexpr int kSparks = 10;
constexpr float kEyeDx = 16, kEyeDy = -64;

KindRegistration<oSecretBoss> reg("oSecretBoss", [](KindBuilder<oSecretBoss>& k) {
    k.var("ballAngle", &oSecretBoss::ballAngle)
        .var("ballSize", &oSecretBoss::ballSize)
        .var("ballSizeBonus", &oSecretBoss::ballSizeBonus)
        .var("ballSize_t", &oSecretBoss::ballSize_t)
        .var("ballColour", &oSecretBoss::ballColour)
        .var("spinSpeed", &oSecretBoss::spinSpeed)
        .var("finalAlpha", &oSecretBoss::finalAlpha)
        .var("eyeindex", &oSecretBoss::eyeindex)
        .var("phase", &oSecretBoss::phase)
        .var("subPhase", &oSecretBoss::subPhase)
        .var("dead", &oSecretBoss::dead)
        .var("projectiles", &oSecretBoss::projectiles)
        .var("dir", &oSecretBoss::dir)
        .var("t", &oSecretBoss::t)
        .var("ballx", &oSecretBoss::ballx)
        .var("bally", &oSecretBoss::bally)
        .var("ballhp", &oSecretBoss::ballhp);
    k.collision<oFist>(&oSecretBoss::on_fist);
    k.makes<oVexhollow2_laser, oSecretBoss_spikes, oSwaybullet, oDarkball>();
});

// A colour channel as the tint takes it: a whole number within 0 to 255.
int channel(double v) {
    return static_cast<int>(std::clamp(static_cast<double>(kv::round(v)), 0.0, 255.0));
}

bool present(double hp) {
    return hp <= kBallWhole;
}

} // namespace

void oSecretBoss::create() {
    subPhase = kOpening;
    alarm[0] = 120;
    vspeed = 1;
    ballx.fill(xstart);
    bally.fill(ystart);
    ballhp.fill(0);
}

void oSecretBoss::step() {
    if (real_gt(ballSizeBonus, 0)) ballSizeBonus -= 0.1;
    if (ballAngle >= 360)
        ballAngle -= 360;
    else
        ballAngle += spinSpeed;
    if (real_gt(ballSize, 1))
        ballSize_t = clamp(ballSize_t - 0.01, -0.05, 0.05);
    else if (real_lt(ballSize, 1))
        ballSize_t = clamp(ballSize_t + 0.01, -0.05, 0.05);
    ballSize += ballSize_t;
    for (int i = 0; i < kBalls; ++i) {
        ballx[i] = x + kBallRadius * dsin(t + 45 * i);
        bally[i] = y + kBallRadius * dcos(t + 45 * i);
    }
    t += 4;
    if (t >= 360) t -= 360;
    for (int i = 0; i < kSparks; ++i) {
        auto* e = instance_create_layer<oEffect>(x + kEyeDx, y + kEyeDy, "Instances");
        e->sprite_index = spr_spark;
        e->depth = -7;
        e->direction = static_cast<float>(random_range(0, 360));
        e->speed = static_cast<float>(random_range(6, 10));
    }
    shot_hits();
    if (y > ystart)
        vspeed -= 0.01f;
    else if (y < ystart)
        vspeed += 0.01f;
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y) && !(dead > 0.5)) hurtplayer();
}

// The shot nearest the core against the balls in index order: a shot that hits one is spent,
// so it wears down one ball at most.
void oSecretBoss::shot_hits() {
    oVimbo_shot* shot = instance_nearest<oVimbo_shot>(x, y);
    if (!shot) return;
    for (int i = 0; i < kBalls; ++i) {
        if (!collision_circle(ballx[i], bally[i], kBallReach, shot->id, nullptr) ||
            !present(ballhp[i]) || shot->used > 0.5)
            continue;
        ballhp[i] += kBallShot;
        if (!present(ballhp[i])) {
            effect(ballx[i], bally[i], kSprBallBurst, -11, 1);
            sound_here(kSndBallBroken, ballx[i], bally[i], false, 1);
            subPhase = kBreached;
        }
        sound_here(kSndBallHit, ballx[i], bally[i], false, 1);
        shot->strike();
    }
}

void oSecretBoss::restore_balls() {
    for (int i = 0; i < kBalls; ++i) {
        ballhp[i] = 0;
        effect(ballx[i], bally[i], kSprBallBurst, -11, 1);
    }
}

// The eye: guarded while every ball stands (the projectile flies on untouched); the first hit
// after a ball broke stops the attacks and breaks the rest; every counted hit reddens the core.
void oSecretBoss::on_fist(oFist& other) {
    if (!(other.used > 0.5) && ballColour < kBeaten) {
        if (!real_eq(subPhase, kOpen) && !real_eq(subPhase, kBreached)) return;
        if (real_eq(subPhase, kBreached)) {
            for (int a = 1; a <= 4; ++a)
                alarm[a] = -1;
            subPhase = kOpen;
            for (int i = 0; i < kBalls; ++i) {
                ballhp[i] = kBallGone;
                effect(ballx[i], bally[i], kSprBallBurst, -11, 1);
            }
            vexhollow::thunder_flash();
            spinSpeed = 20;
        }
        audio_play_sound(kSndEye, 1, false);
        ballSizeBonus = 1;
        ballColour += kHitColour;
        eyeindex = 3;
        alarm[8] = 10;
        const double c = ballColour;
        if (real_eq(c, 50) || real_eq(c, 100) || real_eq(c, 150) || real_eq(c, 200)) {
            phase += 1;
            subPhase = kGuarded;
            spinSpeed = 5;
            alarm[0] = 60;
            eyeindex = 2;
            alarm[8] = 30;
            restore_balls();
        }
        if (ballColour >= kBeaten) {
            stop_all_music();
            alarm[6] = 300;
            alarm[5] = 1;
            spinSpeed = 30;
            eyeindex = 2;
            dead = 1;
        }
    }
    other.strike();
}

// Its eye, its core and its balls, which it draws in place of its own sprite, are made with the
// room.
void oSecretBoss::room_start() {
    for (const int spr : {spr_secret_boss_eye, spr_secret_boss_core, spr_secret_boss_ball})
        sprite_art_make(spr);
}

void oSecretBoss::draw() {
    draw_sprite_ext(spr_secret_boss_eye, static_cast<int>(eyeindex), x + kEyeDx, y + kEyeDy, 1, 1,
                    0, c_white, 1);
    const auto scale = static_cast<float>(ballSize + ballSizeBonus);
    const int fade = channel(255 - ballColour);
    draw_sprite_ext(spr_secret_boss_core, 0, x, y, scale, scale, static_cast<float>(ballAngle),
                    make_colour_rgb(255, fade, fade), 1);
    for (int i = 0; i < kBalls; ++i) {
        if (!present(ballhp[i])) continue;
        const int c = channel(255 - ballhp[i]);
        draw_sprite_ext(spr_secret_boss_ball, 1, static_cast<float>(ballx[i]),
                        static_cast<float>(bally[i]), 1, 1, 0, make_colour_rgb(255, c, c), 1);
    }
    // Room coordinates: the room is one view, standing at (0, 0).
    draw_set_colour(c_white);
    draw_set_alpha(static_cast<float>(finalAlpha));
    draw_rectangle(0, 0, kWideViewWidth, kWideViewHeight, false);
    draw_set_alpha(1);
}

void oSecretBoss::alarm5() {
    eyeindex = 2;
    vexhollow::thunder_flash();
    audio_play_sound(kSndEye, 1, false);
    alarm[5] = 40;
}

void oSecretBoss::alarm6() {
    alarm[5] = -1;
    if (real_lt(finalAlpha, 1)) {
        finalAlpha += 0.01;
        alarm[6] = 1;
    } else {
        alarm[7] = 160;
    }
}

// The run is complete. Without a controller the screen stays white.
void oSecretBoss::alarm7() {
    if (!instance_exists<oBossrushController>()) return;
    transition_in(kRoomLobby);
    for (oBossrushController* c : with<oBossrushController>())
        c->alarm[2] = 1;
}

} // namespace kv
