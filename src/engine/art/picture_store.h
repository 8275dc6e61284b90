// The made pictures by sprite, as the picture cache (sprite_art.cpp) keeps them and a room's entry
// (room_pictures.cpp) fills them: shared by those two files alone.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/art/sprite_art.h"
#include "engine/core/numbered_store.h"

namespace kv {

struct Art {
    ArtKind kind = ArtKind::Shape;
    bool installed = false; // pictures set from outside; kept whatever the table says
    int width = 0, height = 0, frames = 0;
    uint64_t used = 0; // the room of use in which a picture was last drawn or made
    std::vector<std::unique_ptr<Image>> images; // made on first use of each subimage
    std::function<Image(int)> maker; // of pictures set from outside, when they are made on use
};

// By sprite number, as the sprite table: every sprite drawn looks its pictures up here.
NumberedStore<Art>& arts();

// The pictures of sprite `spr` (not negative), made empty on its first use.
inline Art& art_of(int spr) {
    return arts().at(spr);
}

// The made pictures of a sprite as its table entry `info` wants them: pictures of another size
// or frame count forgotten, a slot for each frame.
void fit_to_table(Art& art, const SpriteInfo& info);

// Puts `made` in frame `sub` of sprite `spr` if that slot is still empty and the sprite's table
// entry and art kind are as they were when it was asked for (`asked`, `kind`).
void put_if_unchanged(int spr, const SpriteInfo& asked, ArtKind kind, int sub, Image&& made);

// The rooms of use begun: the current one's number. Each room's entry (sprite_art_enter_room,
// room_pictures.cpp) begins the next.
uint64_t current_room();

// Counts a picture painted or waited for by the thread that needs it, since `since`
// (sprite_art_on_use). `unasked`: one that nothing had asked for, not one left for the
// picture threads that they had not made yet.
void count_on_use(std::chrono::steady_clock::time_point since, bool unasked);

// Where the asks of sprite_art_make and its kin go on the thread that enters the rooms while a
// room is entered: the entry's gathering (room_pictures.cpp); nullptr: they are made at once.
PictureAsks* entry_asks();

// A frame that the entry in play left for after its first frame, needed now: made here if no
// picture thread has taken it yet, else waited for, and put in place. False if it was not left
// so (room_pictures.cpp).
bool take_left_frame(int spr, int sub);
// Puts in place what the entry in play left for after its first frame once the picture threads
// were started on it, waiting for them (room_pictures.cpp).
void end_left_if_started();

} // namespace kv
