// Drawing of the rooms' own layers: the visible terrain (derived from the collision grid, drawn
// in its world's look, engine/art/world_art.h) and plain background layers.
#pragma once

#include "engine/runner/room.h"

namespace kv {

// Draws one visible tile or background layer of the current room; the world calls it at the
// layer's depth. The draw colour and alpha are left as they were.
void draw_room_layer(const Layer& layer);

}  // namespace kv
