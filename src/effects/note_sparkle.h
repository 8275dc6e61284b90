// The music-note sparkles placed in rooms: each runs its cut-out animation through its frames,
// stays invisible for a wait of 60 steps while its counter runs on, and starts again at frame 0.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class NoteSparkle : public Instance {
  public:
    explicit NoteSparkle(int look) : look_(look) {}
    double frame = 0;      // the animation's frame counter
    double pauseFrame = 0; // 1 while waiting between two runs

    void create() override;
    void alarm0() override;
    void step() override;
    void draw() override;

  private:
    int look_; // the row of the sparkles' table
};

class oEffect_note_yellow : public NoteSparkle {
  public:
    oEffect_note_yellow() : NoteSparkle(0) {}
};
class oEffect_note_cyan : public NoteSparkle {
  public:
    oEffect_note_cyan() : NoteSparkle(1) {}
};
class oEffect_note_purple : public NoteSparkle {
  public:
    oEffect_note_purple() : NoteSparkle(2) {}
};
class oEffect_note_bluepurple : public NoteSparkle {
  public:
    oEffect_note_bluepurple() : NoteSparkle(3) {}
};
class oEffect_note_green : public NoteSparkle {
  public:
    oEffect_note_green() : NoteSparkle(4) {}
};

} // namespace kv
