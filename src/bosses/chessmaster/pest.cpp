// The pest's arena: the toy floor whose pieces its bombs break.
#include "bosses/chessmaster/chessmaster.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"

namespace kv {

namespace {
constexpr double kFloorDepth = 13, kEdgeDepth = 14;

KindRegistration<oToyBossFloor, oBlock> reg_floor("oToyBossFloor", [](KindBuilder<oToyBossFloor>& k) {
    k.var("edge", &oToyBossFloor::edge);
});
KindRegistration<oToyBossFloorEdge> reg_edge("oToyBossFloorEdge");
}  // namespace

void oToyBossFloor::create() {
    oBlock::create();
    depth = kFloorDepth;
    image_speed = 0;
    edge = instance_create_layer<oToyBossFloorEdge>(x, y, "Instances")->id;
}

void oToyBossFloorEdge::create() { depth = kEdgeDepth; }

}  // namespace kv
