// The pest mama, the second fusion boss: made at (160, 224) on the floor.
#include "bosses/chimera/fusion.h"

namespace kv {

namespace {
constexpr FusionRules kRules{744, "anim_pestmama_idle", 716, 717, fusion_pictures::pestmama,
                               ChimeraReturn::above_24, false, false, 0};

KindRegistration<oPestmama> reg("oPestmama", [](KindBuilder<oPestmama>& k) { register_fusion(k); });
}  // namespace

const FusionRules& oPestmama::rules() const { return kRules; }

}  // namespace kv
