/*
 * Carries out the effects and rules that the three meetings have in common, so that each boss kind
 * keeps only its own timing and moves. Health lives in the oBossStats instance, not in the boss:
 * make_bar must run before a hit can count or bar_beaten can turn true. Heroes, fists and
 * backgrounds are looked up in the world at each call.
 */
#include "bosses/brassolo/brassolo_rules.h"

#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/brassolo/brassolo.h"
#include "effects/background.h"
#include "effects/effect.h"
#include "enemies/music/music.h"
#include "engine/art/sprite_art.h"
#include "engine/core/log.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "terrain/tiles.h"

namespace kv::brassolo {

namespace {
constexpr float kHopSpeed = -4;
constexpr float kShoveSpeed = 3;
constexpr int kLedgeForget = 10;
} // namespace

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

void fist_bounce() {
    const oFist* first_fist = first<oFist>();
    // Contact can last several steps; the spent mark keeps the bounce from sounding in each of
    // them.
    if (!first_fist || flag(first_fist->used)) return;
    sound(kSndFistOff);
    oFist::strike_all(*first_fist);
}

void good_note_burst(const oGoodNote& note) {
    sound(kSndHit);
    sound(kSndHit2);
    effect(note.x, note.y, kBurst, kEffectDepth, 1);
}

void make_bar(double hp) {
    oBossStats* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = hp;
    // The full length stays 12 even when he enters with less, so earlier damage shows.
    bar->hpmax = kBarHp;
    bar->face = kFace;
}

bool bar_beaten() {
    const std::optional<double> hp = boss_hp();
    return hp && real_le(*hp, 0);
}

void bar_lose_point() {
    if (!instance_exists<oBossStats>()) {
        show_debug_message("brassolo: a hit found no health bar to lower");
        return;
    }
    boss_hp_lower(1);
}

void shove_hero() {
    // Called first, so that the sliding speed set below is the one that stands.
    hurtplayer();
    for (oPlayer* p : with<oPlayer>()) {
        if (flag(p->ledge)) {
            p->ledge = 0;
            p->alarm[4] = kLedgeForget;
        }
        p->onIce = 1;
        p->xspeed = kShoveSpeed;
    }
}

void shake_background(double amount) {
    for (oBackground* b : with<oBackground>()) {
        b->shake = amount;
        b->alarm[0] = 1;
    }
}

void blow_bad_note(double x, double y, double dirx) {
    oBadNote* note =
        instance_create_layer<oBadNote>(static_cast<float>(x), static_cast<float>(y), "Instances");
    note->yspeed = kHopSpeed;
    note->dirx = dirx;
}

void draw(Instance& self, int sheet) {
    draw_look(self, kLooks, sheet, self.image_xscale);
}

void meeting_pictures() {
    sprite_art_make(kSheet);
}

} // namespace kv::brassolo
