/*
 * Moves the stage props by alarms: the darkness sets its own alarm again until its opacity runs
 * out, and a curtain's alarm 1 starts the drive and sets alarm 0 to end it, with step() turning
 * that flag into speed. The fake water starts a path and leaves the motion to the engine.
 */
#include "bosses/bouldrek/curtains.h"

#include <algorithm>

#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"

namespace kv {

namespace {
constexpr int kBlack = 0;
// Taken off each step: from 1 to 0 in 200 steps.
constexpr double kFade = 0.005;
constexpr double kPull = 0.01, kTopSpeed = 0.5;
constexpr int kDrive = 350;
constexpr float kWaterSpeed = 0.3f;

KindRegistration<oCurtainDarkness> reg_oCurtainDarkness("oCurtainDarkness",
                                                        [](KindBuilder<oCurtainDarkness>& k) {
                                                            k.var("al", &oCurtainDarkness::al);
                                                        });
KindRegistration<oCurtain> reg_oCurtain("oCurtain", [](KindBuilder<oCurtain>& k) {
    k.var("move", &oCurtain::move);
});
KindRegistration<oFakewater1> reg_oFakewater1("oFakewater1");
KindRegistration<oFakewater2> reg_oFakewater2("oFakewater2");
} // namespace

void oCurtainDarkness::alarm0() {
    if (real_gt(al, 0)) {
        al -= kFade;
        alarm[0] = 1;
    }
}

// Fixed in room coordinates, whatever the view shows.
void oCurtainDarkness::draw() {
    draw_set_colour(kBlack);
    draw_set_alpha(static_cast<float>(al));
    draw_rectangle(0, 0, 321, 239, false);
    // The alpha carries over to whatever is drawn next, so it is put back.
    draw_set_alpha(1);
}

void oCurtain::alarm0() {
    move = 0;
}

void oCurtain::alarm1() {
    move = 1;
    alarm[0] = kDrive;
}

void oCurtain::step() {
    if (move > 0.5) {
        hspeed =
            static_cast<float>(std::clamp(hspeed - kPull * image_xscale, -kTopSpeed, kTopSpeed));
    } else if (!real_eq(hspeed, 0)) {
        // Undoes the pull by the same amount, so kTopSpeed has to stay a whole multiple of kPull
        // for the speed to meet 0 and stop there.
        hspeed += static_cast<float>(kPull * image_xscale);
    }
}

void oFakewater1::create() {
    path_start(2, kWaterSpeed, path_action_restart, false);
}

void oFakewater2::create() {
    path_start(3, kWaterSpeed, path_action_restart, false);
}

} // namespace kv
