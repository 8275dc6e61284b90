// The pirate ship of the theatre play. On its start signal (alarm 0) it sails in, drops a
// pirate that spins on its deck and sends out the ring pirate and the ship pirate; when the
// last pirate is beaten it sails on and lets the pirate mama climb out; once she is back aboard
// she throws aimed knives from the deck, and ten fist hits on the ship's head part end the play.
#pragma once

#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oFist;

class oPirateship : public Instance {
  public:
    double spin = 0;     // 1: a dropped pirate spins on the deck
    double out = 0;      // 1: the pirate mama climbs out
    double frame = 0;    // frame of the spinning pirate
    double frame2 = 0;   // frame of the climbing-out figure
    double dead = 0;     // 1: beaten
    double mama = 0;     // 1: the pirate mama is aboard
    double mamadir = -1; // her facing aboard
    double head = 0;     // subimage of the head part: 0 whole, 1 broken, 2 just hit
    double headhp = 10;  // hits the head part still takes
    double off = 0;      // drawing offset after a hit, back up by a pixel a step
    double partSet =
        spr_piratemama_parts; // her part sheet: spr_piratemama_parts2 for the harder boss

    void create() override;
    void alarm0() override; // sail in
    void alarm1() override; // brake, then drop a pirate
    void alarm2() override; // sail on
    void alarm3() override; // stop, then let her out
    void alarm4() override; // a throw aboard
    void alarm5() override; // the head recovers
    void step() override;
    void animation_end() override;
    void draw() override;
    void room_start() override;

  private:
    void aboard();
    void throw_knives();
    void head_hit();
    void defeat();
};

} // namespace kv
