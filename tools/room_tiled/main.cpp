// room_tiled: turns a room file into a map of the Tiled editor (TMX) and a map back into a room
// file, so that rooms can be laid out in the editor.
//
//   room_tiled to-map ROOM.room MAP.tmx
//   room_tiled from-map MAP.tmx ROOM.room
//
// to-map writes MAP.tmx and, beside it, terrain.png, the picture of the terrain tile set (one
// coloured 16 by 16 tile per terrain character, in the order of kTileChars from '#' on; the
// empty cell '.' is the empty tile). The map holds:
// - the room's header as map properties: "room", "name", "width" and "height" (pixels) or
//   "layout" = none, "room-code", "view" ("x y width height") and "spawns-without-trigger";
// - each tile layer as a tile layer (CSV), each background layer as an image layer without a
//   picture (opacity and repeat standing for alpha, htiled and vtiled; "sprite", "x", "y" and
//   "stretch" as properties), each instance layer as an object layer; every layer has the
//   properties "depth" and "hidden" (the editor's own eye only shows or hides the layer while
//   editing);
// - each instance as a point object of that type (its kind) in the layer "Instances" (or the
//   first object layer), in room order, with the properties "code", "xscale", "yscale",
//   "angle", "frame" and "settings", its setting lines as they stand in the file (one property
//   keeps their order, which the editor would sort by name otherwise);
// - the blank lines and comments of the file, so that the way back gives the file back byte
//   for byte: "before" (the lines above a layer or instance) and "comment" (the end of its line
//   from the first blank before the '#') on layers and objects, "<key>.before" and
//   "<key>.comment" on the map for the header lines, "instance.before" for every object without
//   a "before" of its own, and "end.before" for the lines after the last instance.
// It warns (and still writes the map) where the file is not written as the room writer writes
// it: the way back writes those lines the writer's way.
//
// from-map reads a map as the editor saves it and writes the room file, only once the text it
// makes reads back as a room file; a map that does not give one leaves the file as it was.
// Both read the rooms against the game's tables of kinds, sprites, sounds and rooms, whose names
// a setting may give.
#include "room_tiled.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/art/sprite_table.h"
#include "engine/readers/room_table.h"
#include "engine/readers/sound_table.h"
#include "engine/runner/object_table.h"
#include "engine/runner/room_loader.h"
#include "kavlin_data_dir.h"

using namespace room_tiled;

int main(int argc, char** argv) {
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode == "to-map" || mode == "from-map") {
        const std::string data = KAVLIN_DATA_DIR;
        std::vector<ObjectRow> objects;
        std::vector<RoomRow> rooms;
        std::string error;
        if (!load_object_table(data + "/objects.tsv", objects, error) ||
            !load_room_table(data + "/rooms.tsv", rooms, error) ||
            !load_sprite_table(data + "/sprites.tsv", error) ||
            !load_sound_table(data + "/sounds.tsv", error))
            return fail_with(error);
        const RoomNames names = room_names(objects, rooms);
        return mode == "to-map" ? to_map(argv[2], argv[3], names)
                                : from_map(argv[2], argv[3], names);
    }
    std::fprintf(stderr, "usage: room_tiled to-map ROOM.room MAP.tmx\n"
                         "       room_tiled from-map MAP.tmx ROOM.room\n");
    return 2;
}
