// The intro of room 2, the wordless picture show a new game plays once before the world map.
// oIntro runs the show on its alarms (the timeline) and step (the scenes' rules, the skip, the
// particle bursts at fixed frames of the magician's animations), and draws it (intro_draw.cpp):
// the magician in the room, the pictures composed on a surface of their own whose alpha is
// written by a growing mask. oIntroParticle is one spinning, shrinking spark of magic.
#pragma once

#include <array>

#include "engine/core/instance.h"

namespace kv {

// The picture surface is composed at a quarter of the 1920 x 1080 picture space (every position
// and scale divided by this), which shows the same picture once stretched over the view: a
// sixteenth of the pixels, where the full space made every step of the show cost several frames.
constexpr int kIntroCompose = 4;

class oIntro : public Instance {
  public:
    int surf = -1;
    double phase = 0;
    double magician = 0; // the animation the next alarm 2 starts: 0, 1 or 2
    double size = 0;
    double starsize = 0;
    double explo = 0;
    double explofade = 0;
    double exploy = 0;
    double cloudscale = 0;
    double cloudalpha = 0.9;
    double shaketime = 30;
    double imagescale = 3.575;
    double imagescale2 = 3.575;
    double imagealpha = 0;
    double imagecolour = 16777215;
    double imageindex1 = 0;
    double imageindex2 = 0;
    double transition = 1;
    std::array<double, 3> alarmm{-1, -1, -1};
    double smallscreen = 1;

    void create() override;
    void step() override;
    void animation_end() override;
    void room_end() override;
    void destroy() override;
    void draw_begin() override;
    // Makes the pictures the first frame draws besides the instance's own sprite (the base,
    // the cloud, the star mask and the first picture), at its creation with the room.
    void make_pictures() const;
    void draw() override;
    void draw_end() override;
    void alarm0() override;
    void alarm1() override;
    void alarm2() override;
    void alarm3() override;
    void alarm4() override;
    void alarm5() override;
    void alarm6() override;
    void alarm7() override;
    void alarm8() override;
    void alarm9() override;
    void alarm10() override;
    void alarm11() override;

    // The picture scale a reset goes back to: 3.575 on the 4:3 screen, 4 on the 16:9 one.
    double base_scale() const;

  private:
    void cross_fade_to(double picture);
    void bursts();
    void free_surface();
};

class oIntroParticle : public Instance {
  public:
    double sc = 0; // the particle's scale

    void create() override;
    void step() override;
    void alarm0() override; // after 30 steps: shrinks, then goes
};

// One burst of the magician's animations: at `frame` of timeline `sprite`, `count` particles
// at the intro's position plus (dx, dy).
struct IntroBurst {
    int sprite;
    int frame;
    int count;
    int dx, dy;
};
extern const std::array<IntroBurst, 55> kIntroBursts;

} // namespace kv
