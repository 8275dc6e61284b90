#include "rides/mosquito_ride.h"

#include "engine/core/kind.h"

namespace kv {

namespace {
KindRegistration<oPlayer_vimbo, oPlayer> reg_rider("oPlayer_vimbo");
KindRegistration<oVimbocamera> reg_ride_camera("oVimbocamera", [](KindBuilder<oVimbocamera>& k) {
    k.var("xspeed", &oVimbocamera::xspeed).var("yspeed", &oVimbocamera::yspeed);
});
KindRegistration<oMovingcamera> reg_camera("oMovingcamera");
KindRegistration<oVimbo_shot, oFist> reg_shot("oVimbo_shot");
}  // namespace

}  // namespace kv
