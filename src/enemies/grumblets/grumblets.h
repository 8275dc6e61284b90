// The Grumblets, the smallest regular enemies. The kinds share one fist reaction (a single hit
// leaves a flying body and a pair of hopping eyes), one hero contact (the hero in rainbow mode
// knocks them out, otherwise they hurt him) and one way of being drawn (the state sprite picks a
// cut-out animation of part sheet spr_grumblet_parts).
//
// Their masks are fixed, whatever the state sprite, with the bottom row on the origin row, so
// that the ground scripts read the feet from bbox_bottom; the falling Grumblet's origin is at the
// top, where it hangs.
#pragma once

#include "enemies/walker.h"
#include "engine/core/kind.h"

namespace kv {

class oFist;
class oGrumbletEyes;

namespace grumblet {

// Knocks `self` out: a body with sprite spr_grumblet_rules_body flying at 10 × `body_dir`, facing
// it, sound snd_knock, and eyes at (ex, ey) looking `eyes_dir`; then `self` is destroyed.
void knock_out(Instance& self, double body_dir, double ex, double ey, double eyes_dir);

// The fist hit: an unused fist is spent and turned back, and the Grumblet knocked out with the
// eyes `eyes_dy` from its origin (8 px above it unless given). A used fist passes.
void fist_hit(Instance& self, oFist& fist, double eyes_dir, double eyes_dy = -8);

// The hero contact, after the Grumblet has moved: knocked out by the hero in rainbow mode,
// otherwise the hero is hurt (every step of the overlap).
void hero_contact(Instance& self, double eyes_dir);

// The animation of the part sheet that a jumping Grumblet's state sprite selects (standing,
// jumping, opening its mouth, chomping, dashing, falling), or nullptr for any other sprite, which
// draws nothing.
const char* animation_of(int sprite);
// Draws the animation `anim` of the part sheet at the Grumblet's place with scale `xscale`, when
// within 128 px of the view.
void draw(Instance& self, const char* anim, double xscale);
// Reads `anim` and makes every pose of the part sheet it is drawn from: for a Grumblet's room
// start, so that its first steps, which may take off, chomp or knock its eyes out, do neither.
void make(const Instance& self, const char* anim, double xscale);
// Makes every pose of the part sheet and the body a knock-out leaves: what a Grumblet may come to
// draw (Kind::pictures).
void pictures();
// Declares in a Grumblet kind's registration what it may come to draw (pictures) and the eyes a
// knock-out leaves (Kind::makes).
template <class T> void declare_pictures(KindBuilder<T>& k) {
    k.pictures(pictures);
    k.template makes<oGrumbletEyes>();
}

} // namespace grumblet

// Walks along the ground, turning at walls, ledges and the room's sides, and bounces on bounce
// tiles.
class oGrumbletWalk : public Walker<oEnemy> {
  public:
    void create() override;
    void step() override;
    void outside_room() override;
    void room_start() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    const char* animation() const; // the one its sprite selects
};

// Rests on the ground facing the hero; when the hero is above it, it jumps straight up and
// bites, then falls back. It never moves sideways and is never removed but by a knock-out.
class oGrumbletChomp : public Walker<oEnemy> {
  public:
    oGrumbletChomp() : Walker({.grav = 0.1}) {} // never moved sideways by xspeed
    double alert = 0;                           // 1 while the hero is in the box above it
    double jump = 0;                            // 1 from take-off until it stands again

    void create() override;
    void step() override;
    void alarm4() override;
    void alarm5() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// Hangs in the air facing the hero; when the hero comes into the box above it, it hops once,
// takes its dash pose and shoots off the way it faced at the hop, through everything.
class oGrumbletDash : public Walker<oEnemy> {
  public:
    oGrumbletDash() : Walker({.grav = 0.1}) {}
    double alert = 0;
    double jump = 0; // 1 from the hop on
    double go = 0;   // 1 from 120 steps into the dash: it may leave once out of view

    void create() override;
    void step() override;
    void alarm4() override;
    void alarm5() override;
    void alarm6() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// Waits until the view comes near, then flies level, bobbing about its start height and
// turning at marker tiles 21. It ignores every other tile and is never removed but by a
// knock-out.
class oGrumbletFly : public oEnemy {
  public:
    double sleepOutsideView = 1; // 1 until the view first comes within 64 px
    double movespeed = 1;
    double yspeed = 3;
    double xspeed = 0;
    double dirx = -1;

    void create() override;
    void step() override;
    void room_start() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// Flies straight lines inside an enclosure of marker tiles 21: round it clockwise with `square`
// 1, bouncing off its sides with `square` 0.
class oGrumbletFlySquare : public oEnemy {
  public:
    double movespeed = 1;
    double dirx = 0, diry = 0;
    double square = 0;
    double dir = 0; // facing: the drawing's horizontal scale

    void create() override;
    void step() override;
    void room_start() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// Hangs from a ceiling swaying; when the hero passes below it trembles, drops upside down, and
// on reaching ground becomes a walking Grumblet facing the hero. It never hurts the hero.
class oGrumbletFall : public oEnemy {
  public:
    double fall = 0; // 1 once the hero has triggered the drop
    double t = 10;   // sway angle, degrees
    double tp = 0;   // change of the sway angle per step

    void create() override;
    void step() override;
    void alarm0() override;
    void alarm1() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
