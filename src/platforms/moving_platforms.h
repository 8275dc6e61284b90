// The plain moving platforms: the bobbing ones with their own looks, the sharpener, the spike
// platform and the chocolate platform. They derive from oMovingParent (moving_parent.h).
#pragma once

#include <vector>

#include "core/hurt_zone.h"
#include "engine/core/instance.h"
#include "platforms/moving_parent.h"

namespace kv {

// A moving platform that bobs by its offset table and draws one picture of its sprite at the
// bobbed position.
class BobbingPlatform : public oMovingParent {
  public:
    void begin_step() override;
    void draw() override;

  protected:
    // The create of the children: the parent's, then the return to the start switched on, a
    // random start in the table and the table itself.
    void bobbing_create(const std::vector<double>& table);
};

class oMovingCloud : public BobbingPlatform {
  public:
    void create() override;
};
class oCymbalPlat : public BobbingPlatform {
  public:
    void create() override;
};
class oCandyPlat : public BobbingPlatform {
  public:
    void create() override;
};
class oDarkPlat : public BobbingPlatform {
  public:
    void create() override;
};

// Draws the piece `pframe` of its sprite, chosen once at creation.
class oPuzzlepiece : public BobbingPlatform {
  public:
    double pframe = 0;
    void create() override;
    void draw() override;
};

// Drawn as a cut-out lily whose 60 frames follow its bob.
class oMovingLily : public BobbingPlatform {
  public:
    void create() override;
    // Reads its animation with the room, not in its first step: the frame it shows first is its
    // bob's, moved on before its first draw.
    void room_start() override;
    void draw() override;
};

// Drawn by the engine; no bob.
class oSharpener : public oMovingParent {
  public:
    void create() override;
};

// A cut-out platform with spikes underneath: the strip under it hurts the hero.
class oSpikeplatform : public oMovingParent {
  public:
    void create() override;
    void room_start() override;
    void begin_step() override;
    void step() override;
    void draw() override;
    HurtRect strip_zone() const;
};

// Never returns to its start; destroyed once it has left the room through the bottom.
class oChocoPlat : public oMovingParent {
  public:
    void draw() override;
    void outside_room() override;
};

} // namespace kv
