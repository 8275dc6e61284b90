// The theatre's darkness and curtain. Only their kinds stand so far; the show starts them by
// their alarms.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oCurtainDarkness : public Instance {};

class oCurtain : public Instance {};

}  // namespace kv
