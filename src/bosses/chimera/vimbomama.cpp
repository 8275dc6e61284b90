// The Vimbo mamas, the third fusion boss: a pair made above the room at both sides, sharing one
// count of hits. Each keeps its x, floats towards the hero's height, hurts on contact and fires a
// beam across the room when the hero is level with it.
#include <algorithm>
#include <array>

#include "bosses/chimera/fusion.h"
#include "bosses/theatre/theatre_bosses.h"
#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
// What it shows beside its sheet: its shots and their effects.
constexpr int kShows[] = {spr_spaceray, spr_spaceray_body};
constexpr FusionRules kRules{spr_vimbomama_parts,
                             spr_vimbomama_parts2,
                             fusion_pictures::vimbomama,
                             ChimeraReturn::at_boss,
                             false,
                             true,
                             kShows};

constexpr std::array<Look, 3> kLooks{{
    {spr_vimbomama_idle, "anim_vimbomama_idle"},
    {spr_vimbomama_shoot, "anim_vimbomama_shoot"},
    {spr_vimbomama_hurt, "anim_vimbomama_hurt"},
}};

constexpr double kShotBelow = 40, kShotAbove = 16; // the hero's y range, both ends open
constexpr int kCooldown = 60;
constexpr double kAim = 24, kPull = 0.2, kMaxSpeed = 3;
constexpr double kShotFrame = 1, kBeamDx = 44, kBeamDy = 20, kBeamSpeed = 5, kHardBeam = 10,
                 kBeam = 1;
constexpr int kSndHurt = snd_boss_hurt;

KindRegistration<oVimbomama> reg("oVimbomama", [](KindBuilder<oVimbomama>& k) {
    register_fusion(k);
    k.var("yspeed", &oVimbomama::yspeed);
    k.var("cooldown", &oVimbomama::cooldown);
});
} // namespace

const FusionRules& vimbomama_rules() {
    return kRules;
}

const FusionRules& oVimbomama::rules() const {
    return kRules;
}

void oVimbomama::step() {
    if (cooldown > 0) cooldown -= 1;
    if (oPlayer* hero = first<oPlayer>()) {
        if (y > hero->y - kShotBelow && y < hero->y + kShotAbove && real_le(cooldown, 0) &&
            sprite_index != spr_vimbomama_shoot && sprite_index != spr_vimbomama_hurt) {
            sprite_set_framed(*this, spr_vimbomama_shoot, 0);
            cooldown = kCooldown;
        }
        yspeed += hero->y - kAim < y ? -kPull : kPull;
        yspeed = std::clamp(yspeed, -kMaxSpeed, kMaxSpeed);
        if (place_meeting<oPlayer>(x, y) && real_eq(hero->inviTimer, 0)) hurtplayer();
    }
    y += static_cast<float>(yspeed);
    if (sprite_index == spr_vimbomama_shoot && real_eq(image_index, kShotFrame)) {
        sound_here(snd_beam, x, y, false, 1);
        auto* beam =
            instance_create_layer<oSpaceray>(static_cast<float>(x - kBeamDx * image_xscale),
                                             static_cast<float>(y + kBeamDy), "Instances");
        beam->image_xscale = -image_xscale;
        beam->length = harder_fight() ? kHardBeam : kBeam;
        beam->spd = kBeamSpeed;
    }
}

// The first mama the fist meets spends it: one throw scores once on the pair.
void oVimbomama::on_fist(oFist& fist) {
    if (!fist.strike_once()) return;
    fusion_hit(*this);
    cooldown = 0;
    audio_play_sound(snd_vimbomama_ouch, 10, false);
    audio_play_sound(kSndHurt, 1, false);
    sprite_index = spr_vimbomama_hurt;
    image_index = 0;
    if (real_le(hp, 0)) {
        for (oVimbomama* m : with<oVimbomama>()) {
            fusion_debris(m->x, m->y);
            m->instance_destroy();
        }
        paintings_glow_all();
        fusion_flash_foreground();
        fusion_hand_back(*this);
        fusion_defeat_sounds();
    }
}

void oVimbomama::animation_end() {
    if (sprite_index == spr_vimbomama_shoot || sprite_index == spr_vimbomama_hurt)
        sprite_set_framed(*this, spr_vimbomama_idle, 0);
}

void oVimbomama::draw() {
    fusion_draw_state(*this, kLooks, image_xscale);
}

} // namespace kv
