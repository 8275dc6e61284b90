#include "enemies/enemy_dead.h"

#include "engine/kind.h"

namespace kv {

namespace {
constexpr double kDepth = -10;
constexpr double kDefaultPartSheet = 80;
}  // namespace

void oEnemyDead::create() {
    depth = kDepth;
    dirx = -1;
    partset = kDefaultPartSheet;
}

void oEnemyDead::outside_view() { instance_destroy(); }

static KindRegistration<oEnemyDead> reg("oEnemyDead", [](KindBuilder<oEnemyDead>& k) {
    k.var("partset", &oEnemyDead::partset);
    k.var("dirx", &oEnemyDead::dirx);
});

}  // namespace kv
