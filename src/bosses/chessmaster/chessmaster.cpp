#include "bosses/chessmaster/chessmaster.h"

#include "engine/core/kind.h"

namespace kv {
namespace {
KindRegistration<oChessmaster> reg_oChessmaster("oChessmaster");
KindRegistration<oChessmaster_king1> reg_oChessmaster_king1("oChessmaster_king1", [](KindBuilder<oChessmaster_king1>& k) {
    k.var("active", &oChessmaster_king1::active);
});
KindRegistration<oBadcake_chase> reg_oBadcake_chase("oBadcake_chase");
}  // namespace
}  // namespace kv
