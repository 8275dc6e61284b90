/*
 * Starts a room change when the hero overlaps the trigger; both kinds share this step and differ
 * in the target room their constructors pass.
 */
#include "cutscenes/hidden_exits.h"

#include "core/globals.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "story/transition.h"

namespace kv {

namespace {
KindRegistration<oFinalExit> reg_final("oFinalExit", [](KindBuilder<oFinalExit>& k) {
    k.var("touched", static_cast<double oFinalExit::*>(&oFinalExit::touched));
});
KindRegistration<oCaveSecret> reg_cave("oCaveSecret", [](KindBuilder<oCaveSecret>& k) {
    k.var("touched", static_cast<double oCaveSecret::*>(&oCaveSecret::touched));
});
} // namespace

void HiddenExit::step() {
    if (!instance_exists<oPlayer>() || touched > 0.5 || !place_meeting<oPlayer>(x, y)) return;
    global.savepos[0] = 0;
    global.savepos[1] = 0;
    // Keeps later steps from starting the transition again while the hero still stands in the
    // trigger.
    touched = 1;
    transition_in(target_);
}

} // namespace kv
