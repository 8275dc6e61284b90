#include "bosses/bouldrek/bouldrek_chase.h"

#include "engine/core/kind.h"
#include "level/devices/boulder.h"

namespace kv {

static KindRegistration<oBouldrekChase> reg("oBouldrekChase");

int boulder_chaser_kind() { return kind_of<oBouldrekChase>(); }

}  // namespace kv
