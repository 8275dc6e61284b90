// The world map's looks by world: its picture, the land under the nodes, painted from where the
// nodes stand (each node's region in its world's look, the roads of the map's paths, a plinth at
// every node) and kept as the pictures of the map's background and of its dark twin; and the
// plates behind the names of the worlds and the places.
#pragma once

#include <string>

namespace kv {

struct WorldLook;

// The look of the world with that number (the nodes' wid, 1 to 10), or nullptr.
const WorldLook* map_world_look(int wid);

// A plate in the colours of world `wid` behind `text`, centred on `cx` from `top`, as the
// current font draws it; the draw colour is left white.
void draw_world_plate(int wid, float cx, float top, const std::string& text);

// Has the land for the map room's nodes as they stand now painted, unless it is painted already
// for nodes standing there: on threads of its own while the room is entered, put in place with
// the room's pictures.
void make_map_land();
// The same for the nodes as the map room's layout places them, for a room that shows the map's
// picture without holding its nodes (the ending's first room).
void make_map_land_as_the_map_room_lays_it();
// paint_map_land_ahead (story/transition.h) paints the land before the map's entry.
// Waits until the land painted ahead, if it is being painted, is done, so that the tables its
// planning reads (the map room's layout and the kinds placed in it) can change; what it painted
// is kept for the map's entry. Registered to run at the process's exit once the land is painted
// ahead, before the tables it reads go.
void map_land_settle();
// How many times the land has been painted in this process: once for each plan of nodes it is
// made for, whether ahead of the map's entry or at it (each painting costs some 20 ms of CPU).
int map_land_paintings();

} // namespace kv
