/*
 * Reads the table that ties part sheets to figures and their animations, checking its rows against
 * the sprite table and the animation data. Both must be loaded first, or the rows are refused for
 * unknown names. The other two functions work from the accepted rows: one pairs pose sprites with
 * their part sheet, the other marks the subimages drawn.
 */
#include "animation/figure_sheets.h"

#include <algorithm>
#include <map>
#include <set>

#include "animation/animation.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_table.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"

namespace kv {

bool load_figure_sheets(const std::string& path, std::vector<FigureSheet>& out,
                        std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(
        path, {whole_column("sheet", 0, kSpriteNumberLimit - 1), "figure", "animations"}, rows,
        error);
    out.clear();
    for (const TableRow& r : rows) {
        FigureSheet f;
        f.sheet = r.whole(0);
        f.figure = r.cells[1];
        // Empty pieces are skipped, so "a,,b" gives a and b. After the last piece `at` is one past
        // the size, which ends the loop.
        for (size_t at = 0; at <= r.cells[2].size();) {
            const size_t comma = std::min(r.cells[2].find(',', at), r.cells[2].size());
            if (comma > at) f.animations.push_back(r.cells[2].substr(at, comma - at));
            at = comma + 1;
        }
        std::string fault;
        const SpriteInfo* sheet = sprite_find(f.sheet);
        if (!sheet || !sheet->is_part_sheet())
            fault = "sprite " + r.cells[0] + " is not a part sheet of the sprite table";
        // The animation that draws the sheet's highest subimage, and one past that subimage.
        std::string highest;
        int need = 0;
        for (size_t i = 0; fault.empty() && i < f.animations.size(); ++i) {
            const int subimages = anim_figure_subimages(f.animations[i]);
            if (subimages < 0) fault = "there is no animation " + f.animations[i];
            if (subimages > need) {
                need = subimages;
                highest = f.animations[i];
            }
        }
        const auto twice = std::find_if(out.begin(), out.end(),
                                        [&f](const FigureSheet& e) { return e.sheet == f.sheet; });
        if (fault.empty() && twice != out.end())
            fault = "sprite " + r.cells[0] + " is the sheet of " + twice->figure + " already";
        // A missing sprite has already set `fault`, so `sheet` is not null here. With a highest
        // subimage of 17, `need` is 18 and a sheet of 17 frames is refused.
        if (fault.empty() && sheet->frames < need)
            fault = "sprite " + r.cells[0] + " has " + std::to_string(sheet->frames) +
                    " frames in the sprite table (" + sprite_table_row(f.sheet) + "), but " +
                    highest + " draws its subimages up to " + std::to_string(need - 1);
        if (!fault.empty()) {
            // Only this row is dropped: later rows still load, so `out` can hold figures when the
            // result is false.
            add_table_error(error, path, r.line, fault);
            ok = false;
            continue;
        }
        out.push_back(std::move(f));
    }
    return ok;
}

// The animation "anim_x" belongs to the pose sprite "spr_x". The set counts a sheet listed twice
// once; a pose claimed by two different sheets is passed -1 instead of either.
void make_figures_with_their_poses(const std::vector<FigureSheet>& figures) {
    std::map<std::string, std::set<int>> sheets; // by pose name
    for (const FigureSheet& f : figures)
        for (const std::string& anim : f.animations)
            if (anim.starts_with("anim_"))
                sheets[std::string("spr_").append(anim, 5)].insert(f.sheet);
    for (int spr = 0; spr < kSpriteNumberLimit; ++spr)
        if (const SpriteInfo* info = sprite_find(spr); info && info->is_animation_state())
            if (const auto at = sheets.find(info->name); at != sheets.end())
                sprite_art_make_with(spr, at->second.size() == 1 ? *at->second.begin() : -1);
}

FrameMarks figure_drawn_parts(const std::vector<FigureSheet>& figures) {
    FrameMarks marks;
    for (const FigureSheet& f : figures) {
        // Shared by the figure's animations, so it gathers the union of their subimages.
        std::vector<bool> drawn;
        for (const std::string& anim : f.animations)
            anim_figure_drawn(anim, drawn);
        for (size_t sub = 0; sub < drawn.size(); ++sub)
            if (drawn[sub]) marks.mark(f.sheet, static_cast<int>(sub), static_cast<int>(sub));
    }
    return marks;
}

} // namespace kv
