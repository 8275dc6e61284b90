#include "effects/effect.h"

#include "engine/draw.h"
#include "engine/kind.h"
#include "engine/world.h"
#include "game/scripts.h"

namespace kv {

namespace {

// The one effect that runs on into a second sprite.
constexpr int kSprTwoPartFirst = 1077;
constexpr int kSprTwoPartSecond = 1078;
constexpr double kHudDepth = -102;
constexpr double kFlyPartGravity = 0.2;
constexpr double kFlyPartViewMargin = 64;
constexpr double kTingGravity = 0.1;

// Shared by both effect kinds.
void effect_animation_end(Instance& self) {
    if (self.sprite_index == kSprTwoPartFirst) {
        self.sprite_index = kSprTwoPartSecond;
        self.image_index = 0;
    } else {
        self.instance_destroy();
    }
}

}  // namespace

void oEffect::animation_end() { effect_animation_end(*this); }

void oEffectHud::create() { depth = kHudDepth; }
void oEffectHud::animation_end() { effect_animation_end(*this); }

void oEffectHud::draw() {
    draw_sprite(sprite_index, static_cast<int>(image_index), camera_get_view_x(view_camera0) + x,
                camera_get_view_y(view_camera0) + y);
}

void oEffect_ting::create() {
    image_speed = 0;
    // image_number itself may come up; the next advance shows it as the first frame.
    image_index = static_cast<float>(irandom(image_number()));
    vspeed = static_cast<float>(random_range(-4, -2));
    hspeed = static_cast<float>(random_range(-2, 2));
    gravity = static_cast<float>(kTingGravity);
}

void oEffect_ting::outside_view() { instance_destroy(); }

void oFlyPart::create() {
    image_speed = 0;
    vspeed = static_cast<float>(-random_range(3, 4));
    gravity = static_cast<float>(kFlyPartGravity);
    hspeed = static_cast<float>(random_range(-1, 1));
    rotate = 0;
}

void oFlyPart::step() {
    if (rotate != 0) image_angle += static_cast<float>(rotate);
    if (!in_view(*this, kFlyPartViewMargin)) instance_destroy();
}

static KindRegistration<oEffect> reg_effect("oEffect");
static KindRegistration<oEffectHud> reg_effect_hud("oEffectHud");
static KindRegistration<oEffect_ting> reg_effect_ting("oEffect_ting");
static KindRegistration<oFlyPart> reg_fly_part("oFlyPart", [](KindBuilder<oFlyPart>& k) {
    k.var("rotate", &oFlyPart::rotate);
});

}  // namespace kv
