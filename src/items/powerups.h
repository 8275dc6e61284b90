// Power-ups and items that the story hands out: the super helicopter, the paint fist, the frying
// pan, the big health power-up and the master key. Only their kinds stand so far, so that the
// cutscenes can create them where the story gives them.
#pragma once

#include "engine/instance.h"

namespace kv {

class oPowerup_superheli : public Instance {};
class oPowerup_paintfist : public Instance {};
class oPan : public Instance {};
class oBigpower : public Instance {};
class oMasterKey : public Instance {};

}  // namespace kv
