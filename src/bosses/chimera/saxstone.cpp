// The sax stone, the fifth fusion boss: made at (48, 224) on the floor.
#include "bosses/chimera/fusion.h"

namespace kv {

namespace {
constexpr FusionRules kRules{741, "anim_saxstone_idle", 714, 715, fusion_pictures::saxstone,
                               ChimeraReturn::above_48, false, false, 0};

KindRegistration<oSaxstone> reg("oSaxstone", [](KindBuilder<oSaxstone>& k) { register_fusion(k); });
}  // namespace

const FusionRules& oSaxstone::rules() const { return kRules; }

}  // namespace kv
