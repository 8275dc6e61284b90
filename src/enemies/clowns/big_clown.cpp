#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/clowns/clowns.h"
#include "engine/art/sprite_art.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr Look kLooks[] = {
    {spr_bigclown_walk, "anim_bigclown_walk"},
    {spr_bigclown_idle, "anim_bigclown_idle"},
    {spr_bigclown_turn, "anim_bigclown_turn"},
    {spr_bigclown_hammer1, "anim_bigclown_hammer1"},
    {spr_bigclown_hammer2, "anim_bigclown_hammer2"},
    {spr_bigclown_hurt, "anim_bigclown_hurt"},
};
const ClownRecord kRecord{.walk = spr_bigclown_walk,
                          .idle = spr_bigclown_idle,
                          .turn = spr_bigclown_turn,
                          .attack = spr_bigclown_hammer1,
                          .recovery = spr_bigclown_hammer2,
                          .hurt = spr_bigclown_hurt,
                          .sheet = spr_bigclown_parts,
                          .body = spr_bigclown_die,
                          .hp = 8,
                          .zone_below = 16,
                          .attack_sound = -1,
                          .cooldown = 200,
                          .action_frame = 17,
                          .choice_keeps_attack = true,
                          .hit_ends_attack = true,
                          .looks = kLooks};
constexpr int kBlowSound = snd_heavy_land;
constexpr double kBlowAhead = 40;
constexpr int kDust = spr_fx_dust_back, kCrack = spr_fx_dust_front;
constexpr double kDustDepth = 6, kCrackDepth = -11;
constexpr double kShake = 16;
constexpr int kLedgeRegrab = 10; // the hero's alarm 4 after he is shaken off a ledge
} // namespace

oBigClown::oBigClown() : ClownWalker(kRecord) {}

// The hammer blow shakes the screen and hurts a hero standing on the ground wherever he is; a
// hanging hero falls from his ledge unhurt.
void oBigClown::attack_action() {
    sound_here(kBlowSound, x, y, false, 1);
    effect(x + kBlowAhead * dirx, y - 8, kDust, kDustDepth, 1);
    effect(x + kBlowAhead * dirx, y + 8, kCrack, kCrackDepth, 1);
    screenshake(kShake);
    oPlayer* hero = first<oPlayer>();
    if (!hero) return;
    if (flag(hero->onGround)) {
        hurtplayer();
    } else if (flag(hero->ledge)) {
        hero->ledge = 0;
        hero->alarm[4] = kLedgeRegrab;
    }
}

static KindRegistration<oBigClown, oEnemy> reg("oBigClown", [](KindBuilder<oBigClown>& k) {
    ClownWalker::build(k);
    // Its figure's every part, whichever pose it turns to, and the dust of its blow.
    k.pictures([] {
        for (const int spr : {kRecord.sheet, kDust, kCrack})
            sprite_art_make(spr);
    });
});

} // namespace kv
