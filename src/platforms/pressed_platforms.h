// The void and jail platforms, which play a stood-on animation under the hero.
#pragma once

#include "engine/core/instance.h"
#include "platforms/moving_parent.h"

namespace kv {

// Plays its stood-on animation while the hero stands on it, holds the last frame, runs it
// back when the hero leaves and then idles again.
class PressedPlatform : public oMovingParent {
  public:
    void step() override;
    void animation_end() override;
    void draw() override;

  protected:
    int idle_ = -1, pressed_ = -1;
    bool frame_from_image_ =
        false; // the jail's offsets follow its image, set after the parent's step
};
class oVoidPlat : public PressedPlatform {
  public:
    void create() override;
};
class oJailPlat : public PressedPlatform {
  public:
    void create() override;
};

} // namespace kv
