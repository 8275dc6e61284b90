// Drawing of the rooms' own layers: the visible terrain (derived from the collision grid, drawn
// in its world's look, art/world_art.h) and plain background layers.
#pragma once

#include "engine/runner/room.h"

namespace kv {

// Draws one visible tile or background layer of the current room; the world calls it at the
// layer's depth. The draw colour and alpha are left as they were.
void draw_room_layer(const Layer& layer);
// Asks for the pictures that drawing the layer may show (sprite_art_make_frame), as its room is
// entered: the terrain's every cell, in view or not, so that no frame cuts them from the
// textures; the room's other pictures are asked for by the runner.
void make_room_layer_pictures(const Layer& layer);

} // namespace kv
