#include "hazards/lava_ball.h"

#include "engine/kind.h"
#include "engine/maths.h"
#include "engine/world.h"
#include "game/globals.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr double kFallLimit = 4;
constexpr double kBounce = -4.5;
constexpr double kBaseSpeed = 1.5;

// Whether the cell `below` pixels under the top of the ball's own cell is ground to bounce on.
bool ground_below(const Instance& ball, double below) {
    const double cx = tilemap_get_cell_x_at_pixel(global.mapid, ball.x, ball.y) * kCell;
    const double cy = tilemap_get_cell_y_at_pixel(global.mapid, ball.x, ball.y) * kCell;
    const int t = tilemap_get_at_pixel(global.mapid, cx, cy + below);
    return t == 1 || t == 2 || t == 9 || t == 10 || t == 17 || t == 18 || is_slope(t);
}

// The fall and bounce both sizes share; `below` is how far down the ground is looked for.
template <class Ball> void bounce(Ball& b, double below, double speed) {
    if (real_le(b.yspeed, kFallLimit)) b.yspeed += b.grav;
    if (b.yspeed >= 0 && ground_below(b, below)) b.yspeed = kBounce;
    b.xspeed = b.dirx * speed;
    b.x += static_cast<float>(b.xspeed);
    b.y += static_cast<float>(kv::round(b.yspeed));
}

}  // namespace

void oLavaball::create() {
    depth = -10;
    image_speed = 0;
}

void oLavaball::step() { bounce(*this, kCell, kBaseSpeed + xbonus); }

void oLavaballMedium::create() {
    depth = -10;
    image_speed = 0;
    sprite_index = 978;
}

void oLavaballMedium::step() { bounce(*this, 2 * kCell, kBaseSpeed); }

static KindRegistration<oLavaball> reg_small("oLavaball", [](KindBuilder<oLavaball>& k) {
    k.var("xspeed", &oLavaball::xspeed);
    k.var("xbonus", &oLavaball::xbonus);
    k.var("yspeed", &oLavaball::yspeed);
    k.var("grav", &oLavaball::grav);
    k.var("dirx", &oLavaball::dirx);
    k.var("hp", &oLavaball::hp);
});
static KindRegistration<oLavaballMedium> reg_medium("oLavaballMedium", [](KindBuilder<oLavaballMedium>& k) {
    k.var("xspeed", &oLavaballMedium::xspeed);
    k.var("yspeed", &oLavaballMedium::yspeed);
    k.var("grav", &oLavaballMedium::grav);
    k.var("dirx", &oLavaballMedium::dirx);
    k.var("hp", &oLavaballMedium::hp);
    k.var("fisthp", &oLavaballMedium::fisthp);
    k.var("partSet", &oLavaballMedium::partSet);
});

}  // namespace kv
