/*
 * Registers the spring and pole kinds by name and exposes their active field, so that it can be
 * reached by name.
 */
#include "level/devices.h"

#include "engine/kind.h"

namespace kv {
namespace {
KindRegistration<oPinkspring> reg_spring("oPinkspring",
                                         [](KindBuilder<oPinkspring>& k) { k.var("active", &oPinkspring::active); });
KindRegistration<oPinkpole> reg_pole("oPinkpole",
                                     [](KindBuilder<oPinkpole>& k) { k.var("active", &oPinkpole::active); });
}  // namespace
}  // namespace kv
