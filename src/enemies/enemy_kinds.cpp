/*
 * Registers three enemy kinds under their names, with the variables that can be set by name, and
 * gives the double its starting state.
 */
#include "enemies/enemy_kinds.h"

#include "engine/kind.h"

namespace kv {

namespace {
KindRegistration<oBossStats> reg_boss_stats("oBossStats");
KindRegistration<oDarkKavlin> reg_dark("oDarkKavlin", [](KindBuilder<oDarkKavlin>& k) {
    k.var("past", &oDarkKavlin::past);
    k.var("track", &oDarkKavlin::track);
});
KindRegistration<oGrumbletEyes> reg_eyes("oGrumbletEyes",
                                         [](KindBuilder<oGrumbletEyes>& k) { k.var("dirx", &oGrumbletEyes::dirx); });
}  // namespace

// Clears `past`, so a creator that wants it at 1 must set it afterwards.
void oDarkKavlin::create() {
    past = 0;
    platydiff = 0;
}

}  // namespace kv
