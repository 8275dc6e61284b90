// The shop screens and the fairy's shop controller. Only their kinds stand so far: the shops'
// dialogues open a screen by its alarm 0, and the fairy's magic grants the upgrade through the
// shop controller's alarm 1.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oPictureMagician : public Instance {};
class oPictureShop : public Instance {};
class oPictureQuilbo : public Instance {};
class oFennorashop : public Instance {};

}  // namespace kv
