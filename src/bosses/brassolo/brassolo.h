// The saxophone boss in his three meetings with the hero, and what he blows.
//
// - oBrassoloShoot: woken by a dialogue, he bars the way, blows two bad notes, flinches at good
//   notes without harm and walks off.
// - oBrassoloChase: he runs behind the hero, shoves him on, jumps at cue markers, frees stuck bad
//   notes; good notes lower his health, carried on in `global.saxHp`.
// - oBrassolo: the arena fight from `saxHp`; only a good note hurts him.
// - oGoodNote (a punched bad note), oBadNoteBomb (an air burst or a blinking ground bomb),
//   oBadNoteMini (the small straight note).
// - oMegaNimbus: the storm cloud that pursues the hero and rises away at a magic block.
//
// A Brassolo kind's state is its sprite_index (brassolo_rules.h: the pose table), changed only
// through sprite_set_framed; frame actions test image_index with the tolerant comparisons.
//
// The three boss kinds share one fixed mask, its feet on the origin row: narrow enough that a
// hero held off by the shooting phase or set ahead by the chase does not touch it and that the
// snap to the arena's walls leaves the box clear of the walls' test, and as high as a good note
// flies. The pursuers must start behind the hero: their first step shoves a hero who is not
// ahead of them.
#pragma once

#include "core/hurt_zone.h"
#include "enemies/walker.h"
#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oFist;
class oBadNote;
class oCueMarker;
class oGoodNote;

class oBrassolo : public Walker<Instance> {
  public:
    oBrassolo() : Walker({.onGround = 1}) {}
    double phase = 0;     // the fight stage: 13 minus his health
    double shootTime = 0; // the volley of the next blow
    double stomps = 0;    // stomp landings made over the whole fight; stomping stops at 5
    double canAchi = 0;   // 1: entered with full health, so the no-damage achievement may come
    double partSet = spr_brassolo_parts; // part sheet: spr_brassolo_parts2 in the harder fight

    void create() override;
    void alarm0() override; // a blow
    void alarm1() override; // move on: jump or walk
    void alarm2() override; // stop and jump
    void step() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose he shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);
    void on_good_note(oGoodNote& note);

  private:
    void touch_down();
    void defeat();
};

class oBrassoloChase : public Walker<Instance> {
  public:
    oBrassoloChase() : Walker({.onGround = 1}) {}

    void create() override;
    void alarm0() override; // the run starts
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose he shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);
    void on_good_note(oGoodNote& note);
    void on_bad_note(oBadNote& note);
    void on_marker(oCueMarker& marker);
};

class oBrassoloShoot : public Instance {
  public:
    double active = 0; // 1 once the waking dialogue has ended
    double shoot = 0;  // bad notes blown so far; he stops at 2

    void create() override;
    void alarm0() override; // a blow, or the wait before the turn
    void alarm1() override; // the turn
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose he shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);
    void on_good_note(oGoodNote& note);
};

// Floats up and away under its own gravity; the creator gives it `hspeed` and `image_xscale`.
// It touches no terrain and goes when it leaves the room.
class oGoodNote : public Instance {
  public:
    void create() override;
    void outside_room() override;
    void draw() override;
};

// Thrown in an arc by the engine's motion. Its creator arms alarm 0 (an air burst into eight
// mini notes) or alarm 1 (blinking: a ground bomb). On tile 1 it blows up in a widening blast.
class oBadNoteBomb : public Instance {
  public:
    double bomb = 0; // 1: landed and blowing up

    void create() override;
    void alarm0() override; // the air burst
    void alarm1() override; // the blink
    void alarm2() override; // the blast at +-32
    void alarm3() override; // the blast at +-64, and gone
    // The floor the blast hurts on once the bomb has landed.
    HurtRect blast_zone() const;
    void step() override;
    void draw() override;
};

// Flies straight by the speeds its creator sets; the engine draws it.
class oBadNoteMini : public Instance {
  public:
    void step() override;
    void outside_room() override;
};

class oMegaNimbus : public Instance {
  public:
    double out = 0; // 1: it has met a magic block and is leaving

    void create() override;
    void alarm0() override; // the drift starts
    void step() override;
};

} // namespace kv
