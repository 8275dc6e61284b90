/*
 * Casts a curse on the hero and lifts it again. The caster's state is his pose in sprite_index:
 * step starts the shooting pose and casts partway through it, and animation_end carries him on
 * through leaving to flames. The curse lives in global.curse, which both kinds here share: -1
 * means none, 0 or more is the type cast.
 */
#include "bosses/chimera/curse.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/dark_kavlin.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

using namespace villain_pose;

// The reach in pixels from his origin: standing at (300, 200) and facing left, he notices a hero
// between x 60 and 300 and y -46 and 232.
constexpr double kReachAhead = 240, kReachAbove = 246, kReachBelow = 32;
constexpr double kCastFrame = 22;
constexpr int kSndCast = snd_cast, kSndLeave = snd_leave, kSndFlames = snd_flames,
              kSndCure = snd_magic;
constexpr int kSprSpell = spr_fx_burst;
constexpr double kSpellDepth = -11, kSpellAbove = 24;
constexpr double kRise = -6;
constexpr double kHoverCurse = 1;

// His poses, and the smoke the cursed hero gives off.
void curse_pictures() {
    villain_pictures();
    sprite_art_make(spr_curse_puff);
}

KindRegistration<oVexhollow_curse> reg_curse("oVexhollow_curse",
                                             [](KindBuilder<oVexhollow_curse>& k) {
                                                 k.var("type", &oVexhollow_curse::type);
                                                 k.var("active", &oVexhollow_curse::active);
                                                 register_villain(k);
                                                 k.pictures(curse_pictures);
                                             });
KindRegistration<oAnticurse> reg_cure("oAnticurse", [](KindBuilder<oAnticurse>& k) {
    k.collision<oPlayer>(&oAnticurse::on_player);
});

void spell_on(const oPlayer& hero) {
    effect(hero.x, hero.y - kSpellAbove, kSprSpell, kSpellDepth, 1);
}

} // namespace

void oVexhollow_curse::create() {
    emi = emitter_init(*this);
    // Faces left until step finds a hero to turn to.
    image_xscale = -1;
}

void oVexhollow_curse::step() {
    follow_and_trail();
    // He turns to the hero in every pose; the reach then covers the side the hero is on.
    if (oPlayer* hero = first<oPlayer>()) {
        // Must come before the reach test, which multiplies by this sign to put the box on the
        // hero's side.
        image_xscale = hero->x < x ? -1.0f : 1.0f;
        const bool in_reach =
            collision_rectangle<oPlayer>(x, y - kReachAbove, x + kReachAhead * image_xscale,
                                         y + kReachBelow, this) != nullptr;
        // Nothing here clears active again, so he casts once however often the hero comes back
        // into reach.
        if (in_reach && real_eq(active, 0)) {
            active = 1;
            sprite_set_framed(*this, shooting, 0);
        }
    }
    // The pose starts at frame 0, which leaves the hero a wind-up of 22 frames; leaving the reach
    // by then does not stop the cast.
    if (sprite_index == shooting && real_eq(image_index, kCastFrame)) {
        audio_play_sound(kSndCast, 1, false);
        if (oPlayer* hero = first<oPlayer>()) {
            spell_on(*hero);
            for (oPlayer* p : with<oPlayer>())
                p->alarm[7] = 1;
            if (real_eq(type, kHoverCurse)) {
                for (oPlayer* p : with<oPlayer>())
                    p->end_hover();
            }
        }
        global.curse = type; // cast even on a room without a hero
    }
}

void oVexhollow_curse::animation_end() {
    if (sprite_index == shooting) {
        sprite_set_framed(*this, leaving, 0);
    } else if (sprite_index == leaving) {
        // The last pose: no branch follows flames, so he keeps rising 6 pixels a step.
        sprite_set_framed(*this, flames, 0);
        audio_play_sound(kSndLeave, 1, false);
        audio_play_sound_on(emi, kSndFlames, true, 1);
        vspeed = static_cast<float>(kRise);
    }
}

// Every step of contact: a cursed hero is freed once; the double's check comes each time.
void oAnticurse::on_player(oPlayer& hero) {
    // Resetting to -1 below closes this branch, so the flash and sound do not repeat while the
    // hero stays in contact.
    if (real_ge(global.curse, 0)) {
        spell_on(hero);
        global.curse = -1;
        audio_play_sound(kSndCure, 1, false);
    }
    if (const oDarkKavlin* dbl = first<oDarkKavlin>(); dbl && flag(dbl->start))
        for (oDarkKavlin* d : with<oDarkKavlin>())
            d->die = 1;
}

} // namespace kv
