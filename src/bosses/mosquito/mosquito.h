// The mosquito boss and its cutscene actor. Only their kinds stand so far: the mosquito's
// dialogue replaces the actor by the boss, and its alarm 3 starts the actor's entrance.
#pragma once

#include "engine/instance.h"

namespace kv {

class oVimbo : public Instance {};

class oCS_Vimbo : public Instance {};

}  // namespace kv
