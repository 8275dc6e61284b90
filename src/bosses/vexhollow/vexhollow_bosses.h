// The villain's boss stages. Only their kinds stand so far; the dialogues between the stages set
// their alarms.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oVexhollow : public Instance {};

class oVexhollow_dead : public Instance {};

class oVexhollow2_start : public Instance {};

class oVexhollow2_dead : public Instance {};

}  // namespace kv
