// The villain's later stages, bare so far.
#include "bosses/vexhollow/vexhollow_bosses.h"

#include "engine/core/kind.h"

namespace kv {
namespace {
KindRegistration<oVexhollow2> reg_oVexhollow2("oVexhollow2", [](KindBuilder<oVexhollow2>& k) {
    k.var("previousFlame", &oVexhollow2::previousFlame);
});
KindRegistration<oVexhollow2_start> reg_oVexhollow2_start("oVexhollow2_start");
KindRegistration<oVexhollow2_dead> reg_oVexhollow2_dead("oVexhollow2_dead");
}  // namespace
}  // namespace kv
