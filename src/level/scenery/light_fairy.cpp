/*
 * Picks the fairy's goal on each step, the fist before the hero, and sets its speed to half the
 * distance left.
 */
#include "level/scenery/light_fairy.h"

#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"

namespace kv {

void oLightFairy::step() {
    if (const oFist* fist = first<oFist>()) {
        dis = distance_to_object<oFist>();
        move_towards_point(fist->x, fist->y, dis / 2);
        image_xscale = static_cast<float>(fist->dir);
    } else if (const oPlayer* hero = first<oPlayer>()) {
        // A hero at (100, 200) with dirx -1 gives the goal (84, 168).
        const double gx = hero->x + 16 * hero->dirx, gy = hero->y - 32;
        dis = point_distance(x, y, gx, gy);
        move_towards_point(gx, gy, dis / 2);
        image_xscale = static_cast<float>(hero->dirx);
    } else {
        // The motion set on an earlier step would otherwise carry on without a goal.
        speed = 0;
    }
}

static KindRegistration<oLightFairy> reg("oLightFairy", [](KindBuilder<oLightFairy>& k) {
    k.var("dis", &oLightFairy::dis);
});

} // namespace kv
