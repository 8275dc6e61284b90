/*
 * Registers the wooden horse and Romama by name, without further settings.
 */
#include "bosses/theatre/theatre_bosses.h"

#include "engine/core/kind.h"

namespace kv {
namespace {
KindRegistration<oWoodhorse> reg_oWoodhorse("oWoodhorse");
KindRegistration<oRomama> reg_oRomama("oRomama");
}  // namespace
}  // namespace kv
