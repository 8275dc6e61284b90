#include "bosses/vexhollow/vexhollow_bosses.h"

#include "engine/core/kind.h"

namespace kv {
namespace {
KindRegistration<oVexhollow> reg_oVexhollow("oVexhollow");
KindRegistration<oVexhollow_dead> reg_oVexhollow_dead("oVexhollow_dead");
KindRegistration<oVexhollow2_start> reg_oVexhollow2_start("oVexhollow2_start");
KindRegistration<oVexhollow2_dead> reg_oVexhollow2_dead("oVexhollow2_dead");
}  // namespace
}  // namespace kv
