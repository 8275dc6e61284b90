// Writes the headers that give the game's sprites, sounds, rooms, object kinds and achievements
// their numbers
// by the names their tables give them, so that code says `spr_waterlily1_parts` where it draws
// sprite 798 and the number lives in its table only. The kinds' numbers (`kinds::oDoor`) let a
// lower layer of the game tell apart a kind whose class lives in a higher one. The sprites and
// sounds are listed too, with the worlds' palettes, the music styles and the world looks (lists.h),
// for the game's start to refuse a table that lacks one. The build runs it whenever a table
// changes; each header is rewritten only when its text changes, so that a table edit rebuilds only
// what includes the header it touched. The digests of the looks tables (digests.h) let the game's
// start refuse a table that is not the one it was built with.
//
// Usage: gen_ids DATA_DIR OUT_DIR
//        (writes OUT_DIR/ids/{sprites,sounds,rooms,kinds,achievements,lists,digests}.h)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/art/sprite_table.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/files.h"
#include "engine/readers/room_table.h"
#include "engine/readers/sound_table.h"
#include "engine/readers/table_file.h"
#include "engine/runner/object_table.h"
#include "engine/sound/synth.h"

namespace {

struct Id {
    std::string name;
    int number;
};

// Writes the header unless it already holds exactly this text.
bool write_if_changed(const std::filesystem::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream old;
    old << in.rdbuf();
    if (in && old.str() == text) return true;
    in.close();
    std::filesystem::path tmp = path;
    tmp += ".new";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::cerr << "gen_ids: cannot write " << tmp.string() << "\n";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::cerr << "gen_ids: cannot write " << path.string() << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

std::string header(const std::string& table, const std::string& what, const std::string& ns,
                   const std::vector<Id>& ids) {
    std::string text = "// The numbers of the game's " + what + " by their names in data/" + table +
                       ".\n// Made by the build from the table (tools/gen_ids.cpp): edit the "
                       "table, not this file.\n#pragma once\n\nnamespace " +
                       ns + " {\n\n";
    for (const Id& id : ids)
        text += "constexpr int " + id.name + " = " + std::to_string(id.number) + ";\n";
    return text + "\n} // namespace " + ns + "\n";
}

// The list of `ids` by number and name, for the game's start to hold its tables to.
std::string list(const std::string& what, const std::string& array, const std::vector<Id>& ids) {
    std::string text =
        "// The game's " + what + ".\ninline constexpr CodeName " + array + "[] = {\n";
    for (const Id& id : ids)
        text += "    {" + std::to_string(id.number) + ", \"" + id.name + "\"},\n";
    return text + "};\n";
}

// The list of `names`, as list.
std::string list(const std::string& what, const std::string& array,
                 const std::vector<std::string>& names) {
    std::string text =
        "// The game's " + what + ".\ninline constexpr const char* " + array + "[] = {\n";
    for (const std::string& name : names)
        text += "    \"" + name + "\",\n";
    return text + "};\n";
}

// The names of the first column of a table of the game's art, which the game's own art reads
// (data/art/backdrop_palettes.tsv, world_looks.tsv): its worlds.
bool first_cells(const std::string& path, const std::vector<kv::TableColumn>& columns,
                 size_t optional, std::vector<std::string>& out, std::string& error) {
    std::vector<kv::TableRow> rows;
    if (!kv::read_table_file(path, columns, rows, error, optional)) return false;
    for (const kv::TableRow& r : rows)
        out.push_back(r.cells[0]);
    return true;
}

// The digests of the tables of data/art, for the game's start to hold them to.
bool digests(const std::string& data, std::string& text) {
    std::vector<std::string> tables;
    for (const auto& e : std::filesystem::directory_iterator(data + "/art"))
        if (e.path().extension() == ".tsv") tables.push_back(e.path().filename().string());
    std::sort(tables.begin(), tables.end());
    text = "// The digests of the looks tables (data/art/*.tsv) this game is built with, for its "
           "start to\n// refuse a table that is not one of them.\n// Made by the build from the "
           "tables (tools/gen_ids.cpp): edit the tables, not this file.\n#pragma once\n\n"
           "#include \"engine/readers/table_file.h\"\n\nnamespace kv::ids {\n\n"
           "inline constexpr TableDigest kLooksDigests[] = {\n";
    for (const std::string& t : tables) {
        std::string content;
        const std::string fault =
            kv::read_file_capped(data + "/art/" + t, kv::kDataFileLimit, content);
        if (!fault.empty()) {
            std::cerr << "gen_ids: " << fault << "\n";
            return false;
        }
        text += "    {\"art/" + t + "\", " + std::to_string(kv::table_digest(content)) + "ull, " +
                std::to_string(std::count(content.begin(), content.end(), '\n')) + "},\n";
    }
    text += "};\n\n} // namespace kv::ids\n";
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gen_ids DATA_DIR OUT_DIR\n";
        return 2;
    }
    const std::string data = argv[1];
    const std::filesystem::path out = std::filesystem::path(argv[2]) / "ids";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);

