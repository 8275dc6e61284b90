// Scenery drawn as a cut-out animation that runs on its own frame counter `frame` from a random
// start: the seven butterflies, the three jungle and six cave mushrooms and the birds. The kinds
// share one code and differ by the row of their table in frame_scenery.cpp (frame count,
// animation, part sheet, mirroring).
#pragma once

#include "engine/core/instance.h"

namespace kv {

struct FrameSceneryRow;

class FrameScenery : public Instance {
  public:
    double frame = 0;
    double sprt = -1; // the part sheet (butterflies and birds)

    void create() override;
    void room_start() override;
    void step() override;
    void draw() override;

  private:
    const FrameSceneryRow* row_ = nullptr;
};

class oButterfly1 : public FrameScenery {};
class oButterfly2 : public FrameScenery {};
class oButterfly3 : public FrameScenery {};
class oButterfly4 : public FrameScenery {};
class oButterfly5 : public FrameScenery {};
class oButterfly6 : public FrameScenery {};
class oButterfly7 : public FrameScenery {};
class oMushroomJun1 : public FrameScenery {};
class oMushroomJun2 : public FrameScenery {};
class oMushroomJun3 : public FrameScenery {};
class oBirds : public FrameScenery {};
class oCavshroom_green1 : public FrameScenery {};
class oCavshroom_green2 : public FrameScenery {};
class oCavshroom_red1 : public FrameScenery {};
class oCavshroom_red2 : public FrameScenery {};
class oCavshroom_yellow1 : public FrameScenery {};
class oCavshroom_yellow2 : public FrameScenery {};

} // namespace kv
