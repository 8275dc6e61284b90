// The final defeat: the music stops and the villain pulses with thunder; after a second he
// glides to the centre at half a pixel a step, glowing ever faster, rests, speaks his last
// lines (none in a boss rush), winds up and bursts under a growing black disc; 300 steps later
// the room changes: the story's last room, or through the boss rush. Without a hero and outside
// a rush he stays glowing at the centre.
#include <array>

#include "bonus/bonus.h"
#include "bosses/vexhollow/vexhollow2_rules.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "core/boss_difficulty.h"
#include "core/sound.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "story/dialogue.h"
#include "story/transition.h"

namespace kv {

using namespace vexhollow2;

namespace {
constexpr double kWordsBonus = 35;
constexpr int kPulseEvery = 30;
constexpr int kSndBurst1 = snd_pop;

constexpr std::array<DialogueLine, 3> kLastWords{{
    {"VEXHOLLOW", "YOU CANNOT DEFEAT ME, YOU WORTHLESS EXCUSE OF A \"HERO\"!"},
    {"VEXHOLLOW", "AS LONG AS THERE IS EVIL IN THIS WORLD, I SWEAR I WILL COME BACK!"},
    {"VEXHOLLOW", "I ALWAYS DO!"},
}};

KindRegistration<oVexhollow2_dead> reg("oVexhollow2_dead", [](KindBuilder<oVexhollow2_dead>& k) {
    k.var("hue", &oVexhollow2_dead::hue);
    k.var("huespeed", &oVexhollow2_dead::huespeed);
    k.var("huescale", &oVexhollow2_dead::huescale);
    k.var("done", &oVexhollow2_dead::done);
    k.var("destroyed", &oVexhollow2_dead::destroyed);
    k.var("spheresize", &oVexhollow2_dead::spheresize);
});

void sparks(const Instance& self, int n) {
    for (int i = 0; i < n; ++i) {
        Instance& e = spark(self.x, self.y);
        e.direction = static_cast<float>(random_range(0, 360));
        e.speed = static_cast<float>(random_range(6, 10));
    }
}

void pulse() {
    vexhollow::thunder_flash();
    audio_play_sound(kSndThunder, 1, false);
}
} // namespace

void oVexhollow2_dead::create() {
    alarm[0] = 60;
    vexhollow::thunder_flash();
    stop_all_music();
    audio_play_sound(kSndThunder, 1, false);
    alarm[1] = kPulseEvery;
    if (harder_fight()) sprite_index = kHurt.hard;
    make_glow();
}

void oVexhollow2_dead::alarm0() {
    move_towards_point(kCentreX, kCentreY, 0.5);
}

void oVexhollow2_dead::alarm1() {
    pulse();
    alarm[1] = kPulseEvery;
}

void oVexhollow2_dead::alarm2() {
    if (instance_exists<oBossrushController>())
        alarm[3] = 10;
    else
        hand_dialogue(kLastWords, kWordsBonus);
}

void oVexhollow2_dead::alarm3() {
    audio_play_sound(kSndCall, 10, false);
    alarm[4] = 158;
}

void oVexhollow2_dead::alarm4() {
    alarm[1] = -1;
    vexhollow::thunder_flash();
    audio_play_sound(kSndBurst1, 1, false);
    audio_play_sound(snd_vexhollow2_dead_burst2, 1, false);
    sparks(*this, 40);
    destroyed = 1;
    depth = -30;
    for (oPlayer* p : with<oPlayer>()) {
        p->freeze = 1;
        p->xspeed = 0;
        p->movx = 0;
    }
    alarm[5] = 300;
}

void oVexhollow2_dead::alarm5() {
    oBossrushController* rush = first<oBossrushController>();
    if (!rush) {
        transition_in(rooms::Final6);
    } else if (harder_fight()) {
        transition_in(rooms::BossSecret);
    } else {
        transition_in(rooms::BossLobby);
        for (oBossrushController* c : with<oBossrushController>())
            c->alarm[2] = 1;
    }
}

void oVexhollow2_dead::step() {
    if (destroyed > 0.5) spheresize += 3;
    if (!(done > 0.5)) {
        huescale += 0.01;
        huespeed += 0.01;
    }
    if (point_distance(x, y, kCentreX, kCentreY) < 1 && !(done > 0.5)) {
        done = 1;
        speed = 0;
        x = static_cast<float>(kCentreX);
        y = static_cast<float>(kCentreY);
        alarm[2] = 60;
    }
    if (real_lt(hue, 255))
        hue += huespeed;
    else
        hue = 0;
    sparks(*this, 10);
}

// After the burst only the black disc; the colour stays set to black.
void oVexhollow2_dead::draw() {
    if (destroyed > 0.5) {
        draw_set_colour(kBlack);
        draw_circle(x, y, static_cast<float>(spheresize), false);
        return;
    }
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, image_xscale, 1, 0, c_white,
                    image_alpha);
    draw_glow(*this, hue, huescale);
    draw_sprite_ext(kHurt.overlay, static_cast<int>(image_index), x, y, image_xscale, 1, 0, c_white,
                    1);
}

} // namespace kv
