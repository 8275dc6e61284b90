#include "level/scenery/dark.h"

#include "core/view_size.h"
#include "enemies/fireline.h"
#include "enemies/magma_man.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/runner/world.h"
#include "hazards/bad_eyes.h"
#include "hazards/lava_ball.h"
#include "ids/sprites.h"
#include "level/liquids/liquids.h"
#include "level/scenery/light_fairy.h"
#include "level/scenery/light_scenery.h"
#include "level/scenery/scenery_props.h"

namespace kv {

namespace {

constexpr int kMaskWidth = kWideViewWidth, kMaskHeight = kWideViewHeight;
constexpr double kWarm = 152, kCold = 170, kFullSaturation = 255, kSoftSaturation = 200;

// Whose scales a light takes: the darkness instance's, the source's, or the source's times a
// factor.
enum class Scale { Dark, Own };

struct Light {
    int (*kind)();
    bool first_only;
    double dx, dy;
    Scale scale;
    double factor;
    bool own_hue; // the source's hue2 (a HuedLight) instead of `hue`
    double hue, saturation;
};

// In the order they are painted. The lava is painted between the thunder and the magma men.
constexpr Light kLightsBeforeLava[] = {
    {&kind_of<oLightFairy>, true, 0, 0, Scale::Dark, 1, false, kWarm, kFullSaturation},
    {&kind_of<oTorch>, false, 0, -60, Scale::Own, 1, false, kWarm, kFullSaturation},
    {&kind_of<oLavaball>, false, 0, 0, Scale::Own, 0.5, false, kWarm, kFullSaturation},
    {&kind_of<oLavaballMedium>, false, 0, 0, Scale::Own, 1, false, kWarm, kFullSaturation},
    {&kind_of<oButterflyCave>, false, 0, 0, Scale::Own, 1, true, 0, kSoftSaturation},
    {&kind_of<oLightPim>, false, 0, 0, Scale::Own, 1, true, 0, kSoftSaturation},
    {&kind_of<oLightbulb>, false, 8, 16, Scale::Own, 1.5, false, kCold, kFullSaturation},
    {&kind_of<oThunder>, false, 0, 0, Scale::Own, 0.5, false, kCold, kFullSaturation},
};
constexpr Light kLightsAfterLava[] = {
    {&kind_of<oMagmaMan>, false, 0, -32, Scale::Own, 1, false, kWarm, kFullSaturation},
    {&kind_of<oFireline>, false, 0, -8, Scale::Own, 0.5, false, kWarm, kFullSaturation},
};

void paint(const Light& l, const oDark& self, double cx, double cy) {
    auto one = [&](const Instance& src) {
        const double xs = l.scale == Scale::Dark ? self.image_xscale : src.image_xscale * l.factor;
        const double ys = l.scale == Scale::Dark ? self.image_yscale : src.image_yscale * l.factor;
        const double hue = l.own_hue ? static_cast<const HuedLight&>(src).hue2 : l.hue;
        draw_sprite_ext(spr_light, 0, static_cast<float>(src.x + l.dx - cx),
                        static_cast<float>(src.y + l.dy - cy), static_cast<float>(xs),
                        static_cast<float>(ys), 0, make_colour_hsv(hue, l.saturation, 255), 1);
    };
    if (l.first_only) {
        if (const Instance* src = world().first(l.kind())) one(*src);
        return;
    }
    world().each(l.kind(), [&](const Instance* src) { one(*src); });
}

// Everything below a lava surface is lit, down to the view's bottom.
void paint_lava(double cy, double cw, double ch) {
    const int colour = make_colour_hsv(kWarm, kFullSaturation, 255);
    world().each(kind_of<oLava>(), [&](const Instance* lava) {
        draw_sprite_ext(spr_light_lava, 0, 0, static_cast<float>(lava->y - cy),
                        static_cast<float>(cw), 1, 0, colour, 1);
        draw_set_colour(colour); // and it stays so
        draw_rectangle(0, static_cast<float>(lava->y + 1 - cy), static_cast<float>(cw),
                       static_cast<float>(ch), false);
    });
}

int surface_of(double id) {
    return static_cast<int>(id);
}

} // namespace

void oDark::create() {
    // The lights are painted into the mask at the end of every step: their pictures are made
    // with the room, not in its first step.
    sprite_art_make(spr_light);
    sprite_art_make(spr_light_lava);
}

// Either Alt key with Enter: the controller toggles full screen on it.
void oDark::begin_step() {
    if (keyboard_check(vk_alt) && keyboard_check(vk_enter)) resized = 1;
}

void oDark::make_mask() {
    if (!surface_exists(surface_of(dark))) dark = surface_create(kMaskWidth, kMaskHeight);
}

// The mask is made with the room, not in its first step, which the first touch of its half a
// megabyte cost more than its drawing. So are the lights' pictures as the sources in the room
// tint them (those whose hue stays), which the renderer would otherwise keep from the second
// frame on, after blending them the slow way in the first.
void oDark::room_start() {
    make_mask();
    auto prepare = [](const Light& l) {
        if (!l.own_hue && world().first(l.kind()))
            draw_prepare_ink(spr_light, 0, make_colour_hsv(l.hue, l.saturation, 255), 1);
    };
    for (const Light& l : kLightsBeforeLava)
        prepare(l);
    for (const Light& l : kLightsAfterLava)
        prepare(l);
    if (world().first(kind_of<oLava>()))
        draw_prepare_ink(spr_light_lava, 0, make_colour_hsv(kWarm, kFullSaturation, 255), 1);
}

void oDark::draw_begin() {
    make_mask();
}

// Lays the mask painted at the end of the previous step over the view.
void oDark::draw() {
    const double cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    if (resized > 0.5) {
        draw_set_colour(0);
        draw_rectangle(static_cast<float>(cx), static_cast<float>(cy),
                       static_cast<float>(cx + kMaskWidth), static_cast<float>(cy + kMaskHeight),
                       false);
        resized = 0;
    }
    if (surface_exists(surface_of(dark))) {
        gpu_set_blendmode(bm_subtract);
        draw_surface(surface_of(dark), static_cast<float>(cx), static_cast<float>(cy));
        gpu_set_blendmode(bm_normal);
    }
}

void oDark::draw_end() {
    const double cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    const double cw = camera_get_view_width(view_camera0),
                 ch = camera_get_view_height(view_camera0);
    if (!surface_exists(surface_of(dark))) return;
    surface_set_target(surface_of(dark));
    draw_clear(c_white);
    for (const Light& l : kLightsBeforeLava)
        paint(l, *this, cx, cy);
    paint_lava(cy, cw, ch);
    for (const Light& l : kLightsAfterLava)
        paint(l, *this, cx, cy);
    surface_reset_target();
}

void oDark::destroy() {
    if (surface_exists(surface_of(dark))) surface_free(surface_of(dark));
}

// Instances that do not carry over leave with the room without their destroy event.
void oDark::room_end() {
    if (surface_exists(surface_of(dark))) surface_free(surface_of(dark));
}

static KindRegistration<oDark> reg("oDark", [](KindBuilder<oDark>& k) {
    k.var("dark", &oDark::dark);
    k.var("resized", &oDark::resized);
});

} // namespace kv
