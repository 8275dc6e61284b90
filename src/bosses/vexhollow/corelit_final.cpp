// The final orb: it holds the hero, hovers half a second, falls trailing sparkles until it is
// 64 pixels above him, opens into a growing colour disc and, after a thunder flash, gives him
// super mode, full health, the gold fist with bonus 3 and the super-mode music.
#include "bosses/vexhollow/vexhollow2_rules.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/draw_player.h"
#include "hero/player.h"
#include "ids/sounds.h"

namespace kv {

using namespace vexhollow2;

namespace {
constexpr float kFall = 4.4f;
constexpr double kAbove = 64, kJitter = 4, kGrowth = 2;
constexpr int kSndDisc = snd_charge, kSndFlash = snd_defeat, kSuperMusic = mus_title;
constexpr double kGiftBonus = 3;

// The gold fist it gives the hero, with the sparkle of its bonus on his thrown fist.
void gift_pictures() {
    make_gold_fist_sheets();
    sprite_art_make(fist_sparkle_sprite(kGiftBonus));
}

KindRegistration<oCorelit_final> reg("oCorelit_final", [](KindBuilder<oCorelit_final>& k) {
    k.pictures(gift_pictures);
    k.var("hue", &oCorelit_final::hue);
    k.var("huescale", &oCorelit_final::huescale);
    k.var("flash", &oCorelit_final::flash);
    k.var("circlesize", &oCorelit_final::circlesize);
});
} // namespace

void oCorelit_final::create() {
    for (oPlayer* p : with<oPlayer>())
        p->freeze = 1;
    alarm[0] = 30;
    make_glow();
}

void oCorelit_final::alarm0() {
    vspeed = kFall;
}

// Without a hero there is nobody to open for: the orb falls on.
void oCorelit_final::step() {
    if (hue < 255)
        hue += 1;
    else
        hue = 0;
    if (const oPlayer* hero = first<oPlayer>()) {
        if (y >= hero->y - kAbove && real_eq(flash, 0)) {
            flash = 1;
            audio_play_sound(kSndDisc, 1, true);
            audio_play_sound(kSndCall, 1, false);
            alarm[1] = 158;
        }
    } else {
        static bool logged = false;
        if (!logged) {
            logged = true;
            show_debug_message("oCorelit_final: no hero in the room; the orb does not open");
        }
    }
    if (real_eq(flash, 1)) {
        circlesize += kGrowth;
    } else {
        const double a = random_range(-kJitter, kJitter);
        const double b = random_range(-kJitter, kJitter);
        effect(x + a, y + b, kSprOrbSpark, -11, 1);
    }
}

void oCorelit_final::alarm1() {
    vexhollow::thunder_flash();
    audio_play_sound(kSndFlash, 1, false);
    audio_stop_sound(kSndDisc);
    alarm[2] = 10;
}

void oCorelit_final::alarm2() {
    for (oPlayer* p : with<oPlayer>()) {
        p->freeze = 0;
        p->supermode = 1;
    }
    global.healthCurrent = global.healthMax;
    global.fistType = 1;
    global.fistBonus = kGiftBonus;
    for (GameController* g : with<GameController>()) {
        g->music[kMusicSlot] = kSuperMusic;
        audio_play_sound(g->music[kMusicSlot], 10, true);
    }
    instance_destroy();
}

// The disc's colour stays set to the hue.
void oCorelit_final::draw() {
    draw_glow(*this, hue, huescale);
    if (real_eq(flash, 1)) {
        draw_set_colour(make_colour_hsv(hue, 255, 255));
        draw_circle(x, y, static_cast<float>(circlesize), false);
    }
}

} // namespace kv
