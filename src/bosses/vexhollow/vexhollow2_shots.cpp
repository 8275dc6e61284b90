// The final form's projectiles: the laser (warning line, beam, narrowing), the weaving pea
// shot, the sweeping wall of fists and the Grumblet ball that lands as a chomping Grumblet.
#include <cmath>

#include "bosses/secret/secret_boss.h"
#include "bosses/vexhollow/vexhollow2_rules.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"

namespace kv {

using namespace vexhollow2;

namespace {
constexpr int kSndSweep = snd_throw, kSndRoll = snd_rumble, kSndLand = snd_snap;
constexpr float kPull = 0.2f, kAccel = 0.2f, kMaxSweep = 3.5f, kPush = 3;
constexpr float kStopRight = 272, kStopLeft = 48;
constexpr double kOffEdge = 96;
constexpr int kWallCopies = 9, kWallStep = 32;
constexpr double kBeamProbe = 8;

KindRegistration<oVexhollow2_laser> reg_laser("oVexhollow2_laser",
                                              [](KindBuilder<oVexhollow2_laser>& k) {
                                                  k.var("sound", &oVexhollow2_laser::sound);
                                                  k.var("hurt", &oVexhollow2_laser::hurt);
                                              });
KindRegistration<oVexhollow2_peashot> reg_pea("oVexhollow2_peashot",
                                              [](KindBuilder<oVexhollow2_peashot>& k) {
                                                  k.var("hue", &oVexhollow2_peashot::hue);
                                              });
KindRegistration<oVexhollow2_fist> reg_fist("oVexhollow2_fist",
                                            [](KindBuilder<oVexhollow2_fist>& k) {
                                                k.var("slide", &oVexhollow2_fist::slide);
                                                k.var("emi", &oVexhollow2_fist::emi);
                                                k.var("snd", &oVexhollow2_fist::snd);
                                            });
KindRegistration<oVexhollow2_grumbletball> reg_ball("oVexhollow2_grumbletball");

void hurt_on_touch(const Instance& self) {
    if (instance_exists<oPlayer>() && self.place_meeting<oPlayer>(self.x, self.y)) hurtplayer();
}
} // namespace

void oVexhollow2_laser::create() {
    image_xscale = 0.1f;
    image_alpha = 0.7f;
    alarm[0] = 20;
    alarm[3] = 1;
}

void oVexhollow2_laser::alarm0() {
    image_xscale = 1;
    if (sound > 0.5) audio_play_sound(snd_vexhollow2_shots_laser, 1, false);
    alarm[1] = 1;
    alarm[2] = 30;
    hurt = 1;
}

void oVexhollow2_laser::alarm1() {
    image_alpha = real_eq(image_alpha, 1) ? 0.7f : 1.0f;
    alarm[1] = 2;
}

void oVexhollow2_laser::alarm2() {
    if (real_le(image_xscale, 0)) {
        instance_destroy();
        return;
    }
    image_xscale = image_xscale - 0.1f;
    alarm[2] = 1;
}

void oVexhollow2_laser::alarm3() {
    effect(x, y, kSprBurst, -15, 1);
    alarm[3] = 10;
}

// Upright or level, the beam is its own box. A slanted one (the secret boss's fans) would fill
// a box far wider than the beam, which no rider could escape: it is tested along its length,
// as a row of discs as wide as the beam.
void oVexhollow2_laser::step() {
    if (!(hurt > 0.5)) return;
    if (std::fmod(std::fabs(static_cast<double>(image_angle)), 90.0) == 0) {
        hurt_on_touch(*this);
        return;
    }
    if (!instance_exists<oPlayer>()) return;
    for (const HurtCircle& disc : beam_zone()) {
        if (collision_circle<oPlayer>(disc, nullptr)) {
            hurtplayer();
            return;
        }
    }
}

std::vector<HurtCircle> oVexhollow2_laser::beam_zone() const {
    const double dir = 270 + image_angle; // the sprite hangs from its top centre
    const double length =
        sprite_get_height(sprite_index) * std::fabs(static_cast<double>(image_yscale));
    const double half =
        sprite_get_width(sprite_index) * std::fabs(static_cast<double>(image_xscale)) / 2;
    std::vector<HurtCircle> discs;
    if (half <= 0) return discs;
    for (double d = 0; d <= length; d += kBeamProbe)
        discs.push_back({x + lengthdir_x(d, dir), y + lengthdir_y(d, dir), half});
    return discs;
}

// A laser of the secret boss rides up and down with it.
void oVexhollow2_laser::end_step() {
    if (const oSecretBoss* boss = first<oSecretBoss>()) y = boss->y;
}

// Pulled back towards its starting height; gone 96 pixels past either side of the room.
void oVexhollow2_peashot::step() {
    if (hue < 255)
        hue += 0.5;
    else
        hue = 0;
    if (y > ystart && !real_eq(y, ystart))
        vspeed -= kPull;
    else if (y < ystart && !real_eq(y, ystart))
        vspeed += kPull;
    if (x < -kOffEdge || x > room_width() + kOffEdge) instance_destroy();
    hurt_on_touch(*this);
}

void oVexhollow2_peashot::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, 1, 1, 0,
                    make_colour_hsv(hue, 255, 255), 1);
}

