#include "bosses/bouldrek/curtains.h"

#include "engine/core/kind.h"

namespace kv {
namespace {
KindRegistration<oCurtainDarkness> reg_oCurtainDarkness("oCurtainDarkness");
KindRegistration<oCurtain> reg_oCurtain("oCurtain");
}  // namespace
}  // namespace kv
