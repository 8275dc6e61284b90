// The musician's guitar prop, released by the last marked boulder. So far only the kind.
#pragma once

#include "engine/instance.h"

namespace kv {

class oCS_guitar : public Instance {};

}  // namespace kv
