// The fixed cutlery: the big knife and the fork, whose two pupils follow the hero while it is
// near the view. Both hurt on contact and throw the fist back.
#include "hazards/cutlery.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hazards/rules.h"
#include "hero/player.h"
#include "terrain/tiles.h"

namespace kv {

void oSwissKnifeSuper::step() {
    hurt_on_contact(*this);
}
void oSwissKnifeSuper::on_fist(oFist& f) {
    f.strike_once();
}

void oFork::create() {
    image_speed = 0;
    image_index = 0;
}

void oFork::step() {
    hurt_on_contact(*this);
}
void oFork::on_fist(oFist& f) {
    f.strike_once();
}

// Both pupils take the one direction measured from the fork's eye point.
void oFork::draw() {
    draw_self();
    if (!in_view(*this, 128)) return;
    if (instance_exists<oPlayer>())
        lookdir = point_direction(x + 9, y - 5, hero_chest_x(), hero_chest_y());
    draw_sprite(sprite_index, 1, static_cast<float>(pupil_x(x - 14, 6, lookdir)),
                static_cast<float>(pupil_y(y - 19, 6, lookdir)));
    draw_sprite(sprite_index, 2, static_cast<float>(pupil_x(x + 2, 2, lookdir)),
                static_cast<float>(pupil_y(y - 15, 2, lookdir)));
}

static KindRegistration<oSwissKnifeSuper>
    reg_knife("oSwissKnifeSuper", [](KindBuilder<oSwissKnifeSuper>& k) {
        k.collision<oFist>(&oSwissKnifeSuper::on_fist);
    });
static KindRegistration<oFork> reg_fork("oFork", [](KindBuilder<oFork>& k) {
    k.var("lookdir", &oFork::lookdir);
    k.collision<oFist>(&oFork::on_fist);
});

} // namespace kv
