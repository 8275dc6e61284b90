/*
 * Holds what both moths share: starting and stopping the wing loop, and drawing the pose that
 * belongs to the current sprite.
 */
#include "animation/animation.h"
#include "core/scripts.h"
#include "enemies/moths/moths.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::moth {

namespace {
constexpr double kDrawMargin = 64;

struct Pose {
    int sprite;
    const char* anim;
    double ahead; // drawn this far ahead of x
};
// Serves both moths, so a new moth sprite needs a row here or the moth vanishes while wearing it.
constexpr Pose kPoses[] = {
    {spr_moth_idle, "anim_moth_idle", 0},         {spr_moth_walk, "anim_moth_walk", 0},
    {spr_moth_duck, "anim_moth_duck", 0},         {spr_moth_duck_stop, "anim_moth_duck_stop", 0},
    {spr_moth_hurt, "anim_moth_hurt", 0},         {spr_moth_jump, "anim_moth_jump", 1},
    {spr_moth_fly, "anim_moth_fly", 8},           {spr_moth_hurtinair, "anim_moth_hurtinair", 8},
    {spr_moth_turn, "anim_moth_turn", -2},        {spr_moth_kick, "anim_moth_kick", 8},
    {spr_moth_headbutt, "anim_moth_headbutt", 0},
};
} // namespace

// Returns the handle of the playing sound. Callers keep it in sndFly, as it is needed to stop the
// loop or to ask whether it still plays.
double play_wings(double emi) {
    return audio_play_sound_on(static_cast<int>(emi), snd_moth_rules_wing, true, 1);
}

void stop_wings(double snd) {
    if (audio_is_playing(static_cast<int>(snd))) audio_stop_sound(static_cast<int>(snd));
}

void draw(Instance& self, int sheet, double dirx) {
    if (!in_view(self, kDrawMargin)) return;
    for (const Pose& p : kPoses) {
        if (self.sprite_index != p.sprite) continue;
        // The offset follows the facing: flying at x 100 it is drawn at 108 facing right and at 92
        // facing left.
        anim_draw_at(p.anim, self, sheet, self.x + p.ahead * dirx, self.y, dirx);
    }
}

} // namespace kv::moth
