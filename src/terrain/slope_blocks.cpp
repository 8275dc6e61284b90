// The icy twins of the slope blocks. Each shape is its kind; the creates give `ice` and the
// downhill push: the full slopes push twice as hard as the half pieces.
#include "engine/core/kind.h"
#include "terrain/blocks.h"

namespace kv {

namespace {
constexpr double kFullSlopePush = 0.1;
constexpr double kHalfSlopePush = 0.05;
} // namespace

// Falling to the right pushes right (positive), rising to the right pushes left.
void oBlockIceSlopeLeft::create() {
    oBlockSlopeParent::create();
    ice = 1;
    angle = kFullSlopePush;
}
void oBlockIceSlopeRight::create() {
    oBlockSlopeParent::create();
    ice = 1;
    angle = -kFullSlopePush;
}
void oBlockIceSlopeRight1::create() {
    oBlockSlopeParent::create();
    ice = 1;
    angle = -kHalfSlopePush;
}
void oBlockIceSlopeRight2::create() {
    oBlockSlopeParent::create();
    ice = 1;
    angle = -kHalfSlopePush;
}
void oBlockIceSlopeLeft1::create() {
    oBlockSlopeParent::create();
    ice = 1;
    angle = kHalfSlopePush;
}
void oBlockIceSlopeLeft2::create() {
    oBlockSlopeParent::create();
    ice = 1;
    angle = kHalfSlopePush;
}

static KindRegistration<oBlockSlopeLeft, oBlockSlopeParent> reg_oBlockSlopeLeft("oBlockSlopeLeft");
static KindRegistration<oBlockSlopeRight, oBlockSlopeParent>
    reg_oBlockSlopeRight("oBlockSlopeRight");
static KindRegistration<oBlockSlopeRight1, oBlockSlopeParent>
    reg_oBlockSlopeRight1("oBlockSlopeRight1");
static KindRegistration<oBlockSlopeRight2, oBlockSlopeParent>
    reg_oBlockSlopeRight2("oBlockSlopeRight2");
static KindRegistration<oBlockSlopeLeft1, oBlockSlopeParent>
    reg_oBlockSlopeLeft1("oBlockSlopeLeft1");
static KindRegistration<oBlockSlopeLeft2, oBlockSlopeParent>
    reg_oBlockSlopeLeft2("oBlockSlopeLeft2");
static KindRegistration<oBlockIceSlopeLeft, oBlockSlopeParent>
    reg_oBlockIceSlopeLeft("oBlockIceSlopeLeft");
static KindRegistration<oBlockIceSlopeRight, oBlockSlopeParent>
    reg_oBlockIceSlopeRight("oBlockIceSlopeRight");
static KindRegistration<oBlockIceSlopeRight1, oBlockSlopeParent>
    reg_oBlockIceSlopeRight1("oBlockIceSlopeRight1");
static KindRegistration<oBlockIceSlopeRight2, oBlockSlopeParent>
    reg_oBlockIceSlopeRight2("oBlockIceSlopeRight2");
static KindRegistration<oBlockIceSlopeLeft1, oBlockSlopeParent>
    reg_oBlockIceSlopeLeft1("oBlockIceSlopeLeft1");
static KindRegistration<oBlockIceSlopeLeft2, oBlockSlopeParent>
    reg_oBlockIceSlopeLeft2("oBlockIceSlopeLeft2");

} // namespace kv
