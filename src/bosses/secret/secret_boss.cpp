// The secret boss, bare so far.
#include "bosses/secret/secret_boss.h"

#include "engine/core/kind.h"

namespace kv {
namespace {
KindRegistration<oSecretBoss> reg("oSecretBoss");
}  // namespace
}  // namespace kv
