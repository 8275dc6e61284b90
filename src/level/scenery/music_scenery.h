// Sparkles that glint, rest a random while and glint again; the music plant, which puts out a
// note at three frames of its animation; the violin, which sends one every second; and the notes,
// which rise, slow down and pop.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class SceneSparkle : public Instance {
  public:
    void create() override;
    void animation_end() override; // rest on the last frame
    void alarm0() override;        // glint again
};
class oSpikeSparkle1 : public SceneSparkle {};
class oSpikeSparkle2 : public SceneSparkle {};

class oMusicPlant : public Instance {
  public:
    void create() override;
    void step() override;
    void draw() override;
};

class oViolin : public Instance {
  public:
    void create() override;
    void alarm0() override; // a note, and the next in 60 steps
};

// Its creator sets hspeed.
class oScenNotes : public Instance {
  public:
    void create() override;
    void alarm0() override; // slowing down, then the pop
};

} // namespace kv
