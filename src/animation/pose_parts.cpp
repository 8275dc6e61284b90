#include "animation/pose_parts.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "animation/anim_data.h"
#include "engine/art/frame_marks.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

// Far beyond the last frame of every animation.
constexpr int kFrameLimit = 1000000;

struct PoseRow {
    int sheet, frame_first, frame_last, part;
    PartPicture picture;
};

// The rows by animation name.
std::unordered_map<std::string, std::vector<PoseRow>, NameHash, std::equal_to<>>& pose_rows() {
    static std::unordered_map<std::string, std::vector<PoseRow>, NameHash, std::equal_to<>> rows;
    return rows;
}

// The pose sheet of a part sheet's name: "_poses" in place of its last "_parts". A sheet whose
// name has no "_parts" (the hero's, one for each skin, each in its skin's colours) is its own pose
// sheet: its part is drawn in those frames as another of its own pictures.
std::string pose_sheet_name(const std::string& sheet) {
    const size_t at = sheet.rfind("_parts");
    if (at == std::string::npos) return sheet;
    return std::string(sheet).replace(at, 6, "_poses");
}

// Whether `s` is a pose sheet: a part sheet that is the pose sheet of another part sheet, by
// the name pose_sheet_name gives it (`numbers`: every sprite's number by its name).
bool is_pose_sheet(const SpriteInfo& s, const std::unordered_map<std::string, int>& numbers) {
    if (!s.is_part_sheet()) return false;
    for (size_t at = s.name.find("_poses"); at != std::string::npos;
         at = s.name.find("_poses", at + 1)) {
        const auto of = numbers.find(std::string(s.name).replace(at, 6, "_parts"));
        const SpriteInfo* sheet = of == numbers.end() ? nullptr : sprite_find(of->second);
        if (sheet && sheet->is_part_sheet() && pose_sheet_name(sheet->name) == s.name) return true;
    }
    return false;
}

// Whether the figure drawn from part sheet `sheet` plays the animation.
bool figure_plays(const std::vector<FigureSheet>& figures, int sheet, const std::string& anim) {
    return std::any_of(figures.begin(), figures.end(), [&](const FigureSheet& f) {
        return f.sheet == sheet &&
               std::find(f.animations.begin(), f.animations.end(), anim) != f.animations.end();
    });
}

} // namespace

