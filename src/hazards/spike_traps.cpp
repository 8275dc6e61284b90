// The spike traps: the horizontal one sleeps until the hero comes into the stretch ahead of it,
// wakes and rolls on until far past the view; the rising ones rise from the moment they appear,
// their loop louder as the hero comes nearer. They pass through everything.
#include "hazards/spike_traps.h"

#include <cmath>

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "core/view_size.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/rules.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kWake = snd_knives;
constexpr double kWakeReach = 240, kWakeHalfHeight = 32;
constexpr double kTopSpeed = 2, kGain = 0.05;
constexpr double kViewWidth = kWideViewWidth; // in both aspect ratios
constexpr double kGoneAhead = 128;
constexpr double kRiseTop = -1;
constexpr double kGoneAbove = 32;
constexpr double kSilentAt = 320; // the rising loop is silent this far from the hero

void draw_spiket(Instance& self, const char* anim, double xscale) {
    anim_draw_self(anim, self, spr_spiket_parts, xscale);
}
} // namespace

// ---- the horizontal trap ----
void oSpiketHor::create() {
    emi = emitter_init(*this);
}

void oSpiketHor::step() {
    audio_emitter_position(static_cast<int>(emi), x, y, 0);
    if (instance_exists<oPlayer>()) {
        // The wake stretch lies ahead only, in the rolling direction.
        const bool ahead =
            collision_rectangle<oPlayer>(x, y - kWakeHalfHeight, x + kWakeReach * dirx,
                                         y + kWakeHalfHeight, this) != nullptr;
        if ((ahead || flag(instaAwake)) && flag(sleep)) {
            sleep = 0;
            sprite_set_framed(*this, spr_spiket_hor_wakeup, 0);
            image_index = 1;
            audio_play_sound_on(static_cast<int>(emi), kWake, false, 1);
        }
        hurt_on_contact(*this);
    }
    image_xscale = static_cast<float>(dirx);
    if (!audio_is_playing(static_cast<int>(sndL)) && !flag(sleep))
        sndL = audio_play_sound_on(static_cast<int>(emi), snd_loop, true, 1);
    if (flag(move)) {
        if (real_eq(dirx, 1) && real_lt(hspeed, kTopSpeed)) hspeed += static_cast<float>(kGain);
        if (real_eq(dirx, -1) && real_gt(hspeed, -kTopSpeed)) hspeed -= static_cast<float>(kGain);
        if (!flag(sleep)) {
            const double vx = camera_get_view_x(view_camera0);
            if (real_eq(dirx, 1) && x > vx + kViewWidth + kGoneAhead)
                instance_destroy();
            else if (real_eq(dirx, -1) && x < vx - kGoneAhead)
                instance_destroy();
        }
    }
}

void oSpiketHor::animation_end() {
    if (sprite_index != spr_spiket_hor_wakeup) return;
    sprite_set_framed(*this, spr_spiket_hor_move, 0);
    move = 1;
}

// Awake, the trap is its body of spikes rolling over the whole box it hurts by, its pose's
// picture turning through the frames, with its face and the dirt it throws up over it. The
// waking pose's frames stand above and behind its anchor: they are drawn where the rolling
// ones stand, so that the body does not jump as it starts to roll.
void oSpiketHor::draw() {
    if (!in_view(*this, 128)) return;
    if (sprite_index == spr_spike_traps_asleep) {
        draw_sprite_ext(spr_spike_traps_asleep, 0, x, y, static_cast<float>(dirx), image_yscale, 0,
                        c_white, 1);
        return;
    }
    const bool waking = sprite_index == spr_spiket_hor_wakeup;
    if (!waking && sprite_index != spr_spiket_hor_move) return;
    const int dx = sprite_get_xoffset(sprite_index) - sprite_get_xoffset(spr_spiket_hor_move);
    const int dy = sprite_get_yoffset(sprite_index) - sprite_get_yoffset(spr_spiket_hor_move);
    draw_sprite_ext(sprite_index, static_cast<int>(std::floor(image_index)), x + dx * dirx, y + dy,
                    static_cast<float>(dirx), image_yscale, 0, c_white, 1);
    draw_spiket(*this, waking ? "anim_spiket_hor_wakeup" : "anim_spiket_hor_move", dirx);
}

void oSpiketHor::outside_room() {
    instance_destroy();
}

void oSpiketHor::destroy() {
    audio_stop_sound(static_cast<int>(sndL));
    free_emitter(emi);
}

void oSpiketHor::room_end() {
    free_emitter(emi);
}

// ---- the rising traps ----
void SpiketRising::create() {
    emi = emitter_init(*this);
    sound_here(kWake, x, y, false, 1);
    sndL = audio_play_sound(snd_loop, 10, true);
}

void SpiketRising::step() {
    audio_emitter_position(static_cast<int>(emi), x, y, 0);
    if (instance_exists<oPlayer>()) {
        if (audio_is_playing(static_cast<int>(sndL))) {
            const double d = point_distance(x, y, hero_chest_x(), hero_chest_y());
            audio_sound_gain(static_cast<int>(sndL), 1 - clamp(d / kSilentAt, 0, 1), 0);
        }
        hurt_on_contact(*this);
    }
    if (real_gt(vspeed, kRiseTop)) vspeed -= static_cast<float>(kGain);
    if (!audio_is_playing(static_cast<int>(sndL)))
        sndL = audio_play_sound_on(static_cast<int>(emi), snd_loop, true, 1);
    if (y < camera_get_view_y(view_camera0) - kGoneAbove) instance_destroy();
}

void SpiketRising::outside_room() {
    audio_stop_sound(static_cast<int>(sndL));
    instance_destroy();
}

void SpiketRising::destroy() {
    audio_stop_sound(static_cast<int>(sndL));
    free_emitter(emi);
}

void SpiketRising::room_end() {
    free_emitter(emi);
}

// A rising trap is its column of spikes, drawn over the box that hurts, with its face on top
// and the dirt it breaks through.
void SpiketRising::draw_rising(const char* anim) {
    draw_sprite_ext(sprite_index, static_cast<int>(std::floor(image_index)), x, y, 1, image_yscale,
                    0, c_white, 1);
    draw_spiket(*this, anim, -1);
}
void oSpiketVerSmall::draw() {
    draw_rising("anim_spiket_ver_small");
}
void oSpiketVerBig::draw() {
    draw_rising("anim_spiket_ver_big");
}

static KindRegistration<oSpiketHor> reg_hor("oSpiketHor", [](KindBuilder<oSpiketHor>& k) {
    // It sleeps in a sprite of its own and wakes into its rolling body and its figure.
    k.pictures([] {
        sprite_art_make(spr_spiket_parts);
        sprite_art_make(spr_spiket_hor_wakeup);
        sprite_art_make(spr_spiket_hor_move);
    });
    k.var("dirx", &oSpiketHor::dirx);
    k.var("sleep", &oSpiketHor::sleep);
    k.var("move", &oSpiketHor::move);
    k.var("instaAwake", &oSpiketHor::instaAwake);
    k.var("emi", &oSpiketHor::emi);
    k.var("sndL", &oSpiketHor::sndL);
});
template <class T> static void rising_vars(KindBuilder<T>& k) {
    k.template var<double>("emi", &T::emi);
    k.template var<double>("sndL", &T::sndL);
}
static KindRegistration<oSpiketVerSmall> reg_small("oSpiketVerSmall", rising_vars<oSpiketVerSmall>);
static KindRegistration<oSpiketVerBig> reg_big("oSpiketVerBig", rising_vars<oSpiketVerBig>);

} // namespace kv
