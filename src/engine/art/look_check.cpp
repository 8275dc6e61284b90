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

// The sprites no_looks.tsv lists, by number and by kind, and the frames it lists of sprites.
struct Unlooked {
    std::vector<int> line_of; // by sprite number: the line listing it, 0 where none does
    std::set<std::string> kinds;
    FrameMarks frames;
};

// Reads "first-last" or a single number into `first` and `last`, each at least 0 and below
// `limit`.
bool parse_span(const std::string& s, int limit, int& first, int& last) {
    const size_t dash = s.find('-');
    return parse_table_int(s.substr(0, dash), first) &&
           parse_table_int(dash == std::string::npos ? s : s.substr(dash + 1), last) &&
           first >= 0 && last >= first && last < limit;
}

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
            if (!out.kinds.insert(s.substr(5)).second)
                add_table_error(faults, path, r.line, "lists " + s + " again");
            continue;
        }
        // Sprites, and after a colon the frames of theirs that need no look.
        const size_t colon = s.find(':');
        int first = -1, last = -1, sub_first = -1, sub_last = -1;
        if (!parse_span(s.substr(0, colon), kSpriteNumberLimit, first, last) ||
            (colon != std::string::npos &&
             !parse_span(s.substr(colon + 1), kSpriteFrameLimit, sub_first, sub_last))) {
            add_table_error(faults, path, r.line,
                            "expected a sprite number or a range first-last, each with its "
                            "frames after a colon or not, or kind:KIND");
            continue;
        }
        for (int n = first; n <= last; ++n) {
            if (!sprite_find(n))
                add_table_error(faults, path, r.line,
                                "lists sprite " + std::to_string(n) + ", which the game has not");
            if (colon == std::string::npos && out.line_of[static_cast<size_t>(n)])
                add_table_error(faults, path, r.line,
                                "lists sprite " + std::to_string(n) + ", which line " +
                                    std::to_string(out.line_of[static_cast<size_t>(n)]) +
                                    " lists already");
            else if (colon == std::string::npos)
                out.line_of[static_cast<size_t>(n)] = r.line;
            else
                out.frames.mark(n, sub_first, sub_last);
        }
    }
    return out;
}

} // namespace

std::string sprite_look_faults(const std::string& art_dir, std::span<const CodeName> sprites,
                               const FrameMarks& drawn_parts) {
    std::string faults;
    const std::string no_looks = art_dir + "/no_looks.tsv";
    const Unlooked unlooked = read_no_looks(no_looks, faults);
    FrameMarks parts, scenes, words;
    mark_part_look_frames(parts);
    mark_scene_frames(scenes);
    mark_sprite_words_frames(words);
    std::vector<std::string> lacking, lacking_parts, lacking_frames;
    for (const CodeName& sprite : sprites) {
        const int n = sprite.number;
        const SpriteInfo* s = n >= 0 && n < kSpriteNumberLimit ? sprite_find(n) : nullptr;
        if (!s) continue;
        const size_t i = static_cast<size_t>(n);
        const std::string named = std::to_string(n) + " " + s->name;
        const SpriteLook* family = sprite_look(n);
        const bool framed = parts.any(n) || scenes.any(n) || words.any(n);
        if (unlooked.line_of[i] && (family || framed))
            add_table_error(faults, no_looks, unlooked.line_of[i],
                            "lists sprite " + named + ", which has a look");
        // A terrain sheet is made by its world look, which is its look.
        const ArtKind art = sprite_art_kind(n);
        if (art == ArtKind::Terrain || art == ArtKind::Caps) continue;
        if (unlooked.line_of[i] || unlooked.kinds.count(s->kind)) continue;
        if (s->is_part_sheet()) {
            // A part sheet's frames are the parts of a figure: a family look alone paints none,
            // and each part drawn has a look of its own.
            if (!parts.any(n) && !scenes.any(n)) {
                lacking_parts.push_back(named);
                continue;
            }
            // Of a sheet the figures draw, the parts their animations draw; of one the game's
            // code draws from, every part.
            const bool figure = drawn_parts.any(n);
            for (int f = 0; f < s->frames; ++f)
                if ((!figure || drawn_parts.has(n, f)) && !parts.has(n, f) && !scenes.has(n, f) &&
                    !unlooked.frames.has(n, f))
                    lacking_parts.push_back(named + " frame " + std::to_string(f));
        } else if (!family && !framed) {
            lacking.push_back(named);
        } else if (!family) {
            // Without a family look to fall back on, each frame is painted by a row of its own.
            for (int f = 0; f < s->frames; ++f)
                if (!parts.has(n, f) && !scenes.has(n, f) && !words.has(n, f) &&
                    !unlooked.frames.has(n, f))
                    lacking_frames.push_back(named + " frame " + std::to_string(f));
        }
    }
    faults += lacks_fault(art_dir + "/scene_looks.tsv",
                          "the rows of scenes the game paints (a scene's painter with no frame to "
                          "paint)",
                          scenes_unplaced());
    faults += lacks_fault(art_dir + "/part_looks.tsv",
                          "the parts of part sheets (a row of part_looks.tsv or scene_looks.tsv, "
                          "or a reason in no_looks.tsv)",
                          lacking_parts);
    faults += lacks_fault(art_dir,
                          "the looks of sprites (a row of sprite_looks.tsv, part_looks.tsv, "
                          "sprite_words.tsv or scene_looks.tsv, or a reason in no_looks.tsv)",
                          lacking);
    faults += lacks_fault(art_dir,
                          "the looks of frames of sprites that have no family look (a row of "
                          "part_looks.tsv, sprite_words.tsv or scene_looks.tsv)",
                          lacking_frames);
    return faults;
}

} // namespace kv
