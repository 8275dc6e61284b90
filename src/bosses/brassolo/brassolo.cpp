#include "bosses/brassolo/brassolo.h"

#include "engine/core/kind.h"

namespace kv {
namespace {
KindRegistration<oBrassoloShoot> reg_oBrassoloShoot("oBrassoloShoot", [](KindBuilder<oBrassoloShoot>& k) {
    k.var("active", &oBrassoloShoot::active);
});
}  // namespace
}  // namespace kv
