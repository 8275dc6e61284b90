// The story actors that the dialogues' hooks address in the other scenes. Only their kinds stand
// so far, with the variables the hooks write: the hooks switch their sprites, set their alarms
// and flags.
#pragma once

#include "engine/instance.h"

namespace kv {

class oCS_Vexhollow4 : public Instance {};
class oCS_Junglor : public Instance {};

// The Glim totem that holds the pink helpers.
class oGlimTotem : public Instance {
public:
    double shake = 0;  // shaking while it releases the helpers
    double done = 0;   // 1 once freed
};

class oCS_monk : public Instance {};
class oCS_musician : public Instance {};
class oCS_guitar : public Instance {};  // the musician's guitar, released by a boulder
class oCS_quilbo : public Instance {};
class oCS_quilbo2 : public Instance {};
class oCS_clown : public Instance {};
class oCS_painter : public Instance {};
class oCS_jesterfriend : public Instance {};
class oCS_finalnpc : public Instance {};
class oCS_darkmagician : public Instance {};

// The clown chef's machine.
class oCS_icecreammachine : public Instance {
public:
    double canhit = 0;  // while true a hit of the fist knocks it up
};

}  // namespace kv