bool load_pose_parts(const std::string& path, AnimationParts drawn_by, AnimationFrames frames_of,
                     const std::vector<FigureSheet>& figures, std::string& error) {
    std::vector<TableRow> rows;
    const int last_frame = kSpriteFrameLimit - 1;
    bool ok =
        read_table_file(path,
                        {"first", "last", "animation", whole_column("frame_first", 0, kFrameLimit),
                         whole_column("frame_last", 0, kFrameLimit),
                         whole_column("part", 0, last_frame), whole_column("pose", 0, last_frame)},
                        rows, error);
    const std::unordered_map<std::string, int> numbers = sprite_numbers();
    // The sheets of the rows read before no longer make pose pictures with theirs.
    for (const auto& [animation, of] : pose_rows())
        for (const PoseRow& row : of)
            sprite_art_make_with(row.sheet, -1);
    pose_rows().clear();
    FrameMarks given;
    // The rows already read by animation, sheet and part: their frames and lines.
    std::map<std::tuple<std::string, int, int>, std::vector<std::pair<PoseRow, int>>> claimed;
    for (const TableRow& r : rows) {
        std::string fault;
        const auto first = numbers.find(r.cells[0]), last = numbers.find(r.cells[1]);
        std::vector<bool> drawn;
        if (first == numbers.end() || last == numbers.end())
            fault = "no sprite is named " + (first == numbers.end() ? r.cells[0] : r.cells[1]);
        else if (first->second > last->second)
            fault = r.cells[0] + " comes after " + r.cells[1];
        else if (!drawn_by(r.cells[2], drawn))
            fault = "there is no animation " + r.cells[2];
        else if (r.whole(3) > r.whole(4))
            fault = "its frames run from " + r.cells[3] + " back to " + r.cells[4];
        else if (static_cast<size_t>(r.whole(5)) >= drawn.size() ||
                 !drawn[static_cast<size_t>(r.whole(5))])
            fault = r.cells[2] + " draws no part " + r.cells[5];
        else if (const int frames = frames_of(r.cells[2]); frames > 0 && r.whole(4) >= frames)
            fault = r.cells[2] + " has " + std::to_string(frames) +
                    " frames, but the row runs to frame " + r.cells[4];
        // Each sheet of the range, while none is at fault.
        const int from = fault.empty() ? first->second : 0, to = fault.empty() ? last->second : -1;
        std::vector<PoseRow> made;
        for (int sheet = from; fault.empty() && sheet <= to; ++sheet) {
            const SpriteInfo* s = sprite_find(sheet);
            if (!s) continue;
            const auto pose = numbers.find(pose_sheet_name(s->name));
            const SpriteInfo* p = pose == numbers.end() ? nullptr : sprite_find(pose->second);
            if (!s->is_part_sheet())
                fault = s->name + " is not a part sheet";
            else if (is_pose_sheet(*s, numbers))
                fault = s->name + " is a pose sheet, which no figure draws from itself";
            else if (!p || (p->number != s->number && !is_pose_sheet(*p, numbers)))
                fault = "there is no pose sheet " + pose_sheet_name(s->name) + " of " + s->name;
            else if (!figure_plays(figures, sheet, r.cells[2]))
                fault = "the figure drawn from " + s->name + " never plays " + r.cells[2] +
                        " (figures.tsv)";
            else if (p->width != s->width || p->height != s->height || p->xorig != s->xorig ||
                     p->yorig != s->yorig)
                fault = p->name + " is not the size of " + s->name + " or has another origin";
            else if (r.whole(5) >= s->frames)
                fault = s->name + " has no subimage " + r.cells[5];
            else if (r.whole(6) >= p->frames)
                fault = p->name + " has no subimage " + r.cells[6];
            else
                made.push_back(
                    {sheet, r.whole(3), r.whole(4), r.whole(5), {p->number, r.whole(6)}});
            // One pose a frame's part: of two rows, the first would win unseen.
            for (const auto& [earlier, line] : claimed[{r.cells[2], sheet, r.whole(5)}])
                if (fault.empty() && earlier.frame_first <= r.whole(4) &&
                    r.whole(3) <= earlier.frame_last)
                    fault = "frame " + std::to_string(std::max(earlier.frame_first, r.whole(3))) +
                            " of " + r.cells[2] + " draws part " + r.cells[5] + " of " + s->name +
                            " from a pose line " + std::to_string(line) + " gives already";
        }
        if (!fault.empty()) {
            add_table_error(error, path, r.line, fault);
            ok = false;
            continue;
        }
        std::vector<PoseRow>& of = pose_rows()[r.cells[2]];
        for (const PoseRow& row : made) {
            of.push_back(row);
            claimed[{r.cells[2], row.sheet, row.part}].push_back({row, r.line});
            given.mark(row.picture.sheet, row.picture.sub, row.picture.sub);
            // A sheet asked for ahead has its pose pictures made with it: a fight's frames that
            // draw from them are played long after its room was entered.
            if (row.picture.sheet != row.sheet) sprite_art_make_with(row.sheet, row.picture.sheet);
        }
    }
    // A pose sheet's picture that no row gives to a frame is one whose row the table lost.
    for (int n = 0; n < kSpriteNumberLimit; ++n)
        if (const SpriteInfo* s = sprite_find(n); s && is_pose_sheet(*s, numbers))
            for (int sub = 0; sub < s->frames; ++sub)
                if (!given.has(n, sub)) {
                    add_file_error(error, path,
                                   "no row gives subimage " + std::to_string(sub) + " of " +
                                       s->name + " to a frame");
                    ok = false;
                }
    return ok;
}

std::optional<PartPicture> pose_part(std::string_view animation, int sheet, long long frame,
                                     int part) {
    const auto& all = pose_rows();
    if (all.empty()) return std::nullopt;
    const auto at = all.find(animation);
    if (at == all.end()) return std::nullopt;
    for (const PoseRow& r : at->second)
        if (r.sheet == sheet && r.part == part && frame >= r.frame_first && frame <= r.frame_last)
            return r.picture;
    return std::nullopt;
}

PartPicture part_picture(const Animation& a, long long frame, const AnimPart& p, int sheet) {
    if (!(p.flags & anim_part_subimage_arg))
        if (const auto pose = pose_part(a.name, sheet, frame, p.subimage)) return *pose;
    return {sheet, p.subimage};
}

} // namespace kv
