// Terrain built of block objects placed in the rooms: the block parents, the slope and ice
// blocks, the ledge grab point, and the special blocks that act on the hero themselves. The
// events of the kinds that act on the hero are the hero's code, in hero/ (block_danger.cpp,
// block_hurt.cpp, block_top.cpp, bouncy_blocks.cpp, cloud_path.cpp, ledge.cpp): the classes
// stay here, so that the collision scripts and the objects can tell the kinds apart.
//
// The slope and ice blocks do nothing by themselves: the block-object collision scripts find
// them through their parents and tell them apart by kind. Their sprites and masks come from
// the object table; the slope blocks are 16 by 16 pixels with the origin at the top left.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oPlayer;

// The plain solid blocks: marker kinds with no events; a test on one covers every kind derived
// from it. oBlockHalf is solid from above only: the hero lands on it but meets no wall there.
class oBlockHalf : public Instance {};
class oBlock : public Instance {};

// Parent of the solid block kinds (the ice blocks, the bouncy blocks, the cloud path and the
// blocks beside which ledges are placed).
class oBlockParent : public oBlock {
  public:
    double ice = 0; // 1 on the ice kinds: the landing copies it into the hero's onIce
};

// Parent of the twelve slope kinds. It has no handlers; the icy kinds give `ice` and `angle`
// their values when they are created.
class oBlockSlopeParent : public Instance {
  public:
    double ice = 0;
    double angle = 0; // on the icy slopes: push added to the hero's xspeed each step, downhill
};

// Full-height slopes and the two halves of the half-steep slopes. A half slope falling to the
// right is laid as oBlockSlopeLeft2 then oBlockSlopeLeft1; one rising to the right as
// oBlockSlopeRight1 then oBlockSlopeRight2.
class oBlockSlopeLeft : public oBlockSlopeParent {};   // falls to the right
class oBlockSlopeRight : public oBlockSlopeParent {};  // rises to the right
class oBlockSlopeRight1 : public oBlockSlopeParent {}; // lower half, rising
class oBlockSlopeRight2 : public oBlockSlopeParent {}; // upper half, rising
class oBlockSlopeLeft1 : public oBlockSlopeParent {};  // lower half, falling
class oBlockSlopeLeft2 : public oBlockSlopeParent {};  // upper half, falling

class oBlockIce : public oBlockParent {
  public:
    void create() override;
};
class oBlockIceSolid : public oBlockParent {
  public:
    void create() override;
};

// The icy twins of the six slope kinds.
class oBlockIceSlopeLeft : public oBlockSlopeParent {
  public:
    void create() override;
};
class oBlockIceSlopeRight : public oBlockSlopeParent {
  public:
    void create() override;
};
class oBlockIceSlopeRight1 : public oBlockSlopeParent {
  public:
    void create() override;
};
class oBlockIceSlopeRight2 : public oBlockSlopeParent {
  public:
    void create() override;
};
class oBlockIceSlopeLeft1 : public oBlockSlopeParent {
  public:
    void create() override;
};
class oBlockIceSlopeLeft2 : public oBlockSlopeParent {
  public:
    void create() override;
};

// A ledge grab point: one 16-pixel cell beside a block's top corner. It catches the hero in
// the air and hangs it on the corner.
class oLedge : public Instance {
  public:
    double dir = 0;      // side of the block: 1 right (hero must face right), -1 left, 0 none
    double override = 0; // set by creation code: keep `dir` as given, skip the block search
    double can = 0;      // 0 free; 2 caught, hero still in the window; 1 left, waiting for alarm 0

    void alarm0() override;
    void step() override;
    void room_start() override;
    void draw() override;
};

// A cloud that carries the hero standing on it by its own horizontal movement.
// A one-way cloud: the hero lands on it from above (it is an oBlockHalf, not a solid oBlock, so
// its own "would the hero run into a solid block" test does not see it). Its origin lies one row
// above its box, where a hero standing on it has its y.
class oCloudPath : public oBlockHalf {
  public:
    double ice = 0;
    double xorig = 0;     // x at the last begin step
    double xdiff = 0;     // how far it moved between the last two begin steps
    double movespeed = 2; // the hero may stand up to movespeed + 1 below its y

    void create() override;
    void begin_step() override;
    void step() override;
    void draw() override;
};

// Hurts the hero that overlaps it and is not invincible.
class oBlockHurt : public Instance {
  public:
    void step() override;
};

// Water drawn as a block: no behaviour of its own.
class oBlockWater : public Instance {};

// Kills the hero at once on contact, invincible or not.
class oBlockDanger : public Instance {
  public:
    void on_player(oPlayer& hero);
};

// An area marker with no behaviour.
class oSeedarea : public Instance {};

// Throws the hero standing on it upwards. The half-height kind differs only in its sprite.
class oBlockbouncy : public oBlockParent {
  public:
    void step() override;
};
class oBlockbouncyHalf : public oBlockParent {
  public:
    void step() override;
};

// Holds the hero at the block's y from whatever side it touches it.
class oBlockTop : public Instance {
  public:
    void on_player(oPlayer& hero);
};

} // namespace kv
