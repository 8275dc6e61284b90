// The first fight's attacks: the sections of the villain's step timed by the frame of his
// animation. "At frame N" holds on every step the animation spends on frame N (the sprites run
// at one frame a step, so once a pass); "exactly at N" is the tolerant equality of image_index.
// Where a section sets image_index back, the animation loops over a stretch once per shot.
#include <array>
#include <cmath>

#include "bosses/gloomkin/darkball.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "core/boss_difficulty.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"

namespace kv {

using namespace vexhollow;

namespace {

constexpr double kHandDx = 52, kHandDy = -44;     // times image_xscale; the throws leave here
constexpr double kRaisedDx = 45, kRaisedDy = -74; // the raised hand: the drops and the thunder
constexpr double kOrbDx = -50, kOrbDy = -74;      // the orb point: the laser shots
constexpr double kFloorLine = 224;                // the flames fly at this height
constexpr double kFlameSpeed = 6, kDarkballSpeed = 3, kShotSpeed = 5;
constexpr double kAimAbove = 24;
constexpr double kBoxLeft = 16, kBoxRight = 304, kBoxTop = 16,
                 kBoxBottom = 224; // the ball's centre
constexpr double kBandLeft = 0, kBandTop = 216, kBandRight = 320,
                 kBandBottom = 240; // the floor band
constexpr double kBandSparkY = 232;

bool at_frame(const Instance& self, double n) {
    return real_eq(std::floor(self.image_index), n);
}
bool exactly_at(const Instance& self, double n) {
    return real_eq(self.image_index, n);
}

// The flames' targets on the floor line, by phase; phase 3's crawl afterwards.
struct FlameThrow {
    std::array<double, 3> targets;
    size_t count;
};
constexpr std::array<FlameThrow, 4> kFlameThrows{{
    {{160}, 1},
    {{106, 214}, 2},
    {{160, 80, 240}, 3},
    {{0, 320}, 2},
}};

} // namespace

// Dark dust falls off him in every state but the ball.
void oVexhollow::drip() {
    if (real_eq(subPhase, 4)) return;
    const double dx = random_range(-32, 32);
    auto* e = instance_create_layer<oEffect>(static_cast<float>(x + dx), y - 8, "Instances");
    e->vspeed = static_cast<float>(random_range(1, 2));
    e->sprite_index = kSprDust;
    e->depth = -10;
}

void oVexhollow::raise_shield(int entry, double yy, double dir, double burst_dy) {
    auto* s = instance_create_layer<oVexhollowShield>(x, static_cast<float>(y + yy), "Instances");
    shield[static_cast<size_t>(entry)] = s->id;
    s->yy = yy;
    s->dir = dir;
    effect(x, y + burst_dy, kSprBurst, -14, 1);
    sound_here(kSndThrow, x, y + burst_dy, false, 1);
}

// While the shoot animation plays: the shield raise at home, the flame throw at the upper post,
// the swaying pairs at the lower post and the dark balls while he waits for the orb.
void oVexhollow::shoot_actions() {
    const double hx = x + kHandDx * image_xscale, hy = y + kHandDy;
    if (real_eq(subPhase, 0)) {
        if (exactly_at(*this, 11)) {
            audio_play_sound(kSndShields, 1, false);
            raise_shield(0, -8, 0, -16);
        }
        if (exactly_at(*this, 16)) raise_shield(1, -32, 2, -32);
        if (exactly_at(*this, 21) && (phase >= 1 || harder_fight())) raise_shield(2, -56, 1, -48);
        if (exactly_at(*this, 26) && (phase >= 2 || harder_fight())) raise_shield(3, -80, 3, -64);
    }
    if (real_eq(subPhase, 2) && at_frame(*this, 22)) {
        sound_here(kSndThrow, hx, hy, false, 1);
        const int p = static_cast<int>(phase);
        if (p >= 0 && p < static_cast<int>(kFlameThrows.size())) {
            const FlameThrow& t = kFlameThrows[static_cast<size_t>(p)];
            for (size_t i = 0; i < t.count; ++i) {
                const double tx = t.targets[i];
                auto* f = instance_create_layer<oDarkballFlame>(
                    static_cast<float>(hx), static_cast<float>(hy), "Instances");
                f->move_towards_point(tx, kFloorLine, kFlameSpeed);
                if (p == 3) f->move = 1;
            }
        }
    }
    if (real_eq(subPhase, 9) && exactly_at(*this, 22)) {
        sound_here(kSndThrow, hx, hy, false, 1);
        for (float vs : {-5.5f, 5.5f}) {
            auto* b = instance_create_layer<oSwaybullet>(static_cast<float>(hx),
                                                         static_cast<float>(hy), "Instances");
            b->vspeed = vs;
            b->hspeed = -2;
        }
        swayTimes -= 1;
    }
    if (real_eq(subPhase, 17) && at_frame(*this, 22)) {
        sound_here(kSndThrow, hx, hy, false, 1);
        auto* ball = instance_create_layer<oDarkball>(static_cast<float>(hx),
                                                      static_cast<float>(hy), "Instances");
        if (const oPlayer* hero = first<oPlayer>())
            ball->move_towards_point(hero->x, hero->y - kAimAbove, kDarkballSpeed);
    }
}

// A laser shot from the orb at frame 16, the animation looping from 10 while shots are left.
void oVexhollow::laser_shot() {
    if (!(laser > 0.5) || !(shootTimes > 0) || !at_frame(*this, 16)) return;
    image_index = 10;
    const double ox = x + kOrbDx, oy = y + kOrbDy;
    sound_here(kSndLaser, ox, oy, false, 1);
    auto* shot = instance_create_layer<oCorelitShot>(static_cast<float>(ox), static_cast<float>(oy),
                                                     "Instances");
    shot->direction = static_cast<float>(laserAngle);
    shot->speed = static_cast<float>(kShotSpeed);
    shootTimes -= 1;
    laserAngle -= 5;
}

// While the throw animation plays: the falling-flame volley (a drop at frame 20, looping from
// 12) and the thunder (the wind-up at 9, a loop at 27 from 22 with the strikes at 9 and 7).
void oVexhollow::throw_actions() {
    const double rx = x + kRaisedDx * image_xscale, ry = y + kRaisedDy;
    if (real_eq(subPhase, 3) && at_frame(*this, 20) && shootTimes > 0) {
        shootTimes -= 1;
        image_index = 12;
        instance_create_layer<oFlamefall>(static_cast<float>(rx), static_cast<float>(ry),
                                          "Instances");
        sound_here(kSndThrow, rx, ry, false, 1);
        if (real_le(shootTimes, 0)) alarm[3] = 100;
    }
    if (real_eq(subPhase, 7)) {
        if (at_frame(*this, 9)) {
            audio_play_sound(kSndThunder, 1, false);
            effect(rx, ry, kSprThunder, -14, 1);
            thunder_flash();
        }
        if (at_frame(*this, 27) && thunder > 0) {
            thunderhurt = 1;
            if (real_eq(thunder, 9) || real_eq(thunder, 7)) {
                audio_play_sound(kSndStrike, 1, false);
                effect(x - 80, y - 32, kSprStrike, -14, 1);
                thunder_flash();
            }
            thunder -= 1;
            image_index = 22;
            if (real_le(thunder, 0)) {
                sprite_set_framed(*this, kIdle, 0);
                alarm[2] = 10;
                thunderhurt = 0;
            }
        }
    }
}

// The ball: its mask, a trail, the contact hurt and the rebounds strictly beyond the box.
// Every other state takes the body's mask.
void oVexhollow::ball_run() {
    if (!real_eq(subPhase, 4)) {
        mask_index = kBodyMask;
        return;
    }
    mask_index = kBall;
    const double dx = irandom_range(-8, 8);
    const double dy = irandom_range(-8, 8);
    effect(x + dx, y + dy, kSprDust, -11, 1);
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    if (x < kBoxLeft) {
        x = static_cast<float>(kBoxLeft);
        hspeed = -hspeed;
        sound_here(kSndRebound, x, y, false, 1);
    }
    if (x > kBoxRight) {
        x = static_cast<float>(kBoxRight);
        hspeed = -hspeed;
        sound_here(kSndRebound, x, y, false, 1);
    }
    if (y < kBoxTop) {
        y = static_cast<float>(kBoxTop);
        vspeed = -vspeed;
        sound_here(kSndRebound, x, y, false, 1);
    }
    if (y > kBoxBottom) {
        y = static_cast<float>(kBoxBottom);
        vspeed = -vspeed;
        sound_here(kSndRebound, x, y, false, 1);
    }
}

// While the thunder holds the floor: sparks along it, and the hero in the band is hurt.
void oVexhollow::electrified_floor() {
    for (int i = 0; i < 3; ++i)
        effect(random_range(0, 320), kBandSparkY, kSprThunder, -14, 1);
    if (instance_exists<oPlayer>() && collision_rectangle<oPlayer>(band_zone(), this)) hurtplayer();
}

HurtRect oVexhollow::band_zone() const {
    return {kBandLeft, kBandTop, kBandRight, kBandBottom};
}

} // namespace kv
