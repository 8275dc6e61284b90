/*
 * Sends the ball out and back along one line, draws its chain and gives the robot its throw back.
 * Steady slowing does the whole flight: speed falls to zero and on below it while direction stays
 * the same, which carries the ball backwards. The robot is looked up by id each step, and the
 * chain falls apart once it is gone.
 */
#include "enemies/spike_ball.h"

#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kDepth = -10;
constexpr int kBallFrame = 0;
constexpr int kLinkFrame = 1;
constexpr int kLinks = 10; // links from the ball towards the anchor
constexpr float kSlowing = 0.5f;
constexpr float kCaughtFrame = 12;

// The points of the chain's links: the first under the ball, each a tenth of the way on.
template <class F> void each_link(const Instance& ball, F f) {
    // The chain ends at the point of the throw, wherever the robot is now. With a length of 100
    // the links lie at 0, 10 and so on to 90, so the anchor gets none from here.
    const double dir = point_direction(ball.x, ball.y, ball.xstart, ball.ystart);
    const double len = point_distance(ball.x, ball.y, ball.xstart, ball.ystart);
    for (int i = 0; i < kLinks; ++i)
        f(ball.x + lengthdir_x(len * 0.1 * i, dir), ball.y + lengthdir_y(len * 0.1 * i, dir));
}

void fly_part(const Instance& ball, double px, double py, int frame) {
    auto* p = instance_create_layer<oFlyPart>(static_cast<float>(px), static_cast<float>(py),
                                              "Instances");
    p->sprite_index = ball.sprite_index;
    p->image_speed = 0;
    p->image_index = static_cast<float>(frame);
    p->hspeed = 0;
    p->depth = kDepth;
}
} // namespace

void oRedrobotSpikeball::create() {
    image_speed = 0;
}

void oRedrobotSpikeball::break_chain() {
    each_link(*this, [&](double px, double py) { fly_part(*this, px, py, kLinkFrame); });
    fly_part(*this, x, y, kBallFrame);
    instance_destroy();
}

void oRedrobotSpikeball::step() {
    oRedbot* r = instance_find<oRedbot>(static_cast<int>(robot));
    if (!r) {
        // The robot is gone: the broken ball neither comes home nor hurts anyone.
        break_chain();
        return;
    }
    // A ball at speed 8 would stop after 16 steps and then come back ever faster.
    speed -= kSlowing;
    if (real_le(speed, 0)) returning = 1;
    const bool home =
        (real_eq(direction, 0) && x <= xstart) || (real_eq(direction, 180) && x >= xstart);
    // Position alone is not enough: a ball just thrown is still at xstart and would count as home
    // at once.
    if (home && flag(returning)) {
        // Puts the robot into its attack animation at the catching frame, ending a hurt pose if it
        // was in one.
        r->thrown = 0;
        r->hurt = 0;
        r->sprite_index = spr_redrobot_attack;
        r->image_speed = 1;
        r->image_index = kCaughtFrame;
        instance_destroy();
    }
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
}

void oRedrobotSpikeball::on_fist(oFist& fist) {
    // The ball only makes the fist bounce; its flight goes on unchanged.
    if (!fist.strike_once()) return;
    sound_here(snd_fist_bounce, x, y, false, 1);
}

void oRedrobotSpikeball::draw() {
    // Adds the link at the anchor that each_link leaves out. The ball is drawn last, to cover the
    // first link beneath it.
    draw_sprite(sprite_index, kLinkFrame, xstart, ystart);
    each_link(*this, [&](double px, double py) {
        draw_sprite(sprite_index, kLinkFrame, static_cast<float>(px), static_cast<float>(py));
    });
    draw_sprite(sprite_index, kBallFrame, x, y);
}

static KindRegistration<oRedrobotSpikeball>
    reg("oRedrobotSpikeball", [](KindBuilder<oRedrobotSpikeball>& k) {
        k.var("returning", &oRedrobotSpikeball::returning);
        k.var("robot", &oRedrobotSpikeball::robot);
        k.collision<oFist>(&oRedrobotSpikeball::on_fist);
    });

} // namespace kv
