/*
 * Supplies what sets the water clown apart from the shared walker: its record of sprites and
 * numbers, and the squirt. ClownWalker runs the patrol and calls attack_action when the shoot
 * sprite reaches frame 11.
 */
#include "core/sound.h"
#include "enemies/clowns/clowns.h"
#include "enemies/shots.h"
#include "engine/art/sprite_art.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr Look kLooks[] = {
    {spr_waterclown_walk, "anim_waterclown_walk"}, {spr_waterclown_idle, "anim_waterclown_idle"},
    {spr_waterclown_turn, "anim_waterclown_turn"}, {spr_waterclown_shoot, "anim_waterclown_shoot"},
    {spr_waterclown_hurt, "anim_waterclown_hurt"},
};
// With no recovery sprite, the end of the shoot animation ends the attack at once. A hit leaves
// the attack flag set, so after the hurt animation the step's sprite choice goes back to the shoot
// sprite.
const ClownRecord kRecord{.walk = spr_waterclown_walk,
                          .idle = spr_waterclown_idle,
                          .turn = spr_waterclown_turn,
                          .attack = spr_waterclown_shoot,
                          .recovery = -1,
                          .hurt = spr_waterclown_hurt,
                          .sheet = spr_waterclown_parts,
                          .body = spr_waterclown_die,
                          .hp = 4,
                          .zone_below = 0,
                          .attack_sound = snd_water_clown_attack,
                          .cooldown = 100,
                          .action_frame = 11,
                          .choice_keeps_attack = false,
                          .hit_ends_attack = false,
                          .looks = kLooks};
constexpr int kSquirtSound = snd_squirt;
constexpr double kDropAhead = 16, kDropAbove = 50;
constexpr double kDropXSpeed = 2, kDropYSpeed = -5;
} // namespace

oWaterClown::oWaterClown() : ClownWalker(kRecord) {}

// The squirt: a drop thrown forwards and up, in an arc.
void oWaterClown::attack_action() {
    // The hero is not looked up again, so the drop flies along the facing even if he has left the
    // zone. Facing left at x 200, y 300, it starts at 184, 250 with a speed of 2 to the left and 5
    // upwards.
    sound_here(kSquirtSound, x, y, false, 1);
    auto* drop = instance_create_layer<oWaterdrop>(static_cast<float>(x + kDropAhead * dirx),
                                                   static_cast<float>(y - kDropAbove), "Instances");
    drop->xspeed = kDropXSpeed * dirx;
    drop->yspeed = kDropYSpeed;
    drop->image_xscale = static_cast<float>(dirx);
}

static KindRegistration<oWaterClown, oEnemy> reg("oWaterClown", [](KindBuilder<oWaterClown>& k) {
    ClownWalker::build(k);
    // Its figure's every part, whichever pose it turns to, and the drops it squirts.
    k.pictures([] { sprite_art_make(kRecord.sheet); });
    k.makes<oWaterdrop>();
});

} // namespace kv
