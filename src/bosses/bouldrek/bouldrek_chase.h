// The stone boss chasing the hero in its chase section. So far only the kind, which the
// boulders measure their distance to.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oBouldrekChase : public Instance {};

}  // namespace kv
