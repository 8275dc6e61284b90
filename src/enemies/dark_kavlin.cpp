#include "enemies/dark_kavlin.h"

#include "engine/core/kind.h"

namespace kv {

namespace {
KindRegistration<oDarkKavlin> reg_dark("oDarkKavlin", [](KindBuilder<oDarkKavlin>& k) {
    k.var("past", &oDarkKavlin::past);
    k.var("track", &oDarkKavlin::track);
});
}  // namespace

void oDarkKavlin::create() {
    past = 0;
    platydiff = 0;
}

}  // namespace kv
