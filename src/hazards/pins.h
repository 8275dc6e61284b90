// The pins fixed in the scenery, and the platform piece with a pin under it.
#pragma once

#include "core/hurt_zone.h"
#include "engine/core/instance.h"
#include "terrain/blocks.h"

namespace kv {

class Pin : public Instance {
  public:
    double frame = 0;
    void create() override;
    void step() override;
};
class oPinRight : public Pin {
  public:
    void draw() override;
};
class oPinLeft : public Pin {
  public:
    void draw() override;
};
class oPinDown : public Pin {
  public:
    void draw() override;
};
class oPinUp : public Pin {
  public:
    void draw() override;
};
class oPinDual : public Pin {
  public:
    void draw() override;
};

// A platform piece the hero stands on, with a pin hanging under it.
class oPinPlatform : public oBlockHalf {
  public:
    // The pin under the platform that hurts.
    HurtRect pin_zone() const;
    void create() override;
    void step() override;
    void draw() override;
};

} // namespace kv
