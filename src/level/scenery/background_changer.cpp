#include "level/scenery/background_changer.h"

#include "effects/tiling.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr double kFade = 0.002; // a little over eight seconds to full
constexpr int kPicture = spr_back_changer_picture, kPictureSub = 2;
constexpr double kParallax = 1.2;

} // namespace

void oBackgroundChanger::create() {
    // The picture it lays over the view is made while the room loads rather than in its first
    // frame.
    sprite_art_make_frame(kPicture, kPictureSub);
}

void oBackgroundChanger::step() {
    const oPlayer* hero = first<oPlayer>();
    if (hero && real_gt(hero->y, y) && real_eq(opacity, 0)) {
        opacity = kFade;
        alarm[0] = 1;
    }
}

void oBackgroundChanger::alarm0() {
    if (real_lt(opacity, 1)) {
        opacity += kFade;
        alarm[0] = 1;
    }
}

// Drawn also while opacity is 0.
void oBackgroundChanger::draw() {
    draw_tiled(kPicture, kPictureSub, camera_get_view_x(view_camera0) / kParallax,
               camera_get_view_y(view_camera0) / kParallax, opacity);
}

static KindRegistration<oBackgroundChanger> reg("oBackgroundChanger",
                                                [](KindBuilder<oBackgroundChanger>& k) {
                                                    k.var("opacity", &oBackgroundChanger::opacity);
                                                });

} // namespace kv
