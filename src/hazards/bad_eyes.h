// Bad eyes and their thunder balls. So far only the blink cycle that throws a thunder ball at
// the hero, and the ball's flight: no pupils, no fist hits, no contact damage or sound.
#pragma once

#include "engine/instance.h"

namespace kv {

class oBadEyes : public Instance {
public:
    double active = 0;  // the camera has come near: the cycle runs
    double hp = 4;
    double offset = 0;
    double dirLeft = 0, dirRight = 0;
    void create() override;
    void alarm0() override;
    void alarm1() override;  // the strike
    void alarm2() override;
    void alarm3() override;
};

// Flies at 2 pixels a step towards where the hero's chest was when it was made.
class oThunder : public Instance {
public:
    void create() override;
    void step() override;
};

}  // namespace kv