void oVexhollow2_fist::create() {
    image_speed = 0;
    image_index = 0;
    alarm[0] = 20;
    image_alpha = 0.5f;
    emi = emitter_init(*this);
}

void oVexhollow2_fist::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}

// A room change removes the wall without its destroy event.
void oVexhollow2_fist::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}

void oVexhollow2_fist::alarm0() {
    slide = 1;
    audio_play_sound(kSndSweep, 1, false);
}

void oVexhollow2_fist::alarm1() {
    if (real_le(image_alpha, 0)) {
        instance_destroy();
        return;
    }
    image_alpha -= 0.1f;
    alarm[1] = 1;
}

// The wall hits at any height: only the hero's x is tested, so only a hero beyond its stop
// line is safe.
void oVexhollow2_fist::step() {
    const int e = static_cast<int>(emi);
    audio_emitter_position(e, x, kFloor, 0);
    if (slide > 0.5) {
        if (real_lt(image_alpha, 1)) {
            image_alpha += 0.1f;
        } else {
            for (int i = 0; i < 2; ++i)
                effect(x, random_range(0, 270), kSprFistSpark, -9, 1);
        }
        hspeed = static_cast<float>(clamp(hspeed + image_xscale * kAccel, -kMaxSweep, kMaxSweep));
        if (!audio_is_playing(static_cast<int>(snd)))
            snd = audio_play_sound_on(e, kSndRoll, false, 1);
        const bool right = real_eq(image_xscale, 1);
        if ((right && x >= kStopRight) || (real_eq(image_xscale, -1) && x <= kStopLeft)) {
            slide = 0;
            hspeed = 0;
            x = right ? kStopRight : kStopLeft;
            alarm[1] = 1;
            audio_stop_sound(static_cast<int>(snd));
        }
    }
    const oPlayer* hero = first<oPlayer>();
    if (hero && hero->x >= bbox_left() && hero->x <= bbox_right() && real_eq(image_alpha, 1)) {
        hurtplayer();
        for (oPlayer* p : with<oPlayer>()) {
            p->onIce = 1;
            p->xspeed = image_xscale * kPush;
        }
    }
}

void oVexhollow2_fist::draw() {
    for (int i = 0; i < kWallCopies; ++i)
        draw_sprite_ext(sprite_index, 0, x, y + static_cast<float>(kWallStep * i), image_xscale,
                        image_yscale, 0, c_white, image_alpha);
}

void oVexhollow2_grumbletball::create() {
    gravity = 0.2f;
}

// Landing makes a chomping Grumblet facing the hero (left when he stands at its x); the ball
// still hurts in that step.
void oVexhollow2_grumbletball::step() {
    if (y >= kFloor) {
        y = static_cast<float>(kFloor);
        sound_here(kSndLand, x, kFloor, false, 1);
        auto* chomp =
            instance_create_layer<oGrumbletChomp>(x, static_cast<float>(kFloor), "Instances");
        if (const oPlayer* hero = first<oPlayer>()) chomp->dirx = hero->x <= x ? -1 : 1;
        instance_destroy();
    }
    image_angle = direction;
    hurt_on_touch(*this);
    if (y > room_height() + 32) instance_destroy();
}

} // namespace kv
