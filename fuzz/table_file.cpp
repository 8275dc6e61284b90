// Data tables: read against the columns their first line names (so that every table of data/
// is a seed), each cell tried as a whole number and as a decimal; then through every reader of
// the game's tables, each of which takes the input whose header is its own: the sprites with
// their art, the object table with the kind registry built from it, the sounds, the looks, the
// rooms (held to the game's room code), the figures' sheets, the background's layers and the
// game's own tables.
#include "engine/readers/table_file.h"
#include "animation/figure_sheets.h"
#include "art/backdrop_art.h"
#include "core/tables.h"
#include "effects/background.h"
#include "engine/art/family_art.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_table.h"
#include "engine/art/sprite_words.h"
#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/room_table.h"
#include "engine/readers/sound_table.h"
#include "engine/runner/object_table.h"
#include "engine/runner/room_loader.h"
#include "engine/sound/sound_looks.h"
#include "engine/sound/synth.h"
#include "fuzz_file.h"

namespace {

void read_as_text(const std::string& path, std::string_view text) {
    using namespace kv;
    std::vector<TableColumn> columns;
    std::string_view header = text.substr(0, text.find('\n'));
    for (size_t start = 0, tab;; start = tab + 1) {
        tab = header.find('\t', start);
        columns.emplace_back(
            std::string(header.substr(start, tab == std::string_view::npos ? tab : tab - start)));
        if (tab == std::string_view::npos) break;
    }
    std::vector<TableRow> rows;
    std::string error;
    read_table_file(path, columns, rows, error);
    for (const TableRow& row : rows)
        for (const std::string& cell : row.cells) {
            int i;
            double d;
            parse_table_int(cell, i);
            parse_table_double(cell, d);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    std::string_view text = fuzz::text_of(data, size);
    const std::string path = fuzz::put_file("table.tsv", text);
    read_as_text(path, text);

    std::string error;
    sprite_clear_all();
    load_sprite_table(path, error);
    sound_clear_all();
    load_sound_table(path, error);
    load_music_styles(path, error);
    load_sound_looks(path, error);
    load_part_looks(path, error);
    load_backdrop_palettes(path, error);
    load_family_looks(path, error);
    load_sprite_words(path, error);
    std::vector<ObjectRow> objects;
    if (load_object_table(path, objects, error, true) || !objects.empty())
        KindRegistry::get().finalize(kind_rows(objects));
    std::vector<RoomRow> rooms;
    if (load_room_table(path, rooms, error)) check_room_codes(path, rooms);
    std::vector<FigureSheet> figures;
    load_figure_sheets(path, figures, error);
    load_background_layers(path, error);
    // The game's tables are read from their folder by name: the input stands as each of them.
    std::filesystem::create_directories(fuzz::scratch_folder() + "/game");
    for (const char* name : {"levels.tsv", "worlds.tsv", "achievements.tsv", "skins.tsv"})
        fuzz::put_file(std::string("game/") + name, text);
    load_game_tables(fuzz::scratch_folder() + "/game", error);
    return fuzz::end_run();
}
