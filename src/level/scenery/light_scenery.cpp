/*
 * Moves tinted lights round the point where they were placed, while alarms 0 and 1 pass the radius
 * back and forth between widening and narrowing, with a rest before each. The first rest is set in
 * create, so a derived class with its own create has to call the base one. The Pim adds wings that
 * beat on alarm 2, clear of the other two. Drawing turns the current hue into a colour with a
 * saturation that the class supplies.
 */
#include "level/scenery/light_scenery.h"

#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr double kHueTop = 255, kHueStep = 0.5;
constexpr double kNarrow = 8, kWide = 16, kBreath = 0.1;
constexpr int kWingPeriod = 5;

void turn_hue(double& h) {
    // The wrap is an equality, so a hue has to be a multiple of 0.5 from 0 to 255; starting at
    // 127, it meets 255 after 256 steps.
    h = real_eq(h, kHueTop) ? 0 : h + kHueStep;
}
int rest() {
    return static_cast<int>(irandom_range(100, 200));
}
} // namespace

void HuedLight::create() {
    image_speed = 0.5f;
    image_index = static_cast<float>(irandom(image_number()));
    dir = choose({-1.0, 1.0});
    dis = irandom_range(kNarrow, kWide);
    alarm[0] = rest();
}

void HuedLight::step() {
    turn_hue(hue);
    turn_hue(hue2);
    // At t 0 the light is straight above its placed point, at t 90 straight to the left of it.
    x = static_cast<float>(xstart - dis * sin(degtorad(t)));
    y = static_cast<float>(ystart - dis * cos(degtorad(t)));
    t += dir;
    if (real_eq(t, 0))
        t = 360;
    else if (real_eq(t, 360))
        t = 0;
}

void HuedLight::alarm0() {
    // Widening from 8 to 16 by 0.1 takes about 80 runs, one a step; then comes a rest of 100 to
    // 200 steps.
    if (real_lt(dis, kWide)) {
        dis += kBreath;
        alarm[0] = 1;
    } else {
        alarm[1] = rest();
    }
}

void HuedLight::alarm1() {
    if (real_gt(dis, kNarrow)) {
        dis -= kBreath;
        alarm[1] = 1;
    } else {
        alarm[0] = rest();
    }
}

void HuedLight::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, image_xscale, image_yscale,
                    0, make_colour_hsv(hue, saturation(), 255), 1);
}

void oLightPim::create() {
    HuedLight::create();
    alarm[2] = kWingPeriod;
    sprite_art_make(spr_light_scenery_wings); // both beats of its wings
}

void oLightPim::alarm2() {
    wingframe = real_eq(wingframe, 0) ? 1 : 0;
    alarm[2] = kWingPeriod;
}

void oLightPim::draw() {
    // The wings are drawn first so that the body lies over them.
    draw_sprite_ext(spr_light_scenery_wings, static_cast<int>(wingframe), x, y, image_xscale,
                    image_yscale, 0, c_white, 0.9f);
    HuedLight::draw();
}

void LightBulb::create() {
    image_index = static_cast<float>(irandom(image_number()));
}

namespace {
template <class T> void register_hue(KindBuilder<T>& k) {
    k.var("hue", static_cast<double T::*>(&HuedLight::hue));
    k.var("hue2", static_cast<double T::*>(&HuedLight::hue2));
    k.var("t", static_cast<double T::*>(&HuedLight::t));
    k.var("dir", static_cast<double T::*>(&HuedLight::dir));
    k.var("dis", static_cast<double T::*>(&HuedLight::dis));
}
KindRegistration<oButterflyCave> reg_butterfly("oButterflyCave", register_hue<oButterflyCave>);
KindRegistration<oLightPim> reg_pim("oLightPim", [](KindBuilder<oLightPim>& k) {
    register_hue(k);
    k.var("wingframe", &oLightPim::wingframe);
});
KindRegistration<oLightbulb> reg_bulb("oLightbulb");
KindRegistration<oLightbulb2> reg_bulb2("oLightbulb2");
} // namespace

} // namespace kv
