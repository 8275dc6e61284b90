#include "game/game_init.h"

#include <functional>

#include "animation/animation.h"
#include "animation/figure_sheets.h"
#include "animation/pose_parts.h"
#include "art/backdrop_art.h"
#include "art/world_art.h"
#include "core/tables.h"
#include "effects/background.h"
#include "engine/art/look_check.h"
#include "engine/art/room_pictures.h"
#include "engine/art/scene_art.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_strips.h"
#include "engine/art/sprite_table.h"
#include "engine/art/sprite_words.h"
#include "engine/core/kind.h"
#include "engine/core/system.h"
#include "engine/drawing/font.h"
#include "engine/readers/sound_table.h"
#include "engine/readers/table_file.h"
#include "engine/runner/object_table.h"
#include "engine/sound/score.h"
#include "engine/sound/sound_looks.h"
#include "engine/sound/synth.h"
#include "frontend/web.h"
#include "game/game.h"
#include "game/paths.h"
#include "ids/digests.h"
#include "ids/lists.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"
#include "level/spawners/spawners.h"
#include "map/map_land.h"

#include <algorithm>
#include <filesystem>

namespace kv {

constexpr int kPaletteSheet = spr_palette; // the palette-swap shader's sheet
// Where an install keeps the data folder, below its prefix; the docs folder stands beside it,
// as in the source tree.
constexpr const char* kInstalledData = "share/games/kavlin/data";
constexpr const char* kLevelEditorPage = "/../docs/level-editor.html";
constexpr int kTerrainSprites =
    7000; // the terrain sheets of the world looks, above the game's sprites

std::string game_data_dir(const std::string& given) {
    if (!given.empty()) return given;
    // An installed game runs from PREFIX/games, its data in PREFIX/share/games/kavlin/data.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed = exe.parent_path().parent_path() / kInstalledData;
        if (std::filesystem::is_directory(installed, ec)) return installed.string();
    }
    return KAVLIN_DATA_DIR;
}

namespace {

// An animation state spr_X paces the cut-out animation anim_X where there is one (the few others
// are paired with theirs in code): it must run through as many frames as the animation numbers,
// or the frames past the animation's last draw nothing and those before it are never shown.
std::string paced_animation_fault(const SpriteInfo& s) {
    if (!s.is_animation_state() || s.name.rfind("spr_", 0) != 0) return "";
    const std::string anim = "anim_" + s.name.substr(4);
    const int frames = anim_paced_frames(anim);
    if (frames == 0 || frames == s.frames) return "";
    return "sprite " + std::to_string(s.number) + " has " + std::to_string(s.frames) +
           " frames, but the animation it paces, " + anim + ", has " + std::to_string(frames);
}

// Every sound the game's code is written for finds its look (its recipe): a table cut short lacks
// the looks of the sounds past its cut, which would keep the plain tone of their kind.
std::string sound_look_faults(const std::string& path) {
    std::vector<std::string> lacking;
    for (const CodeName& sound : ids::kSounds)
        if (!sound_look(sound.number))
            lacking.push_back(std::to_string(sound.number) + " " + sound.name);
    return lacks_fault(path, "the looks of sounds", lacking);
}

// Each room prefix of a world look begins the name of a room of the game's: one that begins none
// (a stray byte in it, a room misspelt) leaves the rooms it was written for to another look.
std::string world_look_prefix_faults(const std::string& path) {
    std::string faults;
    for (const WorldLook& look : world_looks())
        for (const std::string& prefix : look.rooms)
            if (std::none_of(std::begin(ids::kRooms), std::end(ids::kRooms),
                             [&prefix](const CodeName& room) {
                                 return std::string_view(room.name).starts_with(prefix);
                             }))
                add_file_error(faults, path,
                               "the room prefix \"" + prefix + "\" of the look " + look.name +
                                   " begins no room's name");
    return faults;
}

// A table the start reads: its file or folder under the data folder, its reader (false with the
// faults in `error` when rows were left out) and the checks of what it gives, run right after it
// (its faults, "" for none).
struct TableRead {
    const char* file;
    std::function<bool(const std::string& path, std::string& error)> read;
    std::function<std::string(const std::string& path)> check = nullptr;
};

// The tables the start reads once the sprites and sounds are read, in order: the looks, the
// objects (into `objects`), the game's own tables and the figures (into `figures`).
std::vector<TableRead> tables_read(const std::string& data_dir, std::vector<ObjectRow>& objects,
                                   std::vector<FigureSheet>& figures) {
    return {
        {"art/music_styles.tsv", load_music_styles,
         [](const std::string& path) {
             return lacks_fault(
                 path, "music styles", ids::kMusicStyles, [](const std::string& name) {
                     const auto& styles = tune_style_names();
                     return std::find(styles.begin(), styles.end(), name) != styles.end();
                 });
         }},
        {"art/sound_looks.tsv", load_sound_looks, sound_look_faults},
        {"art/part_looks.tsv", load_part_looks},
        {"art/skin_looks.tsv", load_skin_looks},
        {"art/backdrop_palettes.tsv", load_backdrop_palettes,
         [](const std::string& path) {
             return lacks_fault(path, "worlds", ids::kPalettes, backdrop_motif_known);
         }},
        {"art/sprite_looks.tsv",
         [&data_dir](const std::string& path, std::string& e) {
             sprite_strips_set_folder(data_dir + "/art/sprites"); // an artist's own pictures
             return load_family_looks(path, e);
         }},
        {"art/backdrop_layers.tsv", load_backdrop_layers,
         [](const std::string& path) { return backdrop_layer_faults(path, ids::kSprites); }},
        {"art/scene_looks.tsv", load_scene_looks},
        {"art/world_looks.tsv",
         [](const std::string& path, std::string& e) {
             return load_world_looks(path, kTerrainSprites, e);
         },
         [](const std::string& path) {
             return lacks_fault(path, "world looks", ids::kWorldLooks,
                                [](const std::string& name) {
                                    return std::any_of(
                                        world_looks().begin(), world_looks().end(),
                                        [&name](const WorldLook& l) { return l.name == name; });
                                }) +
                    world_look_prefix_faults(path);
         }},
        {"art/sprite_words.tsv", load_sprite_words},
        {"objects.tsv",
         [&objects](const std::string& path, std::string& e) {
             return load_object_table(path, objects, e, true);
         }},
        // The skins' part sheets must hold every subimage the animations drawn from them take.
        {"game",
         [](const std::string& path, std::string& e) {
             return load_game_tables(path, e,
                                     {anim_sheet_subimages(false), anim_sheet_subimages(true)});
         }},
        {"game/backgrounds.tsv", load_background_layers},
        // The figures' part sheets must hold every subimage the animations drawn from them take.
        {"art/figures.tsv",
         [&figures](const std::string& path, std::string& e) {
             const bool read = load_figure_sheets(path, figures, e);
             make_figures_with_their_poses(figures);
             return read;
         }},
        {"art/pose_parts.tsv",
         [&figures](const std::string& path, std::string& e) {
             return load_pose_parts(path, anim_figure_drawn, anim_paced_frames, figures, e);
         }},
    };
}

} // namespace

