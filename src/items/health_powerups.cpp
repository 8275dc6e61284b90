/*
 * Three pick-ups test the hero's touch in their step and, once touched, play a sound, change the
 * shared health or fist values in `global`, leave a burst and destroy themselves. The big and
 * super powers share two helpers, one for ordinary and one for bonus health; the medium power
 * raises ordinary health itself. The registrations at the end make the picture sheets these kinds
 * need.
 */
#include "items/health_powerups.h"

#include "animation/animation.h"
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

namespace kv {

namespace {

constexpr int kSheet = spr_fist_parts, kSheetRigged = spr_oneup_parts;
constexpr int kSprPip = spr_fx_pop;
constexpr int kBetterPowerups = 4;
constexpr double kDemise = 2;
constexpr double kBonusSmall = 2, kBonusBetter = 4;
constexpr int kSuperSparkles = 10;
constexpr double kSparkleSpeed = 5;
constexpr double kMediumRefill = 2;
// The heads-up display's health pips: the first at x 20, 8 pixels apart, on the row y 32.
constexpr double kPipX = 20, kPipSpacing = 8, kPipY = 32;

// Both must hold: an entry of 1 for the item, or shop bonuses switched off, leaves the smaller
// bonus.
bool better_bonus() {
    return global.shop_item[kBetterPowerups] == 2 && global.shop_bonuses == 1;
}

// Sets current health to the maximum and leaves bonus health alone. The one-health cheat blocks
// only this step; callers still go on to add bonus points.
void refill() {
    if (global.cheat[kCheatOneHp] == 0) global.healthCurrent = global.healthMax;
}

// Adds n bonus points and flashes each new pip, the leftmost first.
void add_bonus(double n) {
    global.healthBonus += n;
    const double total = global.healthMax + global.healthBonus;
    for (int j = static_cast<int>(n) - 1; j >= 0; --j)
        effect_hud(kPipX + kPipSpacing * total - kPipSpacing * j, kPipY, kSprPip, 1);
}

} // namespace

// ---- oBigpower ----

void oBigpower::create() {
    image_index = static_cast<float>(irandom(image_number()));
    // Chosen once and kept for drawing, whereas the step reads the game mode afresh at the touch.
    spriteParts = global.gamemode == kDemise ? kSheetRigged : kSheet;
    // Its sheet is chosen here: made with the room it is made in (the boss rush's lobby makes
    // them as it starts).
    anim_make("anim_power_big", anim_call(*this, static_cast<int>(spriteParts), x, y, 1));
}

// Bonus health already held cuts the gift to 1 point: from 0, a first big power gives 2 and a
// second gives 1, making 3; with the better bonus the total goes to 4, then 5.
void oBigpower::step() {
    if (!hero_touches(*this)) return;
    audio_play_sound(snd_health_powerups_power, 10, false);
    if (global.gamemode != kDemise) {
        refill();
        if (global.healthBonus != 0)
            add_bonus(1);
        else
            add_bonus(better_bonus() ? kBonusBetter : kBonusSmall);
    } else {
        hurtplayer();
    }
    effect(x, y, spr_fx_burst, -5, 1);
    instance_destroy();
}

void oBigpower::draw() {
    draw_item_animation(*this, "anim_power_big", static_cast<int>(spriteParts));
}

// ---- oSuperpower ----

void oSuperpower::create() {
    image_index = static_cast<float>(irandom(image_number()));
}

// Bonus health already held does not shrink this gift: 3 points become 5, or 7 with the better
// bonus. The fist values are set, not added to, so a second super power leaves them the same.
void oSuperpower::step() {
    if (!hero_touches(*this)) return;
    audio_play_sound(snd_health_powerups_super, 10, false);
    refill();
    global.fistType = 1;
    global.fistBonus = 3;
    add_bonus(better_bonus() ? kBonusBetter : kBonusSmall);
    effect(x, y, spr_fx_burst, -5, 1);
    for (int i = 0; i < kSuperSparkles; ++i) {
        if (auto* e = instance_create_layer<oEffect>(x, y, "Instances")) {
            e->sprite_index = spr_fx_sparkle;
            e->hspeed = static_cast<float>(random_range(-kSparkleSpeed, kSparkleSpeed));
            e->vspeed = static_cast<float>(random_range(-kSparkleSpeed, kSparkleSpeed));
        }
    }
    instance_destroy();
}

// ---- oMediumpower ----

void oMediumpower::create() {
    image_index = static_cast<float>(irandom(image_number()));
}

void oMediumpower::step() {
    if (!hero_touches(*this)) return;
    audio_play_sound(snd_health_powerups_power, 10, false);
    // Points go on one at a time so that health stops at the maximum: 7 of 8 becomes 8. The item
    // is used up even when nothing could be added.
    if (global.cheat[kCheatOneHp] == 0)
        for (int i = 0; i < kMediumRefill; ++i)
            if (global.healthCurrent < global.healthMax) global.healthCurrent += 1;
    effect(x, y - 8, spr_fx_burst, -5, 1);
    instance_destroy();
}

void oMediumpower::draw() {
    draw_item_animation(*this, "anim_power_small", kSheet);
}

// The sheet its look is drawn from in the game at hand.
static void big_pictures() {
    sprite_art_make(global.gamemode == kDemise ? kSheetRigged : kSheet);
}
static KindRegistration<oBigpower> reg_big("oBigpower", [](KindBuilder<oBigpower>& k) {
    k.pictures(big_pictures);
    k.var("spriteParts", &oBigpower::spriteParts, SpriteSort::part_sheet);
});
// The gold fist its touch gives the hero, drawn from then on.
static void super_pictures() {
    make_hero_power_sheets();
}
// The plain sheet in every game mode, matching what its draw passes.
static void medium_pictures() {
    sprite_art_make(kSheet);
}
static KindRegistration<oSuperpower> reg_super("oSuperpower", [](KindBuilder<oSuperpower>& k) {
    k.pictures(super_pictures);
});
static KindRegistration<oMediumpower> reg_medium("oMediumpower", [](KindBuilder<oMediumpower>& k) {
    k.pictures(medium_pictures);
});

} // namespace kv
