#include "bosses/kragg/kragg.h"

#include "engine/core/kind.h"

namespace kv {
namespace {
KindRegistration<oKraggWakeup> reg_oKraggWakeup("oKraggWakeup");
KindRegistration<oKraggChase> reg_oKraggChase("oKraggChase");
KindRegistration<oKragg> reg_oKragg("oKragg");
}  // namespace
}  // namespace kv
