#include "items/token_bell.h"

#include "core/globals.h"
#include "effects/effect.h"
#include "effects/glimmet.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/item_common.h"
#include "items/locator.h"

namespace kv {

namespace {

constexpr double kViewMargin = 64;
constexpr double kRingStep = 36, kRingTurn = 360;
constexpr double kBellRingDy = -8; // the bell's ring is centred 8 pixels above its origin
constexpr float kGlimmetRise = -5;
constexpr int kItemLocator = 1;

} // namespace

// ---- oMagicianToken ----

void oMagicianToken::create() {
    image_index = static_cast<float>(irandom(image_number()));
    alarm[0] = 1; // the creation code or the creator sets tokenId first
    if (global.quilbo_item[kItemLocator] == 1) sprite_art_make(spr_locator); // its finder's
}

void oMagicianToken::alarm0() {
    const double* entry = level_entry(global.token, tokenId, *this, true);
    if (entry && *entry == 1) {
        image_alpha = 0.5;
        return;
    }
    alarm[1] = static_cast<int>(alarmSpeed);
    if (global.quilbo_item[kItemLocator] == 1) {
        if (auto* l = instance_create_layer<oLocator>(x, y, "Instances")) {
            l->target = id;
            l->sprite_index = spr_locator;
        }
    }
}

// The ring turns clockwise on the screen through ten places, only while near the view.
void oMagicianToken::alarm1() {
    if (in_view(*this, kViewMargin)) {
        ring_sparkle(*this, 0, starLen, starDir);
        starDir = starDir == -kRingTurn ? -kRingStep : starDir - kRingStep;
    }
    alarm[1] = static_cast<int>(alarmSpeed);
}

// A recorded token is collected again without counting.
void oMagicianToken::step() {
    if (!hero_touches(*this)) return;
    if (double* entry = level_entry(global.token, tokenId, *this, false); entry && *entry == 0)
        *entry = 1;
    audio_play_sound(snd_token, 10, false);
    effect(x, y, spr_fx_burst, -5, 1);
    instance_destroy();
}

// ---- oBell ----

void oBell::create() {
    alarm[0] = static_cast<int>(alarmSpeed);
}

// The ring turns anticlockwise on the screen through ten places, in view or not.
void oBell::alarm0() {
    ring_sparkle(*this, kBellRingDy, starLen, starDir);
    starDir = starDir == kRingTurn ? kRingStep : starDir + kRingStep;
    alarm[0] = static_cast<int>(alarmSpeed);
}

void oBell::step() {
    if (!hero_touches(*this) || !ring_bonus_bell()) return;
    audio_play_sound(snd_token_bell, 10, false);
    effect(x, y, spr_fx_burst, -5, 1);
    if (auto* g = instance_create_layer<oGlimmet>(x, y - 8, "Instances")) {
        g->vspeed = kGlimmetRise;
        g->hspeed = 0;
    }
    instance_destroy();
}

static KindRegistration<oMagicianToken>
    reg_token("oMagicianToken", [](KindBuilder<oMagicianToken>& k) {
        k.var("tokenId", &oMagicianToken::tokenId)
            .var("alarmSpeed", &oMagicianToken::alarmSpeed)
            .var("starLen", &oMagicianToken::starLen)
            .var("starDir", &oMagicianToken::starDir);
    });
static KindRegistration<oBell> reg_bell("oBell", [](KindBuilder<oBell>& k) {
    k.var("alarmSpeed", &oBell::alarmSpeed)
        .var("starLen", &oBell::starLen)
        .var("starDir", &oBell::starDir);
});

constinit Hook<bool()> ring_bonus_bell{"ring_bonus_bell"};

} // namespace kv
