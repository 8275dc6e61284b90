/*
 * Defines the hooks through which drawing calls the layers above it; constinit has them ready
 * before any dynamic initialisation, so start-up code elsewhere can already use them.
 */
#include "engine/drawing/drawing_needs.h"

namespace kv {

constinit Hook<const Image*(int, int)> sprite_frame_image{"sprite_frame_image"};
constinit Hook<bool(int)> sprite_art_mark_used{"sprite_art_mark_used"};
constinit Hook<void(int, int, std::function<Image(int)>)> sprite_set_frame_maker{
    "sprite_set_frame_maker"};
constinit Hook<void(std::function<void()>)> sprite_art_when_made{"sprite_art_when_made"};
constinit Hook<void()> sprite_art_table_changes{"sprite_art_table_changes"};
constinit Hook<const Instance*()> instance_drawing{"instance_drawing"};

} // namespace kv
