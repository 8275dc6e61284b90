#include "enemies/bullet.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oBullet> reg("oBullet", [](KindBuilder<oBullet>& k) {
    k.var("dirx", &oBullet::dirx).var("yspeed", &oBullet::yspeed);
});

}  // namespace kv
