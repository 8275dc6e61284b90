// The ring of chocolate balls: a hub that may drift between markers, and four balls that
// circle a point 16 pixels above it and carry the hero standing on them.
#include <cmath>

#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/instance_collision.h"
#include "hero/player.h"
#include "platforms/choco_balls.h"
#include "platforms/moving_parent.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kRadius = 48;
constexpr double kAboveHub = 16;
constexpr int kBalls = 4;
constexpr float kBallImageSpeed = 2;
} // namespace

static KindRegistration<oChocoBallMiddle>
    reg_hub("oChocoBallMiddle", [](KindBuilder<oChocoBallMiddle>& k) {
        k.var("dir", &oChocoBallMiddle::dir);
        k.var("dirx", &oChocoBallMiddle::dirx);
        k.var("diry", &oChocoBallMiddle::diry);
        k.var("movespeed", &oChocoBallMiddle::movespeed);
    });
static KindRegistration<oChocoBall, oBlockHalf> reg_ball("oChocoBall",
                                                         [](KindBuilder<oChocoBall>& k) {
                                                             k.var("middle", &oChocoBall::middle);
                                                             k.var("dir", &oChocoBall::dir);
                                                             k.var("td", &oChocoBall::td);
                                                             k.var("t", &oChocoBall::t);
                                                             k.var("xparent", &oChocoBall::xparent);
                                                             k.var("yparent", &oChocoBall::yparent);
                                                         });

// Each ball gets its quarter of the circle, 0 to 3, and this hub's id, by which it looks the hub
// up in its own step. A ball that could not be made is skipped and its quarter stays empty.
void oChocoBallMiddle::room_start() {
    for (int q = 0; q < kBalls; ++q) {
        auto* ball = instance_create_layer<oChocoBall>(x, y, "Instances");
        if (!ball) continue;
        ball->dir = q;
        ball->middle = id;
        // The hub's dir is the turn of the ring in degrees per step: at the initial 1 a full
        // circle takes 360 steps, and a negative value reverses the turn.
        ball->td = dir;
    }
}

void oChocoBallMiddle::step() {
    x += static_cast<float>(dirx * movespeed);
    y += static_cast<float>(diry * movespeed);
    // Both tests look one step ahead of the place just reached, each axis on its own, so the hub
    // turns round before it moves onto a marker.
    if (tile_at(x + dirx * movespeed, y, tile_marker)) dirx = -dirx;
    if (tile_at(x, y + diry * movespeed, tile_marker)) diry = -diry;
}

void oChocoBall::create() {
    xparent = xstart;
    yparent = ystart;
    image_speed = kBallImageSpeed;
}

// The ball's place on the circle: quarter 0 starts at the top, 1 right, 2 bottom, 3 left, and
// a growing t turns the ring anticlockwise on the screen.
double oChocoBall::circle_x() const {
    // The quarters differ only in how sine and cosine are assigned. At t = 90 the sine is 1 and
    // the cosine 0, so the ball of quarter 0 lies at xparent - 48, level with the centre.
    const double s = std::sin(degtorad(t)), c = std::cos(degtorad(t));
    switch (static_cast<int>(dir)) {
    case 0:
        return xparent - kRadius * s;
    case 1:
        return xparent + kRadius * c;
    case 2:
        return xparent + kRadius * s;
    default:
        return xparent - kRadius * c;
    }
}

double oChocoBall::circle_y() const {
    const double s = std::sin(degtorad(t)), c = std::cos(degtorad(t));
    switch (static_cast<int>(dir)) {
    case 0:
        return yparent - kRadius * c;
    case 1:
        return yparent - kRadius * s;
    case 2:
        return yparent + kRadius * c;
    default:
        return yparent + kRadius * s;
    }
}

void oChocoBall::step() {
    // If the hub is gone, the ball goes on circling the last centre it knew.
    if (const Instance* hub = instance_find(middle)) {
        xparent = hub->x;
        yparent = hub->y - kAboveHub;
    }
    x = static_cast<float>(circle_x());
    y = static_cast<float>(circle_y());

    if (instance_exists<oPlayer>()) {
        // The ball has already moved and the hero has not, so the box is widened on both sides by
        // the distance just covered.
        const double xd = std::abs(x - xprevious);
        if (hero_stands_on(*this, bbox_left() - xd, bbox_top() - 8, bbox_right() + 1 + xd,
                           bbox_top() + 8, y + 2, true)) {
            // Measured from the previous place, so it holds the hub's drift as well as the turn.
            const double dx = static_cast<float>(circle_x()) - xprevious;
            for (oPlayer* p : with<oPlayer>()) {
                // The probe reaches one pixel further than the move. A blocked hero keeps its x
                // but still follows the ball's height.
                if (!collision_horizontal_platform(*p, TileCategory::solid, dx + sign(dx)))
                    p->x += static_cast<float>(dx);
                p->y = y;
            }
        }
    }

    t += td;
    // Counting up, 359 + 1 becomes 0; counting down, 1 - 1 becomes 360. The else keeps the first
    // wrap from being undone in the same step.
    if (t == 0)
        t = 360;
    else if (t == 360)
        t = 0;
}

} // namespace kv
