/*
 * Turns the rules a fusion kind returns into what happens when it is made, drawn, hit and beaten.
 * A hit runs from the boss's own count to the chimera's bar and on to the paintings; a defeat ends
 * by waking the chimera through its alarm 2. Nothing here checks `hp`, so each boss must test it
 * after a hit and start its own defeat.
 */
#include "bosses/chimera/fusion.h"

#include "animation/animation.h"
#include "bosses/boss_sheet.h"
#include "bosses/boss_steps.h"
#include "bosses/chimera/dark_chimera.h"
#include "core/globals.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/scenery/foreground.h"

namespace kv {

namespace {

// Six bosses of 4 hits make up the chimera's bar of 24, a pair counting as one boss, so this
// number and the bar must change together.
constexpr double kHp = 4;
constexpr int kDebris = 30, kSprDebris = spr_fx_puff;
constexpr double kDebrisDepth = -11, kDebrisAbove = 48, kDebrisSpread = 4;
constexpr int kSndBurst = snd_thud;

// The pair shares its count: a hit or a defeat on one is on every one of its kind.
WithRange<Instance> fellows(const FusionBoss& boss) {
    return boss.rules().pair ? with(boss.object_index) : with(boss.id);
}

} // namespace

void FusionBoss::create() {
    const FusionRules& r = rules();
    hp = kHp;
    partSet = boss_sheet(r.sheet, r.hard_sheet);
}

void fusion_make_pictures(const FusionRules& r) {
    sprite_art_make(boss_sheet(r.sheet, r.hard_sheet));
    for (const int spr : r.shows)
        sprite_art_make(spr);
}

void fusion_draw_state(FusionBoss& boss, std::span<const Look> looks, double xscale) {
    if (const char* anim = look_anim(looks, boss.sprite_index))
        anim_draw_self(anim, boss, static_cast<int>(boss.partSet), xscale);
}

// The count falls on every fellow but the bar falls once: a pair at 4 and 4 goes to 3 and 3, while
// the bar loses 1, not 2.
void fusion_hit(FusionBoss& boss) {
    for (Instance* each : fellows(boss))
        static_cast<FusionBoss*>(each)->hp -= 1;
    boss_hp_lower(1);
    paintings_flicker(boss.rules().pairs);
}

void fusion_debris(double x, double y) {
    fusion_debris(x, y, kDebris, kDebrisAbove);
}

void fusion_debris(double x, double y, int count, double above) {
    for (int i = 0; i < count; ++i) {
        auto* piece = instance_create_layer<oEffect>(static_cast<float>(x),
                                                     static_cast<float>(y - above), "Instances");
        piece->sprite_index = kSprDebris;
        piece->depth = kDebrisDepth;
        piece->hspeed = static_cast<float>(random_range(-kDebrisSpread, kDebrisSpread));
        piece->vspeed = static_cast<float>(random_range(-kDebrisSpread, kDebrisSpread));
    }
}

void fusion_flash_foreground() {
    for (oForeground* f : with<oForeground>())
        f->alarm[5] = 1;
}

void fusion_hand_back(const FusionBoss& boss) {
    const FusionRules& r = boss.rules();
    for (oDarkChimera* c : with<oDarkChimera>()) {
        switch (r.back) {
        case ChimeraReturn::stays:
            break;
        case ChimeraReturn::at_boss:
            c->x = boss.x;
            c->y = boss.y;
            break;
        case ChimeraReturn::above_24:
            c->x = boss.x;
            c->y = boss.y - 24;
            break;
        case ChimeraReturn::above_48:
            c->x = boss.x;
            c->y = boss.y - 48;
            break;
        }
        // The place and `dead` are set before alarm 2 can go off, since the return it starts
        // depends on both.
        if (r.last) c->dead = 1;
        c->alarm[2] = 1;
    }
}

void fusion_defeat_sounds() {
    audio_play_sound(snd_defeat, 1, false);
    audio_play_sound(kSndBurst, 1, false);
}

void fusion_defeat(FusionBoss& boss) {
    fusion_defeat_sounds();
    for (Instance* each : fellows(boss)) {
        fusion_debris(each->x, each->y);
        each->instance_destroy();
    }
    paintings_glow_all();
    fusion_flash_foreground();
    // Reads the boss's rules and place after its destruction above, so the object has to stay
    // readable until this returns.
    fusion_hand_back(boss);
}

void fusion_fist_bounce(oFist& fist) {
    // A spent fist stops here, so one that stays in contact over several steps sounds only once.
    if (!fist.strike_once()) return;
    sound_here(snd_fist_bounce, fist.x, fist.y, false, 1);
}

} // namespace kv
