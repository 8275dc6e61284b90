/*
 * Throws out a special ting that alarm 0 holds back from collection, and registers oTing_normal
 * with its `note` variable.
 */
#include "items/ting.h"

#include "engine/kind.h"
#include "engine/world.h"
#include "level/cage_rewards.h"

namespace kv {

double moving_ting(double x, double y, double vspeed, double hspeed, double delay) {
    auto* t = instance_create_layer<oTing_special>(static_cast<float>(x), static_cast<float>(y), "Instances");
    t->canCollect = 0;
    t->vspeed = static_cast<float>(vspeed);
    t->hspeed = static_cast<float>(hspeed);
    // The cast drops any fraction: a delay of 40.9 sets the alarm to 40.
    t->alarm[0] = static_cast<int>(delay);
    return 0;
}

namespace {
KindRegistration<oTing_normal> reg("oTing_normal", [](KindBuilder<oTing_normal>& k) {
    k.var("note", &oTing_normal::note);
});
}  // namespace

}  // namespace kv
