// Scenery props: kinds that set their depth and, most of them, a start frame, and are then drawn
// for the life of the room. The generic prop oScenery also stands for a broken cage's remains.
#pragma once

#include "engine/core/instance.h"

namespace kv {

// Placed with image speed 0 it keeps its placed frame; otherwise it starts on a random one.
class oScenery : public Instance {
  public:
    void room_start() override;
};

// Lit by the darkness layer 60 pixels above it.
class oTorch : public Instance {
  public:
    void room_start() override;
};

// The ten static props of the worlds: a random start frame, behind the hero.
class StaticProp : public Instance {
  public:
    void create() override;
};
class oMonflower : public StaticProp {};
class oMonstones : public StaticProp {};
class oScenrubber : public StaticProp {};
class oScenBrushplant : public StaticProp {};
class oInkflower : public StaticProp {};
class oScenHole : public StaticProp {};
class oScenToypillar : public StaticProp {};
class oScen8ball : public StaticProp {};
class oScenCake : public StaticProp {};
class oScenUtensils : public StaticProp {};

// The five scenery pins: one frame for good.
class ScenPin : public Instance {
  public:
    void create() override;
};
class oScenPin1 : public ScenPin {};
class oScenPin2 : public ScenPin {};
class oScenPin3 : public ScenPin {};
class oScenPin4 : public ScenPin {};
class oScenPin5 : public ScenPin {};

// In front of the hero.
class oTrebble : public Instance {
  public:
};

// The family group, a cut-out animation always drawn mirrored.
class oFamily : public Instance {
  public:
    void create() override;
    void room_start() override;
    void draw() override;
};

// The sand piles and the sand rock: frame 0 for good, in front of the hero and the fish.
class SandProp : public Instance {
  public:
    void create() override;
};
class oSandpile1 : public SandProp {};
class oSandpile2 : public SandProp {};
class oSandrock : public SandProp {};

// Keeps its starting frame (a door gives it one by its type).
class oDoorframe : public Instance {
  public:
    void create() override;
};

class oRopeSmall : public Instance {
  public:
};

// Figures with no events: the engine draws their own sprite at the object's depth.
class oScenNoseless : public Instance {};
class oFrobble : public Instance {};

} // namespace kv
