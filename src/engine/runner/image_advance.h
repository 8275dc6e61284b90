// The image advance of the world's image stage, as a value: what a kind needs to know, before the
// room's first step, of the frame that step draws.
#pragma once

#include "engine/core/instance.h"

namespace kv {

// The image_index that the next image advance leaves `i` with: the frame its first draw in the
// room shows, where its step does not change it.
float image_index_after_advance(const Instance& i);

} // namespace kv
