// The Vimbo mamas, the third fusion boss: a pair made above the room at both sides, sharing one
// count of hits.
#include "bosses/chimera/fusion.h"

namespace kv {

namespace {
constexpr FusionRules kRules{729, "anim_vimbomama_idle", 708, 709, fusion_pictures::vimbomama,
                               ChimeraReturn::at_boss, false, true, 2};

KindRegistration<oVimbomama> reg("oVimbomama", [](KindBuilder<oVimbomama>& k) { register_fusion(k); });
}  // namespace

const FusionRules& oVimbomama::rules() const { return kRules; }

}  // namespace kv
