// The secret boss at the end of the true boss rush. Bare so far: the final form's lasers it
// fires follow its height.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oSecretBoss : public Instance {};

}  // namespace kv
