// The villain's cutscene actors. oCS_Vexhollow plays his first scene by himself: he falls in
// flames, lands with a burst, opens two dialogues, shoots the Gloomkin in between and flies off.
// oCS_Vexhollow2 falls while its dialogue runs, and its shot wakes the bad cake chase;
// oCS_Vexhollow3 stands placed, and its shot flashes the thunder or summons the dark chimera;
// oCS_Vexhollow4 sinks in after the dark chimera's fight, trailing sparks, and speaks before the
// villain's own fight.
//
// What they share is VillainActor (bosses/villain_actor.h), with the villain's curse.
#pragma once

#include "bosses/villain_actor.h"

namespace kv {

class oCS_Vexhollow : public VillainActor {
  public:
    double done = 0;  // 1 once landed
    int sndFlam = -1; // the looping flame sound on the emitter

    void create() override;
    void alarm0() override; // the fall begins
    void alarm1() override; // the first dialogue
    void alarm2() override; // the second dialogue
    void step() override;
    void animation_end() override;
};

class oCS_Vexhollow2 : public VillainActor {
  public:
    double done = 0;
    int sndFlam = -1;

    void create() override;
    void step() override;
    void animation_end() override;
    // Stops the fall where he lands: sounds, pose and burst. The ending of his dialogue lands him
    // the same way when it comes first.
    void land();
};

class oCS_Vexhollow3 : public VillainActor {
  public:
    void create() override;
    void step() override;
    void animation_end() override;
};

// Made above the room's top edge: it waits, sinks into view trailing particles while its flame
// loop plays, stops at its fixed height and hands the hero its speech. Floating, it is drawn
// without feet.
class oCS_Vexhollow4 : public VillainActor {
  public:
    double active = 0; // trailing particles, from the start of the descent on

    void create() override;
    void alarm0() override; // the descent
    void alarm1() override; // the stop and the speech
    void step() override;
    void outside_room() override {} // it starts above the room and stays
};

} // namespace kv
