// What drawing asks of the layers above it, as hooks (engine/core/hook.h) that they set: the
// sprites' pictures, which the looks make (engine/art/sprite_art.cpp, room_pictures.cpp), and the
// instance whose draw event runs, which the runner knows (engine/runner/world.cpp).
#pragma once

#include <functional>

#include "engine/core/hook.h"
#include "engine/drawing/image.h"

namespace kv {

class Instance;

// The picture of subimage `sub` (already within 0 .. frames - 1) of sprite `spr`, made on first
// use and kept; nullptr when no sprite has that number. A sprite whose size or frame count
// changed since its pictures were made gets new ones. Set by the picture cache
// (engine/art/sprite_art.cpp), as are the two after it.
extern Hook<const Image*(int spr, int sub)> sprite_frame_image;
// Marks the pictures of sprite `spr` as used in this room, as a lookup does, without looking one
// up: true when they are made from its table entry, at the entry's size (at least a pixel a
// side), false when they were set from outside and may be of any size. Set by the picture cache.
extern Hook<bool(int spr)> sprite_art_mark_used;
// Pictures that `make` draws in place of sprite `spr`'s placeholders, `frames` of them, each on
// its first use (font glyphs); they stay until replaced or cleared, whatever the sprite's table
// entry says. Set by the picture cache.
extern Hook<void(int spr, int frames, std::function<Image(int sub)> make)> sprite_set_frame_maker;
// Runs `then` once the pictures of the room being entered are made (at the end of the entry's
// sprite_art_make_room, engine/art/room_pictures.h), or at once outside an entry: work that reads a
// picture the entry has asked for waits for it to be made with the room's others rather than paint
// it here first. Set by the room's entry (engine/art/room_pictures.cpp).
extern Hook<void(std::function<void()> then)> sprite_art_when_made;
// Waits until no other thread reads the sprite table (one asking for a room's pictures ahead of
// its entry, engine/art/room_pictures.h): the table's changes wait for it. Set by the room's
// entry (engine/art/room_pictures.cpp).
extern Hook<void()> sprite_art_table_changes;

// The instance whose draw event runs, whose image index a draw takes by default; nullptr outside
// draw events and without a world. Set by the world (engine/runner/world.cpp).
extern Hook<const Instance*()> instance_drawing;

} // namespace kv