bool game_init(const std::string& data_dir, std::string& error) {
    sprite_art_settle(); // no picture is being painted from the tables read here
    map_land_settle();   // nor the map's land planned from the kinds numbered here
    bool ok = true;
    std::string e;
    // A table the game's start could not read, and why.
    const auto fail = [&](const std::string& why) {
        ok = false;
        error += why;
    };
    // A fault the game's start finds of the tables read (none when `faults` is empty).
    const auto refuse = [&](const std::string& faults) {
        if (!faults.empty()) fail(faults);
    };
    // A looks table that still reads as a table but is not the one the game was built with (a
    // row lost, or moved where an earlier row wins) would draw another game unseen. Each is named
    // after the faults its rows hold and before any table read after it, whose checks of what it
    // gives would blame another table for what it lost.
    std::vector<bool> held(std::size(ids::kLooksDigests), false);
    const auto built = [&](std::string_view table) {
        for (size_t i = 0; i < held.size(); ++i)
            if (!held[i] && ids::kLooksDigests[i].table == table) {
                held[i] = true;
                refuse(table_digest_faults(data_dir, {&ids::kLooksDigests[i], 1}));
            }
    };
    // The glyph files are read when the first font is made, and their faults are logged then.
    font_set_data_folder(data_dir + "/fonts");
    level_editor_page() = {
        std::filesystem::absolute(data_dir + kLevelEditorPage).lexically_normal().string(),
        file_address(data_dir + kLevelEditorPage)};
    score_set_folder(data_dir + "/scores");
    // The animations are indexed first, for the sprite table's animation states to be checked
    // against them.
    for (const auto& p : anim_load(data_dir + "/animations"))
        fail(p + "\n");
    if (!load_sprite_table(data_dir + "/sprites.tsv", e, paced_animation_fault)) fail(e);
    e.clear();
    if (!load_sound_table(data_dir + "/sounds.tsv", e)) fail(e);
    // A sprite or sound table that lacks what the code names (one cut short) is named here, before
    // the tables read after it find their rows naming what it lacks.
    const std::string lacking =
        lacks_fault(data_dir + "/sprites.tsv", "sprites", ids::kSprites,
                    [](int n) {
                        const SpriteInfo* s = sprite_find(n);
                        return s ? &s->name : nullptr;
                    }) +
        lacks_fault(data_dir + "/sounds.tsv", "sounds", ids::kSounds, [](int n) {
            const SoundInfo* s = sound_find(n);
            return s ? &s->name : nullptr;
        });
    if (!lacking.empty()) {
        error += lacking;
        return false;
    }
    // The tables read after those, in order, each with the checks of what it gives.
    std::vector<ObjectRow> objects;
    std::vector<FigureSheet> figures;
    for (const TableRead& t : tables_read(data_dir, objects, figures)) {
        const std::string path = data_dir + "/" + t.file;
        std::string e;
        if (!t.read(path, e)) fail(e);
        if (t.check) refuse(t.check(path));
        built(t.file);
    }
    for (const TableDigest& table : ids::kLooksDigests)
        built(table.table); // no_looks.tsv, which the check below reads, and any other left
    // Every sprite the game draws finds its look, and every part its figures draw: a looks table
    // cut short is a damaged install, which would draw the sprites past its cut as plain shapes.
    refuse(sprite_look_faults(data_dir + "/art", ids::kSprites, figure_drawn_parts(figures)));
    // The world banners carry the names of the map's worlds.
    for (size_t w = 0; w < game_tables().worldname.size(); ++w)
        sprite_words_define("world" + std::to_string(w), game_tables().worldname[w]);
    for (const auto& p : KindRegistry::get().finalize(kind_rows(objects)))
        fail(data_dir + "/objects.tsv: " + p + "\n");
    for (const std::string& p : spawner_hand_over_problems())
        fail(p + "\n");
    // The objects below the controller find it through its base class.
    KindOf<GameController>::number = kind_of<oGame>();
    add_game_paths();
    // Every text drawn through the palette shader reads the palette sheet: it is made once here,
    // not in the first step of the first room that draws such a text.
    sprite_art_make(kPaletteSheet);
    return ok;
}

} // namespace kv
