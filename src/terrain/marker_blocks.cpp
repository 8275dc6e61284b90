// Block kinds without behaviour: water drawn as a block, and the seed area marker.
#include "engine/core/kind.h"
#include "terrain/blocks.h"

namespace kv {

static KindRegistration<oBlockWater> reg_oBlockWater("oBlockWater");
static KindRegistration<oSeedarea> reg_oSeedarea("oSeedarea");

} // namespace kv
