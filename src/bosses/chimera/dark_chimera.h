// The dark chimera boss. Only its kind stands so far; its alarm 0 starts its next move.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oDarkChimera : public Instance {};

}  // namespace kv
