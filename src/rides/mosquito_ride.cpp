#include "rides/mosquito_ride.h"

#include "engine/core/kind.h"
#include "hero/hero_needs.h"

namespace kv {

namespace {
KindRegistration<oPlayer_vimbo, oPlayer> reg_rider("oPlayer_vimbo");
KindRegistration<oVimbo_shot, oFist> reg_shot("oVimbo_shot");
}  // namespace

int rider_kind() { return kind_of<oPlayer_vimbo>(); }

}  // namespace kv
