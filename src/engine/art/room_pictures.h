// A room's pictures, by the phase in which they are made, so that no frame of play waits for one:
//
// 1. Before the entry, while the room before it still plays (sprite_art_make_before_entry): what
//    the next room will show, asked for and made on a thread of its own.
// 2. During the entry (from sprite_art_enter_room() to sprite_art_make_room()): what the room's
//    layers and instances ask for is gathered, and the latter makes it all, over the picture
//    threads when it is much, before the room's first frame. The world map's land is painted
//    beside it (sprite_art_make_aside) and put in place by it too.
// 3. After the first frame (sprite_art_make_later(), after every step): what the room's kinds
//    may come to draw later in play (asked for within sprite_art_ask_later) is made on the kept
//    picture threads beside the steps. One needed before they made it is made, or waited for,
//    by the thread that needs it.
//
// The pictures of the room in play are the process's, as the cache they fill is: the runner
// begins each room's entry (sprite_art_enter_room), makes the room's pictures once it is loaded
// (sprite_art_make_room) and hands its later ones to the picture threads after every step
// (sprite_art_make_later). One entry lasts from its beginning to the next.
#pragma once

#include <functional>
#include <vector>

#include "engine/drawing/image.h"

namespace kv {

struct PictureAsks;

// Begins a room's entry, the entry in play from here on. The entry in play before (the room
// being left) ends: what the picture threads have made of what it left for after its first frame
// is put in place, the rest dropped (a room left before its first step, one passed through, draws
// none of it). From here to sprite_art_make_room() what sprite_art_make and its kin ask for on
// this thread is gathered, and the pictures drawn or made are this room's
// (sprite_art_keep_within).
void sprite_art_enter_room();
// The room is loaded (its room start has run): makes the pictures made before the entry and
// those gathered since, puts the land made aside in place, leaves what later play may draw for
// sprite_art_make_later(), and runs what waited for the room's pictures (sprite_art_when_made).
void sprite_art_make_room();
// Hands what sprite_art_make_room() left for after the room's first frame to the picture threads,
// if not handed yet: the runner calls it after every step.
void sprite_art_make_later();
// The pictures of the entry in play left for after its first frame that are not in place yet
// (tests).
size_t sprite_art_later_count();

// What a room's kinds may come to draw later in play (ask_kind_pictures): the pictures `ask` asks
// for during an entry are made after its first frame. Outside an entry `ask` asks as it would
// without.
void sprite_art_ask_later(const std::function<void()>& ask);
// Pictures that a room's code paints for sprites of its own (the world map's land): during an
// entry, `make` runs on a thread of its own beside the room's start and the making of its other
// pictures, and the entry's sprite_art_make_room() puts what it made in place (as
// sprite_set_frame_images, a list of frames for each of `sprites` in turn) before it returns.
// Outside an entry, or with no thread to be had, they are made and put in place at once.
void sprite_art_make_aside(std::vector<int> sprites,
                           std::function<std::vector<std::vector<Image>>()> make);
// Pictures made before the next room's entry, while the room in play still plays (from the moment
// the change is known, or while an iris closes on it): `ask` runs on a thread of its own, and
// what it asks for there through the asks it is handed (of pictures not made when this was
// called) is made on that thread. `ask` may read the sprite table and what the game's steps never
// change, nothing else: a change of the table waits until it has asked. The next entry's making
// puts what was made in place, waiting for it if it is not done, before it makes what is left; a
// picture made on use meanwhile keeps its place. Nothing is made ahead in a run that makes no
// picture ahead (sprite_art_make_ahead), before the first room's entry, while a room is being
// entered, or while the pictures of an earlier call are still to be taken by an entry.
void sprite_art_make_before_entry(std::function<void(PictureAsks& asks)> ask);
// Waits for the pictures being made before an entry and drops them, and ends the entry in play as
// the next entry would (what the picture threads made of what it left for after its first frame
// put in place): before the tables they are painted from are read again, when the world whose
// rooms they are is let go (the runner's world_ending), and before the process ends (registered
// to run at its exit).
void sprite_art_settle();

} // namespace kv
