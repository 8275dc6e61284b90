// The bad cake chase: the eyes surface when the villain's figure wakes them, free the hero, and
// rise with the lava towards the hero; at y 320 or higher they stop the music, fade their loop
// and close for good.
#include "bosses/chessmaster/chessmaster.h"
#include "core/controller.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/liquids/liquids.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kSubEye = 0, kSubOver = 2, kSubPupil = 3;
constexpr double kEyeDx = 40, kPupilReach = 8, kAimDy = 24;
constexpr double kRise = -0.75, kDrift = 0.005, kTopLine = 320, kFade = 0.01;
constexpr double kClosingFrame = 6;
constexpr int kWatchWait = 30;
constexpr int kSndLoop = snd_rumble;
constexpr size_t kChaseSlot = 2;

// Once open the eyes are drawn in the parts of the open sprite: each eye, its pupil and the
// overlap.
void chase_pictures() {
    for (const int sub : {kSubEye, kSubOver, kSubPupil})
        sprite_art_make_frame(spr_badcake_open, sub);
}

KindRegistration<oBadcake_chase> reg("oBadcake_chase", [](KindBuilder<oBadcake_chase>& k) {
    k.pictures(chase_pictures);
    k.var("raydirL", &oBadcake_chase::raydirL);
    k.var("raydirR", &oBadcake_chase::raydirR);
    k.var("move", &oBadcake_chase::move);
    k.var("emi", &oBadcake_chase::emi);
});
} // namespace

void oBadcake_chase::create() {
    image_speed = 0;
    visible = false;
    emi = emitter_init(*this);
}

void oBadcake_chase::alarm0() {
    audio_play_sound_on(static_cast<int>(emi), kSndLoop, true, 1);
    audio_play_sound(snd_wake, 1, false);
    image_speed = 1;
    visible = true;
}

void oBadcake_chase::alarm1() {
    vspeed = static_cast<float>(kRise);
    move = 1;
    for (oLava* lava : with<oLava>())
        lava->yspeed = kRise;
    if (audio_is_playing(mus_boss_fight)) return;
    for (GameController* g : with<GameController>())
        g->music[kChaseSlot] = mus_boss_fight;
    if (GameController* g = first<GameController>())
        audio_play_sound(g->music[kChaseSlot], 1, true);
}

void oBadcake_chase::step() {
    if (const oPlayer* hero = first<oPlayer>()) {
        audio_emitter_position(static_cast<int>(emi), hero->x, y, 0);
        if (flag(move)) x = static_cast<float>(lerp(x, hero->x, kDrift));
    }
    // Risen high enough, even before it woke: the eyes close and the loop fades out.
    if (y <= kTopLine) {
        const int e = static_cast<int>(emi);
        audio_emitter_gain(e, audio_emitter_get_gain(e) - kFade);
        stop_all_music();
        image_speed = -1;
        vspeed = 0;
        sprite_set_framed(*this, spr_badcake_opening, kClosingFrame);
    }
}

void oBadcake_chase::animation_end() {
    if (sprite_index != spr_badcake_opening) return;
    if (real_eq(image_speed, -1)) {
        instance_destroy();
        return;
    }
    image_speed = 0;
    sprite_index = spr_badcake_open;
    alarm[1] = kWatchWait;
    for (oPlayer* hero : with<oPlayer>())
        hero->freeze = 0;
}

void oBadcake_chase::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}
// A room change removes the chase without its destroy event.
void oBadcake_chase::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}

void oBadcake_chase::draw() {
    const float lx = static_cast<float>(x - kEyeDx), rx = static_cast<float>(x + kEyeDx);
    if (sprite_index == spr_badcake_opening) {
        draw_sprite(sprite_index, static_cast<int>(image_index), lx, y);
        draw_sprite(sprite_index, static_cast<int>(image_index), rx, y);
        return;
    }
    draw_sprite(sprite_index, kSubEye, lx, y);
    draw_sprite(sprite_index, kSubEye, rx, y);
    if (const oPlayer* hero = first<oPlayer>()) {
        raydirL = point_direction(lx, y, hero->x, hero->y - kAimDy);
        raydirR = point_direction(rx, y, hero->x, hero->y - kAimDy);
    }
    draw_sprite(sprite_index, kSubPupil, static_cast<float>(lx + lengthdir_x(kPupilReach, raydirL)),
                static_cast<float>(y + lengthdir_y(kPupilReach, raydirL)));
    draw_sprite(sprite_index, kSubPupil, static_cast<float>(rx + lengthdir_x(kPupilReach, raydirR)),
                static_cast<float>(y + lengthdir_y(kPupilReach, raydirR)));
    draw_sprite(sprite_index, kSubOver, rx, y);
}

} // namespace kv
