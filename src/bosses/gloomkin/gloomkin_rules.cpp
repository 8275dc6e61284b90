/*
 * Carries out what the three Gloomkin fights have in common: helpers that look at the boss's
 * sprite_index and act on it, and the events their base class answers. A hit goes through
 * fist_strikes to the health bar, which bar_empty and bar_zero read back. `beaten` then either
 * sets `escape` and curls the boss up, or starts the talk and its alarm. outside_room reads
 * `escape` again to remove the boss. The bar has to be made first, since without one neither check
 * ever reports a defeat.
 */
#include "bosses/gloomkin/gloomkin_rules.h"

#include <cmath>
#include <string>

#include "animation/animation.h"
#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/gloomkin/darkball.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"
#include "save/best_times.h"

namespace kv {
namespace gloomkin {

namespace {
constexpr int kHitPriority = 10;
constexpr double kShotDx = 22, kShotDy = 16; // the hand the dark balls leave from
constexpr double kAimAbove = 24;             // the balls aim this far above the hero's feet
constexpr double kSmokeSpread = 2;
constexpr int kDialogueBonus = 2;
constexpr int kTalkWait = 50;
} // namespace

void make_health_bar() {
    oBossStats* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = kHp;
    bar->hpmax = kHp;
}

bool bar_empty() {
    const std::optional<double> hp = boss_hp();
    return hp && real_le(*hp, 0);
}

// Differs from bar_empty once the health drops below 0: at -1 this is false and bar_empty is true.
bool bar_zero() {
    const std::optional<double> hp = boss_hp();
    return hp && real_eq(*hp, 0);
}

void bar_lose_point() {
    boss_hp_lower(1);
}

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

void sparks_and_puff(double x, double y) {
    for (double dirx : {-1.0, 1.0}) {
        oSparkleshot* s = instance_create_layer<oSparkleshot>(
            static_cast<float>(x), static_cast<float>(y - 8), "Instances");
        s->dirx = dirx;
    }
    effect(x, y + 8, kPuff, kEffectDepth, 1);
}

void floor_burst(const Instance& self) {
    sound(kSndBounce);
    sound(kSndBounce2);
    sparks_and_puff(self.x, self.y);
}

void ball_smoke(const Instance& self) {
    if (!in_state(self, kBall)) return;
    oEffect* e = instance_create_layer<oEffect>(self.x, self.y, "Instances");
    e->sprite_index = kSmoke;
    e->depth = kEffectDepth;
    e->hspeed = static_cast<float>(random_range(-kSmokeSpread, kSmokeSpread));
    e->vspeed = static_cast<float>(random_range(-kSmokeSpread, kSmokeSpread));
}

void contact_damage(const Instance& self) {
    const oPlayer* hero = first<oPlayer>();
    if (hero && self.place_meeting<oPlayer>(self.x, self.y) && hero->inviTimer == 0) hurtplayer();
}

void shot(const Instance& self, std::span<const double> speeds) {
    if (!in_state(self, kShoot)) return;
    if (at_frame(self, 12) || at_frame(self, 24)) sound(kSndWindUp);
    // Meant to be called each step, as a ball leaves only in a step whose image_index equals 19 or
    // 32. Without a hero nothing is thrown and no shot sound plays.
    if (!(at_frame(self, 19) || at_frame(self, 32))) return;
    const oPlayer* hero = first<oPlayer>();
    if (!hero) return;
    sound(kSndShot);
    // The hand follows the facing: at x 100 with image_xscale -1 the balls start at 78, with 1 at
    // 122.
    const double bx = self.x + kShotDx * self.image_xscale, by = self.y + kShotDy;
    // All balls of one moment share start and target, so only their speeds pull them apart along
    // the line.
    for (double spd : speeds) {
        oDarkball* ball = instance_create_layer<oDarkball>(static_cast<float>(bx),
                                                           static_cast<float>(by), "Instances");
        ball->move_towards_point(hero->x, hero->y - kAimAbove, spd);
    }
}

bool fist_bounces_off(oFist& fist) {
    // A spent fist is left alone, so one punch lying over the boss for several steps bounces and
    // sounds once.
    if (!real_eq(fist.used, 0)) return false;
    sound(kSndFistOff);
    fist.strike();
    return true;
}

// Does not look at `fist.used`, unlike fist_bounces_off, so the caller must rule out a spent fist
// or one punch could cost several points.
void fist_strikes(oFist& fist) {
    fist.strike();
    bar_lose_point();
    audio_play_sound(kSndHit, kHitPriority, false);
}

void arm_room_change(int n) {
    for (GameController* g : with<GameController>())
        g->alarm[static_cast<size_t>(n)] = kEscapeAlarm;
}

void hand_lines(std::span<const DialogueLine> lines) {
    hand_dialogue(lines, kDialogueBonus);
}

} // namespace gloomkin

void make_pictures() {
    for (const int spr : {boss_sheet(spr_gloomkin_parts, spr_gloomkin_parts2), spr_darkball})
        sprite_art_make(spr);
}

void GloomkinBoss::animation_end() {
    if (gloomkin::in_state(*this, gloomkin::kTalk))
        image_index = static_cast<float>(gloomkin::kTalkLoop);
    else
        state_end();
}

void GloomkinBoss::outside_room() {
    if (real_eq(escape, 1)) instance_destroy();
}

void GloomkinBoss::draw() {
    using namespace gloomkin;
    // The ball has no entry in kLooks, so it is drawn here before the lookup. Its frame is the
    // difficulty rounded down: 1.5 gives frame 1.
    if (in_state(*this, kBall)) {
        draw_sprite_ext(kBall, static_cast<int>(std::floor(global.bossdifficulty)), x, y,
                        image_xscale, image_yscale, static_cast<float>(angle), c_white, 1);
        return;
    }
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_self(anim, *this, static_cast<int>(partSet), image_xscale);
}

void GloomkinBody::beaten(Instance& self, int level) {
    if (harder_fight()) {
        // Must be set before the curl-in ends, because curled_in reads it to send the ball upwards
        // and outside_room to destroy it. This branch returns early, so no level or time is
        // recorded here.
        escape = 1;
        sprite_set_framed(self, gloomkin::kIn, 0);
        gloomkin::arm_room_change(2);
        return;
    }
    // A negative level skips the record and would be no valid index once cast to size_t.
    if (level >= 0) {
        global.levelcompleted[static_cast<size_t>(level)] = 1;
        save_leveltime(level);
    }
    done = 1;
    sprite_set_framed(self, gloomkin::kTalk, 0);
    self.alarm[1] = gloomkin::kTalkWait;
}

} // namespace kv
