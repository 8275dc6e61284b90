// The Stonekragg, the first fusion boss: made at (256, 224) on the floor.
#include "bosses/chimera/fusion.h"

namespace kv {

namespace {
constexpr FusionRules kRules{718, "anim_stonekragg_idle", 706, 707, fusion_pictures::stonekragg,
                               ChimeraReturn::stays, false, false, 0};

KindRegistration<oStonekragg> reg("oStonekragg", [](KindBuilder<oStonekragg>& k) { register_fusion(k); });
}  // namespace

const FusionRules& oStonekragg::rules() const { return kRules; }

}  // namespace kv
