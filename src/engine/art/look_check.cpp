#include "engine/art/look_check.h"

#include <set>
#include <vector>

#include "engine/art/family_art.h"
#include "engine/art/part_art.h"
#include "engine/art/scene_art.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_words.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

// The sprites no_looks.tsv lists, by number and by kind.
struct Unlooked {
    std::vector<int> line_of; // by sprite number: the line listing it, 0 where none does
    std::set<std::string> kinds;
};

Unlooked read_no_looks(const std::string& path, std::string& faults) {
    Unlooked out;
    out.line_of.assign(kSpriteNumberLimit, 0);
    std::vector<TableRow> rows;
    read_table_file(path, {"sprites", "reason"}, rows, faults);
    for (const TableRow& r : rows) {
        const std::string& s = r.cells[0];
        if (r.cells[1].empty()) {
            add_table_error(faults, path, r.line, "gives no reason");
            continue;
        }
        if (s.rfind("kind:", 0) == 0) {
            out.kinds.insert(s.substr(5));
            continue;
        }
        const size_t dash = s.find('-');
        int first = -1, last = -1;
        if (!parse_table_int(s.substr(0, dash), first) ||
            !parse_table_int(dash == std::string::npos ? s : s.substr(dash + 1), last) ||
            first < 0 || last < first || last >= kSpriteNumberLimit) {
            add_table_error(faults, path, r.line,
                            "expected a sprite number, a range first-last or kind:KIND");
            continue;
        }
        for (int n = first; n <= last; ++n) {
            if (!sprite_find(n))
                add_table_error(faults, path, r.line,
                                "lists sprite " + std::to_string(n) + ", which the game has not");
            out.line_of[static_cast<size_t>(n)] = r.line;
        }
    }
    return out;
}

} // namespace

std::string sprite_look_faults(const std::string& art_dir, std::span<const CodeName> sprites) {
    std::string faults;
    const std::string no_looks = art_dir + "/no_looks.tsv";
    const Unlooked unlooked = read_no_looks(no_looks, faults);
    std::vector<bool> parts(kSpriteNumberLimit), scenes(kSpriteNumberLimit), looked;
    mark_part_look_sprites(parts);
    mark_scene_sprites(scenes);
    looked = parts;
    for (int n = 0; n < kSpriteNumberLimit; ++n)
        if (scenes[static_cast<size_t>(n)]) looked[static_cast<size_t>(n)] = true;
    mark_sprite_words_sprites(looked);
    for (const SpriteLook& l : sprite_looks())
        for (int n = std::max(l.first, 0); n <= l.last && n < kSpriteNumberLimit; ++n)
            looked[static_cast<size_t>(n)] = true;

    std::vector<std::string> lacking, lacking_parts;
    for (const CodeName& sprite : sprites) {
        const int n = sprite.number;
        const SpriteInfo* s = n >= 0 && n < kSpriteNumberLimit ? sprite_find(n) : nullptr;
        if (!s) continue;
        const size_t i = static_cast<size_t>(n);
        const std::string named = std::to_string(n) + " " + s->name;
        if (unlooked.line_of[i] && looked[i])
            add_table_error(faults, no_looks, unlooked.line_of[i],
                            "lists sprite " + named + ", which has a look");
        // A terrain sheet is made by its world look, which is its look.
        const ArtKind art = sprite_art_kind(n);
        if (art == ArtKind::Terrain || art == ArtKind::Caps) continue;
        if (unlooked.line_of[i] || unlooked.kinds.count(s->kind)) continue;
        // A part sheet's frames are the parts of a figure: a family look alone paints none.
        if (s->kind == "part sheet" && !parts[i] && !scenes[i])
            lacking_parts.push_back(named);
        else if (!looked[i])
            lacking.push_back(named);
    }
    faults += lacks_fault(art_dir + "/part_looks.tsv", "the parts of part sheets", lacking_parts);
    faults += lacks_fault(art_dir,
                          "the looks of sprites (a row of sprite_looks.tsv, part_looks.tsv, "
                          "sprite_words.tsv or scene_looks.tsv, or a reason in no_looks.tsv)",
                          lacking);
    return faults;
}

} // namespace kv
