// The parents of the solid blocks and of the slope blocks.
#include "engine/core/kind.h"
#include "terrain/blocks.h"

namespace kv {

static KindRegistration<oBlockParent, oBlock> reg_oBlockParent("oBlockParent",
                                                               [](KindBuilder<oBlockParent>& k) {
                                                                   k.var("ice", &oBlockParent::ice);
                                                               });

static KindRegistration<oBlockSlopeParent>
    reg_oBlockSlopeParent("oBlockSlopeParent", [](KindBuilder<oBlockSlopeParent>& k) {
        k.var("ice", &oBlockSlopeParent::ice);
        k.var("angle", &oBlockSlopeParent::angle);
    });

} // namespace kv
