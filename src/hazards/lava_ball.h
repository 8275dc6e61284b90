// Lava balls in three sizes and the lava parts a breaking ball leaves, and the small ball's step,
// which the snowball shares.
#pragma once

#include "core/globals.h"
#include "engine/core/instance.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hazards/rules.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

class oFist;

class oLavaball : public Instance {
  public:
    double xspeed = 0, xbonus = 0, yspeed = 0, grav = 0.3, dirx = 0;
    double hp = -1; // bounces left; negative: no end
    void create() override;
    void alarm0() override; // the trail
    void step() override;
    void outside_room() override;
    void on_fist(oFist& f);
};

// Breaks after five punches of the normal fist (fisthp), unless its creator gave it a bounce
// count, which makes it punch-proof.
class oLavaballMedium : public Instance {
  public:
    double xspeed = 0, yspeed = 0, grav = 0.3, dirx = 0, hp = -1, fisthp = 5,
           partSet = spr_lava_ball_parts;
    void create() override;
    void alarm0() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures its draw event shows (its part sheet) with the room, not in its first
    // step.
    void room_start() override;
    void on_fist(oFist& f);
};

// Never breaks: rolls from bounce to bounce, pushed by slopes and by the fist.
class oLavaballBig : public Instance {
  public:
    double xspeed = 0, yspeed = 0, grav = 0.3;
    void create() override;
    void alarm0() override;
    void step() override;
    void outside_room() override;
    void on_fist(oFist& f);
};

class oLavapart : public Instance {
  public:
    void create() override;
    void step() override;
    void outside_room() override;
};

// The six lava parts flying apart from about (x, y), with `sprite` (below 0: the kind's own).
void lava_pieces(double x, double y, int sprite = -1);

// The six lava parts and the burst effect at a breaking ball.
void lava_burst(double x, double y);

// How the small ball's step is set up for each kind that runs it.
struct SmallBallStep {
    double speed;         // xspeed is dirx times this
    double below;         // how far below the top of its own cell the ground is looked for
    bool icy_slopes_turn; // the icy slopes set the direction as the plain ones do
    bool broken;          // a further reason to break (the medium ball's fist points)
};

// The small ball's step: gravity, the break (a solid tile just ahead or no bounces left; the step
// goes on after it), the bounce on the ground below with the direction of a slope, contact damage
// and the move in whole vertical pixels.
template <class Ball, class Break, class Sound>
void small_ball_step(Ball& b, const SmallBallStep& s, Break on_break, Sound on_bounce) {
    if (real_le(b.yspeed, 4)) b.yspeed += b.grav;
    if (tile_at(b.x + b.dirx, b.y, TileCategory::solid) || real_eq(b.hp, 0) || s.broken) on_break();
    const double cx = tilemap_get_cell_x_at_pixel(global.mapid, b.x, b.y) * kCell;
    const double cy = tilemap_get_cell_y_at_pixel(global.mapid, b.x, b.y) * kCell;
    const int t = tilemap_get_at_pixel(global.mapid, cx, cy + s.below);
    if (real_ge(b.yspeed, 0) && (tile_in(t, TileCategory::flat) || is_slope(t))) {
        // A slope turns the ball downhill; an ice slope only with icy_slopes_turn.
        if (is_slope(t) && (s.icy_slopes_turn || !tile_in(t, TileCategory::ice_slopes)))
            b.dirx = slope_push(t, 1, 1);
        if (b.hp > 0) b.hp -= 1;
        b.yspeed = -4.5;
        on_bounce();
    }
    b.xspeed = b.dirx * s.speed;
    hurt_on_contact(b);
    b.x += static_cast<float>(b.xspeed);
    b.y += static_cast<float>(kv::round(b.yspeed));
}

} // namespace kv
