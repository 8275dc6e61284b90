// The theatre stage's props: the darkness that fades and the curtains that slide apart when a
// show starts (their alarms are set by the show's start), and the fake water running along its
// path.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oCurtainDarkness : public Instance {
  public:
    double al = 1; // opacity: 1 black, 0 gone

    void alarm0() override;
    void draw() override;
};

// Opens to the left with image_xscale 1, to the right with -1: it speeds up for 50 steps, slides
// at half a pixel a step, and 350 steps after it began slows down to rest over 50 more.
class oCurtain : public Instance {
  public:
    double move = 0; // 1 while driven open

    void alarm0() override;
    void alarm1() override;
    void step() override;
};

class oFakewater1 : public Instance {
  public:
    void create() override;
};

class oFakewater2 : public Instance {
  public:
    void create() override;
};

} // namespace kv
