// The dark chimera: a spinning, pulsing figure that cannot be hurt and owns the fight's bar of 24
// points. It hovers over the arena, hurting the hero on contact and sending the fist back; on its
// alarm 0 it flies to the summoning point of its `nextBoss`, swells, releases that fusion boss with
// its paintings lit and vanishes. The beaten boss brings it back (alarm 2). After the sixth
// (`dead`) it flashes red ten times, faster and faster, and bursts: the paintings shatter, the bar
// goes, and the villain's fourth actor takes over, or in a boss rush the controller moves on.
#pragma once

#include "engine/core/hook.h"
#include "engine/core/instance.h"

namespace kv {

class oFist;

class oDarkChimera : public Instance {
  public:
    double t = 1;                // extra drawing scale: drawn at 1 + t / 2
    double tp = 0;               // change of t a step while pulsing
    double move = 0;             // 1 while flying to the summoning point, until it vanishes
    double spawn = 0;            // 1 from reaching the point until it vanishes
    double out = 0;              // 1 once the boss is out, while it shrinks away
    double active = 1;           // 1 while present; 0 while a fusion boss fights
    double nextBoss = 0;         // the row of the summon table that comes next
    double destx = 0, desty = 0; // the summoning point
    double dead = 0;             // 1 once the last boss is beaten: the next return is its death
    double deadflash = 10;       // death flashes still to come
    double deadShakex = 0, deadShakey = 0; // drawing offsets of the death shake
    int emi = -1;                          // its audio emitter
    int flames = -1;                       // the looping flame sound on the emitter

    void create() override;
    void step() override;
    void room_start() override;
    void alarm0() override; // a summon starts: the flight
    void alarm1() override; // the release
    void alarm2() override; // back where the beaten boss put it
    void alarm3() override; // a death flash, or the burst
    void alarm4() override; // the flash's red ends
    void alarm5() override; // the death shake
    void on_fist(oFist& fist);
    void draw() override;
    void destroy() override;
    void room_end() override;
};

// Makes what the chimera draws and what the bosses it is still to release from `nextBoss` on draw
// (their sheets, shots and effects): for its own room start and for a kind that brings it in
// during play.
void dark_chimera_pictures(double nextBoss);

// Makes the villain's fourth actor at (x, y), who takes over after the burst. Set by the
// cutscenes (cutscenes/vexhollow_actor.cpp), a layer above.
extern Hook<void(float x, float y)> make_villain_after_chimera;

} // namespace kv
