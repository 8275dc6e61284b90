// The secret boss's spike rows, and the Glimmet that flies into the boss.
#include "bosses/secret/secret_boss.h"
#include "core/sound.h"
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

namespace kv {

namespace {
constexpr int kSndSlide = snd_rumble, kSprGlimmetGone = spr_fx_sparkle;
constexpr float kAccel = 0.2f, kMaxSlide = 3.5f, kShove = 3;
constexpr float kStopAt = -64, kParkAt = -63;
constexpr double kEmitterY = 256;
constexpr double kGlimmetSpeed = 4, kGlimmetReach = 4;

// The trail a sliding row leaves.
void spikes_pictures() {
    sprite_art_make(spr_fx_secret_spikes_trail);
}

KindRegistration<oSecretBoss_spikes> reg_spikes("oSecretBoss_spikes",
                                                [](KindBuilder<oSecretBoss_spikes>& k) {
                                                    k.pictures(spikes_pictures);
                                                    k.var("slide", &oSecretBoss_spikes::slide)
                                                        .var("emi", &oSecretBoss_spikes::emi)
                                                        .var("snd", &oSecretBoss_spikes::snd);
                                                });
KindRegistration<oSecretGlimmet> reg_glimmet("oSecretGlimmet");
} // namespace

void oSecretBoss_spikes::create() {
    image_speed = 0;
    image_index = 0;
    image_xscale = -1;
    image_alpha = 0.5f;
    alarm[0] = 20;
    emi = emitter_init(*this);
}

void oSecretBoss_spikes::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}

// A room change removes the row without its destroy event.
void oSecretBoss_spikes::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}

void oSecretBoss_spikes::alarm0() {
    slide = 1;
}

void oSecretBoss_spikes::alarm1() {
    if (real_gt(image_alpha, 0)) {
        image_alpha -= 0.1f;
        alarm[1] = 1;
    } else {
        instance_destroy();
    }
}

void oSecretBoss_spikes::step() {
    const int e = static_cast<int>(emi);
    audio_emitter_position(e, x, kEmitterY, 0);
    if (slide > 0.5) {
        if (real_lt(image_alpha, 1))
            image_alpha += 0.1f;
        else
            effect(x, y + random_range(0, 32), spr_fx_secret_spikes_trail, -9, 1);
        hspeed = static_cast<float>(clamp(hspeed + image_xscale * kAccel, -kMaxSlide, kMaxSlide));
        if (!audio_is_playing(static_cast<int>(snd)))
            snd = audio_play_sound_on(e, kSndSlide, false, 1);
        if (real_eq(image_xscale, -1) && x <= kStopAt) {
            slide = 0;
            hspeed = 0;
            x = kParkAt;
            alarm[1] = 1;
            audio_stop_sound(static_cast<int>(snd));
        }
    }
    // The shove comes on every step of contact, also while the hero cannot be hurt.
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) {
        hurtplayer();
        for (oPlayer* p : with<oPlayer>()) {
            p->onIce = 1;
            p->xspeed = image_xscale * kShove;
        }
    }
}

void oSecretBoss_spikes::draw() {
    draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, c_white, image_alpha);
}

// Aims at the boss's position of this step; the reach is measured before this step's motion.
// With no boss left it flies on as it was.
void oSecretGlimmet::step() {
    const oSecretBoss* boss = first<oSecretBoss>();
    if (!boss) return;
    const double bx = boss->x, by = boss->y;
    move_towards_point(bx, by, kGlimmetSpeed);
    if (point_distance(x, y, bx, by) <= kGlimmetReach) {
        instance_destroy();
        effect(x, y, kSprGlimmetGone, -21, 1);
    }
}

} // namespace kv
