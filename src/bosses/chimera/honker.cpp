// The honker, the last fusion boss: made at (160, 0), it drops into the arena; its defeat is the
// chimera's death.
#include "bosses/chimera/fusion.h"

namespace kv {

namespace {
constexpr FusionRules kRules{733, "anim_honker_jump", 710, 711, fusion_pictures::honker,
                               ChimeraReturn::above_48, true, false, 0};

KindRegistration<oHonker> reg("oHonker", [](KindBuilder<oHonker>& k) { register_fusion(k); });
}  // namespace

const FusionRules& oHonker::rules() const { return kRules; }

}  // namespace kv
