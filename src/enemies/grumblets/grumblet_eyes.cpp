#include "enemies/grumblets/grumblet_eyes.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/enemy_tile_collision.h"
#include "terrain/tile_collision.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kGrav = 0.2;
constexpr double kHop = -3;
constexpr int kGloomkinSheet = spr_gloomkin_parts;
constexpr int kGrumbletSheet = spr_grumblet_parts;
constexpr double kSplashDepth = -10;
constexpr double kDrawMargin = 128;
constexpr double kKeepMargin = 160;
} // namespace

void oGrumbletEyes::step() {
    if (flag(start)) {
        fall(grav);
        collision_down_tile(*this, TileCategory::onground);
        collision_slope_tile_enemy(*this);
        // They land on the bouncy terrain too, and hop off whatever they land on.
        if (land(onground_tile(*this, 1, TileCategory::onground) ||
                 onground_tile(*this, 1, tile_bounce_solid) ||
                 onground_tile(*this, 1, tile_bounce_platform) || flag(onSlope)))
            yspeed = kHop;
    }
    // A wall turns their speed about with their facing, in the air too.
    turn_at_ledge_or_wall({.ledge = false, .air_turn = true, .feet_only = true}, [this] {
        dirx = -dirx;
        xspeed = -xspeed;
    });
    if (flag(start)) move_by_speeds();
    for (const WaterSplash& l : kWaterSplashes) {
        if (!tile_at(*this, x, y, l.tile)) continue;
        sound_here(snd_splash, x, y, false, 1);
        effect(x, y, l.splash, kSplashDepth, 1);
        instance_destroy();
        return;
    }
    if (!in_view(*this, kKeepMargin)) instance_destroy();
}

void oGrumbletEyes::animation_end() {
    image_speed = 0;
    image_index = static_cast<float>(image_number() - 1);
    grav = kGrav;
    xspeed = dirx;
    start = 1;
}

// The Gloomkin's eyes placed in a room are made with it; the Grumblet's are the kind's pictures.
void oGrumbletEyes::room_start() {
    if (sprite_index == spr_gloomkin_eyes)
        anim_make("anim_gloomkin_eyes", anim_call(*this, kGloomkinSheet, x, y, dirx));
}

void oGrumbletEyes::draw() {
    if (!in_view(*this, kDrawMargin)) return;
    const bool gloomkin = sprite_index == spr_gloomkin_eyes;
    anim_draw_self(gloomkin ? "anim_gloomkin_eyes" : "anim_grumblet_eyes", *this,
                   gloomkin ? kGloomkinSheet : kGrumbletSheet, dirx);
}

// The Grumblet's eyes, knocked out or placed; whatever gives them the Gloomkin's look asks for
// those.
static KindRegistration<oGrumbletEyes> reg("oGrumbletEyes", [](KindBuilder<oGrumbletEyes>& k) {
    k.pictures([] { anim_make("anim_grumblet_eyes", AnimCall{.sheet = kGrumbletSheet}); });
    register_walker(k);
    k.var("start", &oGrumbletEyes::start);
});

} // namespace kv
