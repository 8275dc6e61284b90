// Kraggnat, the fourth fusion boss: made at (64, 32) above the floor.
#include "bosses/chimera/fusion.h"

namespace kv {

namespace {
constexpr FusionRules kRules{739, "anim_kraggnat_idle", 712, 713, fusion_pictures::kraggnat,
                               ChimeraReturn::at_boss, false, false, 0};

KindRegistration<oKraggnat> reg("oKraggnat", [](KindBuilder<oKraggnat>& k) { register_fusion(k); });
}  // namespace

const FusionRules& oKraggnat::rules() const { return kRules; }

}  // namespace kv
