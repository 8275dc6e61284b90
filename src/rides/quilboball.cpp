/*
 * Swings the ball about `ylimit` with a small push towards it each step, and lowers that height
 * while a hero stands on top. The hero is placed first and the ball moved last, both by the same
 * speeds.
 */
#include "rides/quilboball.h"

#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/random.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/instance_collision.h"
#include "hero/player.h"
#include "platforms/moving_parent.h"

namespace kv {

namespace {
constexpr double kSpring = 0.05, kMaxSpeed = 1;
constexpr double kFriction = 0.01;
constexpr double kRiddenLower = 8;
constexpr double kStripAbove = 9, kStripBelow = 8, kBelowBall = 2;
} // namespace

static KindRegistration<oQuilboball, oBlockHalf>
    reg("oQuilboball", [](KindBuilder<oQuilboball>& k) {
        k.var("ylimit", &oQuilboball::ylimit).var("yspeed", &oQuilboball::yspeed);
        k.var("xspeed", &oQuilboball::xspeed).var("playerhere", &oQuilboball::playerhere);
    });

void oQuilboball::create() {
    ylimit = ystart;
    // Balls side by side start at different depths below their rest and bob out of step.
    y += static_cast<float>(irandom_range(8, 16));
}

void oQuilboball::step() {
    // Exactly at the rest height both lines apply and cancel out, except at the cap: 1 stays 1,
    // then falls to 0.95.
    if (real_le(y, ylimit)) yspeed = clamp(yspeed + kSpring, -kMaxSpeed, kMaxSpeed);
    if (real_ge(y, ylimit)) yspeed = clamp(yspeed - kSpring, -kMaxSpeed, kMaxSpeed);
    if (real_gt(xspeed, 0))
        xspeed -= kFriction;
    else if (real_lt(xspeed, 0))
        xspeed += kFriction;

    if (instance_exists<oPlayer>()) {
        if (hero_stands_on(*this, bbox_left(), bbox_top() - kStripAbove, bbox_right() + 1,
                           bbox_top() + kStripBelow, y + kBelowBall, true)) {
            ylimit = ystart + kRiddenLower;
            // `playerhere` limits the downward shove to the step of landing; repeated each step,
            // it would hold the speed at 1 and stop the bob.
            if (!flag(playerhere)) {
                playerhere = 1;
                yspeed = kMaxSpeed;
            }
            for (oPlayer* p : with<oPlayer>()) {
                if (!collision_horizontal_platform(*p, TileCategory::solid, xspeed))
                    p->x += static_cast<float>(xspeed);
                // Uses the height the ball reaches at the end of this step, so the hero doesn't
                // trail behind the bob.
                p->y = static_cast<float>(y + yspeed);
            }
        } else {
            ylimit = ystart;
            playerhere = 0;
        }
    }

    x += static_cast<float>(xspeed);
    y += static_cast<float>(yspeed);
}

} // namespace kv
