#include "items/oneup.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/item_common.h"
#include "items/tings.h"
#include "rides/mosquito_ride.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSheet = spr_fist_parts, kSheetRigged = spr_oneup_parts;
constexpr double kHudFlashX = 64, kHudFlashY = 16;
constexpr double kSpeedGain = 1;
// Where the flying statue aims, from the hero's origin.
constexpr double kAimSmall = -8, kAimDucking = 8, kAimStanding = -32;
constexpr double kDemise = 2;

// What touching the statue gives; `hero` is false for the victory pose, which the rigged
// statue does not hurt.
void reward(const Instance& self, bool hero) {
    audio_play_sound(snd_confirm, 10, false);
    if (global.gamemode == 0)
        moving_ting_burst(self.x, self.y);
    else if (global.gamemode == 1)
        global.lives += 1;
    else if (global.gamemode == kDemise && hero)
        hurtplayer();
    if (global.cheat[kCheatOneHp] == 0 && global.gamemode != kDemise)
        global.healthCurrent = global.healthMax;
    effect(self.x, self.y, spr_fx_burst, -5, 1);
    effect_hud(kHudFlashX, kHudFlashY, spr_fx_burst, 1);
}

} // namespace

void oOneup::create() {
    image_index = static_cast<float>(irandom(image_number()));
    spriteParts = global.gamemode == kDemise ? kSheetRigged : kSheet;
}

void oOneup::on_fist(oFist& fist) {
    // The mosquito ride's shot is a fist too, but it never moves the statue.
    if (flag(fist.used) || flag(moving) || fist.object_index == kind_of<oVimbo_shot>()) return;
    fist.strike();
    moving = 1;
    spdReturn = fist.spdReturn;
}

void oOneup::step() {
    if (oPlayer* hero = first<oPlayer>()) {
        if (flag(moving)) {
            double aim = hero->tiny == 2    ? kAimSmall
                         : flag(hero->duck) ? kAimDucking
                                            : kAimStanding;
            move_towards_point(hero->x, hero->y + aim, spdReturn);
            spdReturn += kSpeedGain;
        }
        if (place_meeting<oPlayer>(x, y)) {
            reward(*this, true);
            instance_destroy();
        }
    } else if (oPlayerWin* pose = first<oPlayerWin>()) {
        if (flag(moving)) {
            move_towards_point(pose->x, pose->y + kAimStanding, spdReturn);
            spdReturn += kSpeedGain;
        }
        if (place_meeting<oPlayerWin>(x, y)) {
            reward(*this, false);
            instance_destroy();
        }
    }
}

// The pictures of its animation are made, and its text read, with the room.
void oOneup::room_start() {
    anim_make("anim_oneup", anim_call(*this, static_cast<int>(spriteParts), x, y, image_xscale));
}

void oOneup::draw() {
    draw_item_animation(*this, "anim_oneup", static_cast<int>(spriteParts));
}

// The sheet its look is drawn from in the game at hand.
static void oneup_pictures() {
    sprite_art_make(global.gamemode == kDemise ? kSheetRigged : kSheet);
}

static KindRegistration<oOneup> reg("oOneup", [](KindBuilder<oOneup>& k) {
    k.pictures(oneup_pictures);
    k.var("moving", &oOneup::moving)
        .var("spdReturn", &oOneup::spdReturn)
        .var("spriteParts", &oOneup::spriteParts, SpriteSort::part_sheet);
    k.collision<oFist>(&oOneup::on_fist);
});

} // namespace kv
