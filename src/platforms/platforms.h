// The platform kinds of the levels, and the vines. Most moving ones derive from oMovingParent
// (moving_parent.h); the standing ones that the hero only lands on derive from oBlockHalf.
#pragma once

#include <vector>

#include "engine/core/instance.h"
#include "platforms/moving_parent.h"
#include "terrain/blocks.h"

namespace kv {

// ---- plain moving platforms (moving_platforms.cpp) ----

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

class oMovingCloud : public BobbingPlatform { public: void create() override; };
class oCymbalPlat : public BobbingPlatform { public: void create() override; };
class oCandyPlat : public BobbingPlatform { public: void create() override; };
class oDarkPlat : public BobbingPlatform { public: void create() override; };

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
    void draw() override;
};

// Drawn by the engine; no bob.
class oSharpener : public oMovingParent { public: void create() override; };

// A cut-out platform with spikes underneath: the strip under it hurts the hero.
class oSpikeplatform : public oMovingParent {
public:
    void create() override;
    void begin_step() override;
    void step() override;
    void draw() override;
};

// Never returns to its start; destroyed once it has left the room through the bottom.
class oChocoPlat : public oMovingParent {
public:
    void draw() override;
    void outside_room() override;
};

// ---- the toy car (toy_car.cpp) ----

// Waits for the hero, then drives off at 3 pixels a step, stops at a marker and is replaced by
// a waiting car at its start once out of view or out of the room.
class oToycar : public oMovingParent {
public:
    int emi = -1;  // its own sound emitter
    int snd = -1;  // the engine sound playing on it

    void create() override;
    void destroy() override;
    void alarm0() override;
    void step() override;
    void outside_room() override;
    void room_end() override;
    void draw() override;

private:
    void replace();
};

// ---- void and jail platforms (pressed_platforms.cpp) ----

// Plays its stood-on animation while the hero stands on it, holds the last frame, runs it
// back when the hero leaves and then idles again.
class PressedPlatform : public oMovingParent {
public:
    void step() override;
    void animation_end() override;
    void draw() override;

protected:
    int idle_ = -1, pressed_ = -1;
    bool frame_from_image_ = false;  // the jail's offsets follow its image, set after the parent's step
};
class oVoidPlat : public PressedPlatform { public: void create() override; };
class oJailPlat : public PressedPlatform { public: void create() override; };

// ---- vanishing cloud and cymbal (vanishing_platforms.cpp) ----

// Vanishes 30 steps after the hero first stands on it and comes back later; always drawn at
// its start.
class oCloudDisappear : public oBlockHalf {
public:
    double movespeed = 0, stepped = 0, spinning = 0, frame = 0;
    std::vector<double> ydiff;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void begin_step() override;
    void step() override;
    void animation_end() override;
    void draw() override;
};
class oCymbalPlat2 : public oBlockHalf {
public:
    double movespeed = 0, stepped = 0, spinning = 0, spin = 30;
    std::vector<double> ydiff;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
    void draw() override;
};

// ---- falling lily and bongos (falling_platforms.cpp) ----

// Drops away 20 steps after the hero first stands on it; a fresh one stands at the start 110
// steps after that touch, and this one goes once it has then left the room.
class oFallLily : public oBlockHalf {
public:
    double movespeed = 0, diry = 1, falling = 0, candie = 0, frame = 0;
    std::vector<double> ydiff;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void alarm2() override;
    void begin_step() override;
    void step() override;
    void outside_room() override;
    void draw() override;
};

// The bongos: the same fall without sound or bob, each showing one still frame.
class Bongo : public oMovingParent {
public:
    double falling = 0, candie = 0;
    void alarm1() override;
    void step() override;
    void outside_room() override;

protected:
    void bongo_create(int still);
};
class oBongo_left : public Bongo { public: void create() override; void alarm0() override; };
class oBongo_middle : public Bongo { public: void create() override; void alarm0() override; };
class oBongo_right : public Bongo { public: void create() override; void alarm0() override; };

// ---- stalactites (stalactites.cpp) ----

