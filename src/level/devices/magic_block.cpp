// The magic block oBlockMagic: a placed block with no behaviour of its own, which a few kinds
// test for with place_meeting (a wall ahead of the old walking enemy, the chase sections).
#include "level/devices/magic_block.h"

#include "enemies/enemy_old.h"
#include "engine/core/kind.h"

namespace kv {

static KindRegistration<oBlockMagic> reg("oBlockMagic");

} // namespace kv
