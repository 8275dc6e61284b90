/*
 * Registers five item kinds under their names, each an Instance without events or variables of its
 * own.
 */
#include "items/powerups.h"

#include "engine/kind.h"

namespace kv {
namespace {
KindRegistration<oPowerup_superheli> reg_superheli("oPowerup_superheli");
KindRegistration<oPowerup_paintfist> reg_paintfist("oPowerup_paintfist");
KindRegistration<oPan> reg_pan("oPan");
KindRegistration<oBigpower> reg_bigpower("oBigpower");
KindRegistration<oMasterKey> reg_masterkey("oMasterKey");
}  // namespace
}  // namespace kv