// Moves off 20 steps after the hero first stands on it (up or down), blinking its eyes; a fresh
// one stands at the start 200 steps after the touch.
class Stalactite : public oMovingParent {
public:
    double falling = 0, candie = 0, eyey = 0;
    void alarm1() override;
    void alarm3() override;
    void alarm4() override;
    void step() override;
    void draw() override;

protected:
    void stalactite_create(double dir);
    bool rising() const { return diry_start_ < 0; }
    double diry_start_ = 1;
};
class oStalactite_up : public Stalactite { public: void create() override; void alarm0() override; };
class oStalactite_down : public Stalactite {
public:
    void create() override;
    void alarm0() override;
    void outside_room() override;
};

// ---- breaking platforms (breaking_platforms.cpp) ----

// Breaks 10 steps after the hero first stands on it, gives way 10 steps later and comes back
// after 90 more, unless `permanent`.
class BreakingPlatform : public oBlockHalf {
public:
    double movespeed = 0, stepped = 0, spinning = 0, permanent = 0, frame = 0;
    std::vector<double> ydiff;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void alarm2() override;
    void begin_step() override;
    void step() override;
    void animation_end() override;
    void draw() override;

protected:
    int rest_ = -1, broken_ = -1, sound_ = -1;
};
class oStonePlatBreak : public BreakingPlatform { public: void create() override; };
class oNougatPlatBreak : public BreakingPlatform { public: void create() override; };

// ---- crusher, knives and screw (dangerous_platforms.cpp) ----

// Rises and slams down without end once it has come into view; its underside hurts.
class oPricklyCrusher : public oMovingParent {
public:
    double active = 0;
    void create() override;
    void step() override;
    void animation_end() override;
};

// A folding knife: the blade hurts upright, folds out flat for good when the fist strikes it.
class SwissKnife : public oBlockHalf {
public:
    double opened = 0;
    void create() override;
    void step() override;

protected:
    double side_ = -1;  // -1: the blade on the left of the origin, 1 on the right
};
class oSwissKnifeLeft : public SwissKnife {};
class oSwissKnifeRight : public SwissKnife { public: void create() override; };

// A screw whose point, sticking out to the left, hurts.
class oScrew : public oBlockHalf {
public:
    void create() override;
    void step() override;
};

// ---- paint blob (paint_platform.cpp) ----

// Left by the paint fist: holds 360 steps, then shrinks away in 10. The drawing shrinks; the
// collision mask keeps its size.
class oPaintplatform : public oBlockHalf {
public:
    double size = 1;
    double col = 0;  // the colour it is drawn with, set by its creator

    void create() override;
    void alarm0() override;
    void draw() override;
};

// ---- planted lily (planted_lily.cpp) ----

// Grown by a magic seed: waits 20 steps, grows, withers from step 300 and is gone; burns when
// its foot stands in lava.
class oPlantedLily : public oBlockHalf {
public:
    double frame = 0, spriteParts = 798, burning = 0, burnarea = 81;
    int snd = -1;
    std::vector<double> ydiff;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
    void draw() override;
};

// ---- swinging flower (flower_platform.cpp) ----

// A flower head on a springy stem about a pivot 64 pixels below its place: bends over to the
// right under the hero and sways back up when it leaves.
class oFlowerPlatform2 : public oBlockHalf {
public:
    double t = -90, tp = 0, limit = 2, ontop = 0, i = 0;
    int snd = -1;

    void create() override;
    void step() override;
    void draw() override;
};

// ---- ring of chocolate balls (choco_balls.cpp) ----

// The hub: makes its four balls at room start and may drift between markers.
class oChocoBallMiddle : public Instance {
public:
    double dir = 1, dirx = 0, diry = 0, movespeed = 0;
    void create() override;
    void room_start() override;
    void step() override;
};

// One ball of the ring, on a circle of radius 48 about a point 16 above its hub.
class oChocoBall : public oBlockHalf {
public:
    int middle = 0;
    double dir = 0, td = 1, t = 0, xparent = 0, yparent = 0;
    void create() override;
    void step() override;

private:
    double circle_x() const;
    double circle_y() const;
};

// ---- bouncing cloud (cloud_bounce.cpp) ----

// Throws the hero standing on it up at 8 pixels a step; does not move and carries nobody.
class oCloudBounce : public oBlockHalf {
public:
    double frame = 0;
    std::vector<double> ydiff;
    void create() override;
    void begin_step() override;
    void step() override;
    void animation_end() override;
    void draw() override;
};

// A vine: its mask is the climbable area; the hero hangs at its x + 8.
class oBlockVine : public Instance {};

}  // namespace kv
