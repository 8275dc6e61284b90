// Pictures painted as named scenes: which sprite's subimages show which scene comes from a table
// (data/art/scene_looks.tsv), and the painters of the scenes are the game's, registered by name
// at start-up (a SceneRegistration beside them, linked in as the kinds' registrations are), so
// that the runtime knows the names and never what they show.
#pragma once

#include "engine/art/frame_marks.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

#include <string>
#include <vector>

namespace kv {

// Paints subimage `sub` of a sprite of `frames` subimages into `img`, clear and of the sprite's
// size.
using ScenePainter = void (*)(Image& img, int sub, int frames);

// Registers the painter of the scene `name`; the table is read after every registration. A name
// registered twice stops the program at start-up.
struct SceneRegistration {
    SceneRegistration(const char* name, ScenePainter paint);
};

// Paints subimage `sub` of a background, backdrop or foreground sprite (of art kind `kind`) into
// `img`, new and clear. The game's painter of the layers is registered at start-up as its scenes
// are (a LayerRegistration beside it), once for the program: a second registration stops it, as
// does a layer painted with none (RegisteredOnce, engine/core/hook.h).
using LayerPainter = void (*)(Image& img, const SpriteInfo& info, ArtKind kind, int sub);
struct LayerRegistration {
    explicit LayerRegistration(LayerPainter paint);
};
// Paints the layer with the registered painter.
void paint_layer_picture(Image& img, const SpriteInfo& info, ArtKind kind, int sub);

// The terrain's pictures are the game's as well: its painter of the tile and caps sheets (art
// kinds Terrain and Caps, painted as a layer's picture is), whether a room's ground (what its
// terrain's cells are cut from) is still to be painted, and the painting of it, safe on any
// thread, which the runner has done on a thread of its own while a room's pictures are made.
// They are registered at start-up, once for the program, as the layers' painter is (a
// TerrainRegistration beside them).
struct TerrainRegistration {
    TerrainRegistration(LayerPainter paint, bool (*ground_due)(const std::string& room),
                        void (*paint_ground)(const std::string& room));
};
// Paints a tile or caps sheet's subimage with the registered painter.
void paint_terrain_picture(Image& img, const SpriteInfo& info, ArtKind kind, int sub);
// Whether the ground of the room of that name is still to be painted, and paints it.
bool terrain_ground_due(const std::string& room);
void paint_terrain_ground(const std::string& room);

// Reads the table; rows in error are skipped and reported in `error`.
bool load_scene_looks(const std::string& path, std::string& error);

// Whether a painter of a scene of that name is registered.
bool scene_known(const std::string& name);
// The scenes registered that no row of the table gives a frame: a row lost, since a scene is
// registered for the table to place it.
std::vector<std::string> scenes_unplaced();
// Marks every frame the table gives a scene.
void mark_scene_frames(FrameMarks& marks);

// Paints subimage `sub` of the sprite when the table gives it a scene; false (the picture
// untouched) otherwise.
bool paint_scene_picture(Image& img, const SpriteInfo& info, int sub);

} // namespace kv
