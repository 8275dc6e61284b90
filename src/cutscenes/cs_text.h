// The dialogue box oCS_Text. Only the least of it is here so far: its rows of speaker and line,
// the freeze of the hero at the first overlap, the lines shown as plain text and paged with the
// accept key; after the last line the hero is let go and the box goes.
#pragma once

#include "engine/instance.h"
#include "engine/value.h"

namespace kv {

class oPlayer;

class oCS_Text : public Instance {
public:
    Value text;  // text[i,0] the speaker key, text[i,1] the line
    double currentLine = 0;
    double bonus = 0;  // the scripted scene the dialogue drives; 0 none
    double active = 0;  // 1 once the hero has met the box

    void create() override;
    void step() override;
    void draw() override;
    void on_player(oPlayer& hero);
};

}  // namespace kv
