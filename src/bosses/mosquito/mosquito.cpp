/*
 * Registers oVimbo and oCS_Vimbo by name during static initialisation.
 */
#include "bosses/mosquito/mosquito.h"

#include "engine/kind.h"

namespace kv {
namespace {
KindRegistration<oVimbo> reg_oVimbo("oVimbo");
KindRegistration<oCS_Vimbo> reg_oCS_Vimbo("oCS_Vimbo");
}  // namespace
}  // namespace kv