    std::string error;
    std::vector<Id> sprites, sounds, rooms;
    bool ok = kv::load_sprite_table(data + "/sprites.tsv", error);
    ok = kv::load_sound_table(data + "/sounds.tsv", error) && ok;
    std::vector<kv::RoomRow> room_rows;
    ok = kv::load_room_table(data + "/rooms.tsv", room_rows, error) && ok;
    std::vector<kv::ObjectRow> object_rows;
    ok = kv::load_object_table(data + "/objects.tsv", object_rows, error) && ok;
    if (!ok) {
        std::cerr << error;
        return 1;
    }
    for (int n = 0; n < kv::kSpriteNumberLimit; ++n)
        if (const kv::SpriteInfo* s = kv::sprite_find(n)) sprites.push_back({s->name, n});
    for (int n = 0; n < kv::kFirstSoundInstance; ++n)
        if (const kv::SoundInfo* s = kv::sound_find(n)) sounds.push_back({s->name, n});
    for (const kv::RoomRow& r : room_rows)
        rooms.push_back({r.name, r.number});
    std::vector<Id> kinds;
    for (const kv::ObjectRow& r : object_rows)
        kinds.push_back({r.name, r.number});
    std::vector<kv::TableRow> achievement_rows;
    if (!kv::read_table_file(data + "/game/achievements.tsv",
                             {kv::whole_column("number", 0, std::numeric_limits<int>::max()),
                              "name", "title", "description"},
                             achievement_rows, error)) {
        std::cerr << error;
        return 1;
    }
    std::vector<Id> achievements;
    for (const kv::TableRow& r : achievement_rows)
        achievements.push_back({r.cells[1], r.whole(0)});
    std::vector<std::string> palettes, world_looks;
    if (!kv::load_music_styles(data + "/art/music_styles.tsv", error) ||
        !first_cells(data + "/art/backdrop_palettes.tsv",
                     {"motif", "sky_top", "sky_bottom", "land", "accent", "painter"}, 1, palettes,
                     error) ||
        !first_cells(data + "/art/world_looks.tsv",
                     {"name", "rooms", "ground", "surface", "plank", "ground_colour",
                      "surface_colour", "plank_colour", "accent"},
                     0, world_looks, error)) {
        std::cerr << error;
        return 1;
    }

    ok = write_if_changed(out / "sprites.h", header("sprites.tsv", "sprites", "kv", sprites));
    ok = write_if_changed(out / "sounds.h", header("sounds.tsv", "sounds", "kv", sounds)) && ok;
    ok = write_if_changed(out / "rooms.h", header("rooms.tsv", "rooms", "kv::rooms", rooms)) && ok;
    ok = write_if_changed(out / "kinds.h",
                          header("objects.tsv", "object kinds", "kv::kinds", kinds)) &&
         ok;
    ok =
        write_if_changed(
            out / "lists.h",
            "// The game's sprites, sounds and rooms by number and name, and its worlds' palettes, "
            "music styles and world looks by\n// name, as the tables give them, for the game's "
            "start to "
            "find a table that lacks one (a damaged install).\n// Made by the build from the "
            "tables "
            "(tools/gen_ids.cpp): edit the tables, not this file.\n#pragma once\n\n#include "
            "\"engine/readers/table_file.h\"\n\nnamespace kv::ids {\n\n" +
                list("sprites (data/sprites.tsv)", "kSprites", sprites) + "\n" +
                list("sounds (data/sounds.tsv)", "kSounds", sounds) + "\n" +
                list("rooms (data/rooms.tsv)", "kRooms", rooms) + "\n" +
                list("worlds' palettes (data/art/backdrop_palettes.tsv)", "kPalettes", palettes) +
                "\n" +
                list("music styles (data/art/music_styles.tsv)", "kMusicStyles",
                     kv::tune_style_names()) +
                "\n" + list("world looks (data/art/world_looks.tsv)", "kWorldLooks", world_looks) +
                "\n} // namespace kv::ids\n") &&
        ok;
    ok = write_if_changed(out / "achievements.h", header("game/achievements.tsv", "achievements",
                                                         "kv::achis", achievements)) &&
         ok;
    std::string digest_text;
    ok = digests(data, digest_text) && write_if_changed(out / "digests.h", digest_text) && ok;
    return ok ? 0 : 1;
}
