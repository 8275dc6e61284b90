#include "items/room_powerups.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/draw_player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/item_common.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr double kFallGravity = 0.1;
constexpr double kHueStep = 15, kHueTop = 255;

// The pick-up common to the three: true when the hero took it (and it is gone).
bool collect(Instance& self, double& power) {
    if (!hero_touches(self)) return false;
    audio_play_sound(snd_room_powerups_pickup, 10, false);
    power = 1;
    effect(self.x, self.y, spr_fx_burst, -5, 1);
    self.instance_destroy();
    return true;
}

void fall_create(Instance& self) {
    self.depth = -9;
    self.gravity = static_cast<float>(kFallGravity);
}

// Only ground tiles stop the fall, tested at the one pixel (x, bbox_bottom); the
// pick-up stops where it is, sideways too, and never falls again.
void land(Instance& self) {
    if (self.gravity > 0 && tile_at(self.x, self.bbox_bottom(), TileCategory::onground)) {
        self.gravity = 0;
        self.vspeed = 0;
        self.speed = 0;
    }
}

} // namespace

void oPowerup_seeds::create() {
    fall_create(*this);
}
void oPowerup_seeds::step() {
    if (!collect(*this, global.superseeds)) land(*this);
}

void oPowerup_superheli::create() {
    fall_create(*this);
}
void oPowerup_superheli::step() {
    if (!collect(*this, global.superheli)) land(*this);
}

void oPowerup_paintfist::create() {
    image_speed = 0;
    image_index = 0;
}

void oPowerup_paintfist::step() {
    if (collect(*this, global.paintfist)) return;
    hue = hue == kHueTop ? 0 : hue + kHueStep;
}

void oPowerup_paintfist::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, image_xscale, image_yscale,
                    0, make_colour_hsv(hue, 128, 255), 1);
}

static KindRegistration<oPowerup_seeds> reg_seeds("oPowerup_seeds");
// The blades its touch gives the hero.
static KindRegistration<oPowerup_superheli> reg_heli("oPowerup_superheli",
                                                     [](KindBuilder<oPowerup_superheli>& k) {
                                                         k.pictures(make_super_heli_sheet);
                                                     });
static KindRegistration<oPowerup_paintfist> reg_paint("oPowerup_paintfist",
                                                      [](KindBuilder<oPowerup_paintfist>& k) {
                                                          k.var("hue", &oPowerup_paintfist::hue);
                                                      });

} // namespace kv
