/*
 * Keeps the painters that other code registers and passes picture requests on to them. Layer and
 * terrain painters each have a single slot, and their requests go straight through it. Scene
 * painters are kept by name, and load_scene_looks() ties those names to sprites and subimage
 * ranges read from a table. paint_scene_picture() then looks a frame up in the loaded rows. Scene
 * painters have to be registered before the table is loaded, because a row naming an unknown one
 * is refused.
 */
#include "engine/art/scene_art.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/hook.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

// One table row: the subimages sub_first to sub_last of a sprite, both ends included, and the
// painter itself, so that drawing needs no lookup by name.
struct SceneRow {
    int sprite, sub_first, sub_last;
    ScenePainter paint;
};

std::vector<SceneRow>& scene_rows() {
    static std::vector<SceneRow> rows;
    return rows;
}

// The registered painters, in the order of their registration.
std::vector<std::pair<std::string, ScenePainter>>& scene_painters() {
    static std::vector<std::pair<std::string, ScenePainter>> painters;
    return painters;
}

// Null means that the name is not registered, so a painter registered as null would look unknown
// too.
ScenePainter painter_of(const std::string& name) {
    for (const auto& [n, paint] : scene_painters())
        if (n == name) return paint;
    return nullptr;
}

// Being constinit, the slot is ready before any dynamic initialisation runs, so a registration
// made by another file's static object can fill it.
constinit RegisteredOnce<LayerPainter> layer_painter{"LayerRegistration"};

// Set as a whole by one registration. The functions below call the members without testing them
// for null.
struct TerrainPainters {
    LayerPainter paint = nullptr;
    bool (*ground_due)(const std::string& room) = nullptr;
    void (*paint_ground)(const std::string& room) = nullptr;
};

constinit RegisteredOnce<TerrainPainters> terrain_painters{"TerrainRegistration"};

} // namespace

LayerRegistration::LayerRegistration(LayerPainter paint) {
    layer_painter.set(paint);
}

void paint_layer_picture(Image& img, const SpriteInfo& info, ArtKind kind, int sub) {
    (*layer_painter)(img, info, kind, sub);
}

TerrainRegistration::TerrainRegistration(LayerPainter paint,
                                         bool (*ground_due)(const std::string& room),
                                         void (*paint_ground)(const std::string& room)) {
    terrain_painters.set({paint, ground_due, paint_ground});
}

void paint_terrain_picture(Image& img, const SpriteInfo& info, ArtKind kind, int sub) {
    terrain_painters->paint(img, info, kind, sub);
}

bool terrain_ground_due(const std::string& room) {
    return terrain_painters->ground_due(room);
}

void paint_terrain_ground(const std::string& room) {
    terrain_painters->paint_ground(room);
}

SceneRegistration::SceneRegistration(const char* name, ScenePainter paint) {
    if (painter_of(name)) given_twice("SceneRegistration", name);
    scene_painters().emplace_back(name, paint);
}

bool scene_known(const std::string& name) {
    return painter_of(name) != nullptr;
}

void mark_scene_frames(FrameMarks& marks) {
    for (const SceneRow& r : scene_rows())
        marks.mark(r.sprite, r.sub_first, r.sub_last);
}

// A bad row is reported and skipped while the good ones are kept, so rows may be in use even when
// this returns false.
bool load_scene_looks(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path,
                              {whole_column("sprite", 0, kSpriteNumberLimit - 1),
                               whole_column("sub_first", 0, kSpriteFrameLimit - 1),
                               whole_column("sub_last", 0, kSpriteFrameLimit - 1), "scene"},
                              rows, error);
    // The rows of an earlier load go even if this read failed.
    scene_rows().clear();
    std::vector<int> lines; // of the rows kept
    for (const TableRow& r : rows) {
        const ScenePainter paint = painter_of(r.cells[3]);
        if (!paint || r.whole(2) < r.whole(1)) {
            std::string names;
            for (const auto& [name, painter] : scene_painters())
                names += (names.empty() ? "" : ", ") + name;
            add_table_error(error, path, r.line,
                            "expected a sprite, its first and last subimage and a scene painted "
                            "here (" +
                                names + ")");
            ok = false;
            continue;
        }
        // One scene a frame: of two rows for it, the first would win unseen.
        const auto earlier =
            std::find_if(scene_rows().begin(), scene_rows().end(), [&](const SceneRow& e) {
                // Two ranges overlap when each begins no later than the other ends: 0 to 4 and 3
                // to 6 do, and the first subimage they share is the larger start, 3.
                return e.sprite == r.whole(0) && e.sub_first <= r.whole(2) &&
                       r.whole(1) <= e.sub_last;
            });
        if (earlier != scene_rows().end()) {
            add_table_error(
                error, path, r.line,
                "subimage " + std::to_string(std::max(earlier->sub_first, r.whole(1))) +
                    " of sprite " + r.cells[0] + " has its scene from line " +
                    std::to_string(lines[static_cast<size_t>(earlier - scene_rows().begin())]) +
                    " already");
            ok = false;
            continue;
        }
        scene_rows().push_back({r.whole(0), r.whole(1), r.whole(2), paint});
        // Added in step with scene_rows(), so that a row's index there finds its line here.
        lines.push_back(r.line);
    }
    return ok;
}

// Painters are compared by function, so two names registered for the same one both count as placed
// once either has a row.
std::vector<std::string> scenes_unplaced() {
    std::vector<std::string> unplaced;
    for (const auto& painter : scene_painters())
        if (std::none_of(scene_rows().begin(), scene_rows().end(),
                         [&painter](const SceneRow& r) { return r.paint == painter.second; }))
            unplaced.push_back(painter.first);
    return unplaced;
}

// False leaves the image untouched. The painter is told of at least one frame, even where the
// sprite's entry has none.
bool paint_scene_picture(Image& img, const SpriteInfo& info, int sub) {
    for (const SceneRow& r : scene_rows()) {
        if (r.sprite != info.number || sub < r.sub_first || sub > r.sub_last) continue;
        r.paint(img, sub, std::max(1, info.frames));
        return true;
    }
    return false;
}

} // namespace kv
