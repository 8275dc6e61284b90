#include "level/devices.h"

#include "engine/kind.h"

namespace kv {
namespace {
KindRegistration<oDoor> reg_door("oDoor", [](KindBuilder<oDoor>& k) {
    k.var("type", &oDoor::type);
    k.var("talking", &oDoor::talking);
});
KindRegistration<oPinkspring> reg_spring("oPinkspring",
                                         [](KindBuilder<oPinkspring>& k) { k.var("active", &oPinkspring::active); });
KindRegistration<oPinkpole> reg_pole("oPinkpole",
                                     [](KindBuilder<oPinkpole>& k) { k.var("active", &oPinkpole::active); });
}  // namespace
}  // namespace kv
