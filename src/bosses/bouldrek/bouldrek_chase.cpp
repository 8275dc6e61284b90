#include "bosses/bouldrek/bouldrek_chase.h"

#include "engine/core/kind.h"

namespace kv {

static KindRegistration<oBouldrekChase> reg("oBouldrekChase");

}  // namespace kv
