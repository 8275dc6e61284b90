#include "items/fist_powerups.h"

#include <algorithm>

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/draw_player.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/item_common.h"
#include "rides/mosquito_ride.h"

namespace kv {

namespace {

constexpr int kSheet = spr_fist_parts;
constexpr int kSprPip = spr_fx_pop;
constexpr double kTopLevel = 3;
// The heads-up display's fist pips: level k's pip at x 20 + 8k on the row y 41.
constexpr double kPipX = 20, kPipSpacing = 8, kPipY = 41;

} // namespace

void oPowerfist::create() {
    image_index = static_cast<float>(irandom(image_number()));
}

void oPowerfist::step() {
    if (!hero_touches(*this)) return;
    audio_play_sound(snd_fist_powerups_pickup, 10, false);
    if (global.fistBonus < kTopLevel) global.fistBonus += 1;
    effect(x, y, spr_fx_burst, -5, 1);
    effect_hud(kPipX + global.fistBonus * kPipSpacing, kPipY, kSprPip, 1);
    instance_destroy();
}

// Decided once, when every placed instance stands: in a ride level the pick-up is a power shot.
void oPowerfist::room_start() {
    if (oPlayer* hero = first<oPlayer>(); hero && hero->object_index == kind_of<oPlayer_vimbo>())
        style = 1;
}

void oPowerfist::draw() {
    if (style == 0)
        draw_item_animation(*this, "anim_fist_power", kSheet);
    else if (style == 1)
        draw_item_animation(*this, "anim_shot_power", kSheet);
}

void oGoldfist::create() {
    image_index = static_cast<float>(irandom(image_number()));
}

void oGoldfist::step() {
    if (!hero_touches(*this)) return;
    audio_play_sound(snd_fist_powerups_pickup, 10, false);
    global.fistType = 1;
    effect(x, y, spr_fx_burst, -5, 1);
    instance_destroy();
}

void oGoldfist::draw() {
    draw_item_animation(*this, "anim_fist_gold", kSheet);
}

// Both looks, the hero's or the rider's, as the room's hero chooses: the sheet they are drawn
// from. And the sparkle the hero's thrown fist wears at the bonus its touch raises (the rider's
// shots wear none).
static void power_pictures() {
    sprite_art_make(kSheet);
    if (!instance_exists<oPlayer_vimbo>())
        sprite_art_make(fist_sparkle_sprite(std::min(global.fistBonus + 1, kTopLevel)));
}

// Its look, and the gold fist its touch gives the hero, drawn from then on.
static void gold_pictures() {
    sprite_art_make(kSheet);
    make_hero_power_sheets();
}

static KindRegistration<oPowerfist> reg_power("oPowerfist", [](KindBuilder<oPowerfist>& k) {
    k.var("style", &oPowerfist::style);
    k.pictures(power_pictures);
});
static KindRegistration<oGoldfist> reg_gold("oGoldfist", [](KindBuilder<oGoldfist>& k) {
    k.pictures(gold_pictures);
});

} // namespace kv
