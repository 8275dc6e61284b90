#include "level/cage.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oCage> reg("oCage", [](KindBuilder<oCage>& k) {
    k.var("cageId", &oCage::cageId).var("level", &oCage::level);
});

}  // namespace kv
