/*
 * Free functions that the boss and his projectiles call from their own steps, collisions and
 * draws; they keep no state, working from the instance passed in and its current sprite and frame.
 */
#include "bosses/kragg/kragg_rules.h"

#include "bosses/kragg/kragg.h"
#include "effects/effect.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"

namespace kv::kragg {

namespace {
constexpr double kBurstDepth = -10;
} // namespace

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

void draw(Instance& self, int sheet, double x, double y, double xscale) {
    // A sprite that has no entry in kLooks draws nothing.
    if (const char* anim = look_anim(kLooks, self.sprite_index))
        anim_draw_at(anim, self, sheet, x, y, xscale);
}

void fist_bounces_off(oFist& fist) {
    // A refused strike skips the sound, so one throw sounds at most once here.
    if (!fist.strike_once()) return;
    sound(kSndFistOff);
}

bool ball_in_band(const Instance& self, const oBlueball& ball) {
    return collision_rectangle(self.bbox_left(), self.y - kBand, self.bbox_right(), self.y, ball.id,
                               &self) != nullptr;
}

void burst(Instance& ball) {
    effect(ball.x, ball.y, kBurst, kBurstDepth, 1);
    sound(kSndBurst);
    // Destroyed last, since the puff needs the ball's position.
    ball.instance_destroy();
}

void wakeup_sounds(const Instance& self) {
    if (!in_state(self, kWakeup)) return;
    if (at_frame(self, 20)) sound(kSndYawn);
    if (at_frame(self, 100)) sound(kSndGrowl);
    if (at_frame(self, 147) || at_frame(self, 153)) sound(kSndSnap);
}

void throw_ball(const Instance& self) {
    instance_create_layer<oBlueball>(self.x + kBallDx, self.y + kBallDy, "Instances");
    sound(kSndBall);
}

} // namespace kv::kragg
