// contact_sheets: draws the looks of the sprites for reviewing them at a glance.
//
// - One picture per sprite family of data/art/sprite_looks.tsv (enemy.png, hazard.png, ...):
//   every sprite of the family side by side in its first frame (a device also in its last, open
//   or on), a part sheet of a cut-out figure (data/art/figures.tsv) as the figure in its first
//   pose; the sprites that only pace a figure's animation are left out, since the game never
//   draws them.
// - actor.png: the cut-out figures of no enemy or boss: the hero in every skin, the story's
//   actors, the figures of things.
// - boss_FIGURE.png, one per boss: its figure in every animation of its first sheet, side by
//   side (a boss drawn as plain sprites: every sprite of its name, first and middle frames).
// Each is named under it with the game's small font: the sprite's name and the kinds that show
// it by default, or the animation's.
//
//   contact_sheets [--data DIR] OUT_FOLDER
//   contact_sheets [--data DIR] --parts OUT_FOLDER
//   contact_sheets [--data DIR] --frames SHEET OUT_FOLDER
//   contact_sheets [--data DIR] --export OUT_FOLDER
//
// --parts draws instead one picture per figure sheet (parts_SHEET.png): the figure large in its
// first pose, every part outlined and numbered with its subimage, and beside it the sheet's
// subimages one by one, each numbered, so that each subimage can be given its role.
//
// --frames SHEET draws instead frames_SHEET_1.png, _2 ...: every frame of every animation of the
// figure whose part sheet is SHEET (a sprite name), one animation to a row, at play size, to look
// at a figure in each of its poses.
//
// --export writes every sprite's current pictures as the strip the game reads in place of its
// look (NAME.png: its frames side by side at its size, sprite_strips.h), for an artist to paint
// over and drop into data/art/sprites/.
//
// Exits with 0 when every sheet is written, 1 when one cannot be, 2 on a bad argument or when the
// game's data cannot be read.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "animation/anim_data.h"
#include "animation/figure_sheets.h"
#include "animation/pose_parts.h"
#include "engine/art/family_art.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/font.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"
#include "engine/runner/object_table.h"
#include "engine/runner/world.h"
#include "game/game_init.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"

namespace {

using namespace kv;

constexpr int kSheetWidth = 1280, kGap = 10, kLabelLine = 11, kSmallFontSprite = spr_font_small;
constexpr int kBackdrop = 0x7A6A5A; // a mid blue-grey (BGR), light enough for dark outlines
constexpr int kHeroSheet = spr_player_skin0; // the hero's first skin, for the rider's parts

// A box in picture pixels relative to an anchor.
struct Extent {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return left > right; }
    void add(int l, int t, int r, int b) {
        left = std::min(left, l), top = std::min(top, t), right = std::max(right, r),
        bottom = std::max(bottom, b);
    }
};

// One picture of a cell: drawn with its anchor at (x, y) and scale, covering `extent` about it.
struct Picture {
    Extent extent;
    std::function<void(float x, float y, float scale)> draw;
};

struct Cell {
    std::vector<Picture> pictures;
    int scale = 1;
    std::vector<std::string> lines;
    int x = 0, y = 0, w = 0, h = 0;
};

Picture sprite_picture(int spr, int sub) {
    const SpriteInfo* info = sprite_find(spr);
    Picture p;
    p.extent.add(-info->xorig, -info->yorig, info->width - info->xorig, info->height - info->yorig);
    p.draw = [spr, sub](float x, float y, float scale) {
        draw_sprite_ext(spr, sub, x, y, scale, scale, 0, 0xFFFFFF, 1);
    };
    return p;
}

int part_sheet(const AnimPart& part, int sheet) {
    return part.sheet == AnimSheet::hero ? kHeroSheet : sheet;
}

// The first frame of the animation that has parts (0 when none has).
long long first_pose(const Animation& a) {
    for (long long f = 0; f < static_cast<long long>(std::max<size_t>(1, a.present.size())); ++f)
        if (!a.frame_parts(f).empty()) return f;
    return 0;
}

Extent part_extent(const AnimPart& part, int sheet) {
    Extent e;
    const SpriteInfo* info = sprite_find(part_sheet(part, sheet));
    if (!info) return e;
    const int l = -info->xorig * part.kx, r = (info->width - info->xorig) * part.kx;
    const int t = -info->yorig * part.ky, b = (info->height - info->yorig) * part.ky;
    e.add(part.dx + std::min(l, r), part.dy + std::min(t, b), part.dx + std::max(l, r),
          part.dy + std::max(t, b));
    return e;
}

// The figure's parts of frame `f` of `a` drawn from `sheet`, each at its offset and mirrored as
// the frame says (the shield parts too), in its pose picture where it has one.
Picture pose_picture(const Animation& a, long long f, int sheet) {
    Picture p;
    for (const AnimPart& part : a.frame_parts(f)) {
        const Extent e = part_extent(part, sheet);
        if (!e.empty()) p.extent.add(e.left, e.top, e.right, e.bottom);
    }
    p.draw = [&a, f, sheet](float x, float y, float scale) {
        for (const AnimPart& part : a.frame_parts(f)) {
            const PartPicture pic = part_picture(a, f, part, part_sheet(part, sheet));
            draw_sprite_ext(pic.sheet, pic.sub, x + part.dx * scale, y + part.dy * scale,
                            part.kx * scale, part.ky * scale, 0, 0xFFFFFF, 1);
        }
    };
    return p;
}

// Lays the cells out left to right in rows and writes them as one picture; false when it cannot
// be written.
bool write_sheet(std::vector<Cell>& cells, const std::string& path) {
    for (Cell& c : cells) {
        c.w = 0;
        c.h = 0;
        for (const Picture& p : c.pictures) {
            c.w += (p.extent.right - p.extent.left) * c.scale + 4;
            c.h = std::max(c.h, (p.extent.bottom - p.extent.top) * c.scale);
        }
        for (const std::string& l : c.lines)
            c.w = std::max(c.w, static_cast<int>(string_width(l)));
        c.h += 4 + kLabelLine * static_cast<int>(c.lines.size());
    }
    int x = kGap, y = kGap, row_h = 0;
    for (Cell& c : cells) {
        if (x + c.w > kSheetWidth - kGap && x > kGap) {
            x = kGap;
            y += row_h + kGap;
            row_h = 0;
        }
        c.x = x;
        c.y = y;
        x += c.w + kGap;
        row_h = std::max(row_h, c.h);
    }
    const int height = y + row_h + kGap;
    camera_set_view_pos(view_camera0, 0, 0);
    camera_set_view_size(view_camera0, kSheetWidth, static_cast<float>(height));
    draw_frame_begin(0, 0, kSheetWidth, height);
    draw_set_colour(kBackdrop);
    draw_set_alpha(1);
    draw_rectangle(0, 0, kSheetWidth, static_cast<float>(height), false);
    for (const Cell& c : cells) {
        int px = c.x, pictures_h = 0;
        for (const Picture& p : c.pictures)
            pictures_h = std::max(pictures_h, (p.extent.bottom - p.extent.top) * c.scale);
        for (const Picture& p : c.pictures) {
            // Pictures stand on a common base line.
            const int base = c.y + pictures_h;
            p.draw(static_cast<float>(px - p.extent.left * c.scale),
                   static_cast<float>(base - p.extent.bottom * c.scale),
                   static_cast<float>(c.scale));
            px += (p.extent.right - p.extent.left) * c.scale + 4;
        }
        draw_set_colour(0xFFFFFF);
        for (size_t i = 0; i < c.lines.size(); ++i)
            draw_text(static_cast<float>(c.x),
                      static_cast<float>(c.y + pictures_h + 4 + static_cast<int>(i) * kLabelLine),
                      c.lines[i]);
    }
    draw_frame_end();
    if (draw_screenshot(path)) return true;
    std::fprintf(stderr, "contact_sheets: cannot write %s\n", path.c_str());
    return false;
}

int scale_for(const Extent& e) {
    return std::max(e.right - e.left, e.bottom - e.top) <= 40 ? 2 : 1;
}

// The parts of a figure numbered where they are worn, and its sheet's subimages one by one.
bool write_parts(const FigureSheet& fig, const AnimationTable& anims, const std::string& path) {
    const Animation* a = anims.find(fig.animations.front());
    const SpriteInfo* info = sprite_find(fig.sheet);
    if (!a || !info) return true;
    std::vector<Cell> cells;
    const std::span<const AnimPart> parts = a->frame_parts(first_pose(*a));
    Cell pose{{pose_picture(*a, first_pose(*a), fig.sheet)}, 1, {fig.figure + " in " + a->name}};
    const Extent e = pose.pictures[0].extent;
    pose.scale = std::clamp(400 / std::max(1, std::max(e.right - e.left, e.bottom - e.top)), 1, 6);
    auto draw_pose = pose.pictures[0].draw;
    pose.pictures[0].draw = [draw_pose, parts, sheet = fig.sheet](float x, float y, float scale) {
        draw_pose(x, y, scale);
        for (const AnimPart& part : parts) {
            const Extent pe = part_extent(part, sheet);
            draw_set_colour(0xFFFFFF);
            draw_set_alpha(0.5);
            draw_rectangle(x + pe.left * scale, y + pe.top * scale, x + pe.right * scale - 1,
                           y + pe.bottom * scale - 1, true);
            draw_set_alpha(1);
        }
        // The numbers last, so that no part hides one; each at its part's anchor.
        for (const AnimPart& part : parts) {
            const std::string n = std::to_string(part.subimage);
            draw_set_colour(0x000000);
            draw_text(x + part.dx * scale + 1, y + part.dy * scale + 1, n);
            draw_set_colour(0x40FFFF);
            draw_text(x + part.dx * scale, y + part.dy * scale, n);
        }
    };
    cells.push_back(pose);
    for (int sub = 0; sub < info->frames; ++sub) {
        Cell c{{sprite_picture(fig.sheet, sub)},
               info->width <= 40 && info->height <= 40 ? 2 : 1,
               {std::to_string(sub)}};
        cells.push_back(c);
    }
    return write_sheet(cells, path);
}

// Every frame of every animation of the figure, one cell per animation, its frames side by side,
// on as many pages (STEM_1.png, STEM_2.png, ...) as they take.
bool write_frames(const FigureSheet& fig, const AnimationTable& anims, const std::string& stem) {
    constexpr size_t kCellsPerPage = 48; // each a row at most: a page stays under the size limit
    std::vector<Cell> cells;
    int page = 0;
    bool written = true;
    auto flush = [&] {
        if (!cells.empty() && !write_sheet(cells, stem + "_" + std::to_string(++page) + ".png"))
            written = false;
        cells.clear();
    };
    for (const std::string& name : fig.animations) {
        const Animation* a = anims.find(name);
        if (!a) continue;
        // A long animation takes more than one cell, so that each fits across the sheet.
        constexpr int kFramesPerCell = 10;
        const long long frames = static_cast<long long>(std::max<size_t>(1, a->present.size()));
        for (long long from = 0; from < frames; from += kFramesPerCell) {
            const long long to = std::min(frames, from + kFramesPerCell) - 1;
            Cell c{{},
                   1,
                   {name + " " + std::to_string(from) + "-" + std::to_string(to) + " of " +
                    std::to_string(frames)}};
            for (long long f = from; f <= to; ++f)
                if (!a->frame_parts(f).empty())
                    c.pictures.push_back(pose_picture(*a, f, fig.sheet));
            if (!c.pictures.empty()) cells.push_back(c);
            if (cells.size() == kCellsPerPage) flush();
        }
    }
    flush();
    return written;
}

// The sprite's frames side by side, as the game reads a strip; false when it cannot be written.
bool export_strip(const SpriteInfo& info, const std::string& folder) {
    const int frames = std::max(1, info.frames), w = std::max(1, info.width),
              h = std::max(1, info.height);
    Image strip(w * frames, h);
    for (int k = 0; k < frames; ++k) {
        const Image* frame = sprite_frame_image(info.number, k);
        // A part frame is kept cut to its content: it is put where it stands in the frame.
        const bool cut = sprite_art_kind(info.number) == ArtKind::PartSheet;
        if (!frame ||
            (cut ? frame->left() + frame->width() > w || frame->top() + frame->height() > h
                 : frame->width() != w || frame->height() != h))
            continue; // pictures set from outside (a font's)
        for (int y = 0; y < frame->height(); ++y)
            std::copy(frame->row(y), frame->row(y) + frame->width(),
                      strip.row(frame->top() + y) + k * w + frame->left());
    }
    return write_png(strip, folder + "/" + info.name + ".png");
}

// The sheets of every figure: its parts numbered, and its sheet's subimages (--parts).
int write_every_parts(const std::vector<FigureSheet>& figures, const AnimationTable& anims,
                      const std::string& folder) {
    int failed = 0;
    for (const FigureSheet& f : figures)
        if (!f.animations.empty() &&
            !write_parts(f, anims, folder + "/parts_" + std::to_string(f.sheet) + ".png"))
            ++failed;
    return failed ? 1 : 0;
}

// The frames of the figure whose part sheet is the sprite named `sheet` (--frames).
int write_frames_of(const std::vector<FigureSheet>& figures, const AnimationTable& anims,
                    const std::string& sheet, const std::string& folder) {
    for (const FigureSheet& f : figures)
        if (const SpriteInfo* info = sprite_find(f.sheet); info && info->name == sheet)
            return write_frames(f, anims, folder + "/frames_" + sheet) ? 0 : 1;
    std::fprintf(stderr, "contact_sheets: no figure has the part sheet %s\n", sheet.c_str());
    return 2;
}

// Every sprite's strip (--export).
int export_strips(const std::string& folder) {
    int failed = 0;
    detail::g_sprites.for_each([&](const SpriteInfo& info) {
        if (!export_strip(info, folder)) ++failed;
    });
    return failed ? 1 : 0;
}

// What the family, actor and boss sheets are made of: the sprites, each named with the kinds
// that show it by default, and the figures, each found by its part sheet.
class LookSheets {
  public:
    LookSheets(const std::vector<ObjectRow>& objects, const std::vector<FigureSheet>& figures,
               const AnimationTable& anims)
        : anims_(anims) {
        for (const ObjectRow& o : objects)
            if (o.sprite >= 0) kinds_of_[o.sprite].push_back(o.name);
        for (const FigureSheet& f : figures)
            if (!f.animations.empty() && anims.find(f.animations.front())) figure_of_[f.sheet] = &f;
    }

    // Every sprite of the family in its first frame (a device also in its last), a figure's
    // part sheet as the figure in its first pose; the sprites that only pace a figure's
    // animation are left out.
    std::vector<Cell> family_cells(Family family) const {
        std::vector<Cell> cells;
        for (const SpriteLook& look : sprite_looks()) {
            if (look.family != family) continue;
            for (int spr = look.first; spr <= look.last; ++spr) {
                const SpriteInfo* info = sprite_find(spr);
                if (!info || sprite_look(spr) != &look || info->is_animation_state()) continue;
                if (auto f = figure_of_.find(spr); f != figure_of_.end()) {
                    cells.push_back(figure_cell(*f->second));
                    continue;
                }
                Cell c{{sprite_picture(spr, 0)},
                       std::max(info->width, info->height) <= 40 ? 2 : 1,
                       labels(spr)};
                if (family == Family::Device && info->frames > 1)
                    c.pictures.push_back(sprite_picture(spr, info->frames - 1));
                cells.push_back(c);
            }
        }
        return cells;
    }

    // The figures of no enemy or boss.
    std::vector<Cell> actor_cells() const {
        std::vector<Cell> actors;
        for (const auto& [sheet, f] : figure_of_) {
            const SpriteLook* look = sprite_look(sheet);
            if (!look || (look->family != Family::Enemy && look->family != Family::Boss))
                actors.push_back(figure_cell(*f));
        }
        return actors;
    }

    // One sheet per boss, by its name: a figure's poses, or a boss of plain sprites' every
    // sprite.
    std::map<std::string, std::vector<Cell>> boss_cells() const {
        std::map<std::string, std::vector<Cell>> bosses;
        add_boss_poses(bosses);
        add_boss_sprites(bosses);
        return bosses;
    }

  private:
    // The sprite's name and the kinds that show it by default.
    std::vector<std::string> labels(int spr) const {
        std::vector<std::string> lines{sprite_find(spr)->name};
        std::string kinds;
        if (auto it = kinds_of_.find(spr); it != kinds_of_.end())
            for (const std::string& k : it->second)
                kinds += (kinds.empty() ? "" : " ") + k;
        if (!kinds.empty()) lines.push_back(kinds);
        return lines;
    }

    // The figure in its first pose.
    Cell figure_cell(const FigureSheet& f) const {
        const Animation& a = *anims_.find(f.animations.front());
        Cell c{{pose_picture(a, first_pose(a), f.sheet)}, 1, labels(f.sheet)};
        c.scale = scale_for(c.pictures[0].extent);
        return c;
    }

    // Each boss figure (once, by its first sheet) in every animation, in its first pose.
    void add_boss_poses(std::map<std::string, std::vector<Cell>>& bosses) const {
        std::set<std::string> drawn;
        for (const auto& [sheet, f] : figure_of_) {
            const SpriteLook* look = sprite_look(sheet);
            if (!look || look->family != Family::Boss || !drawn.insert(f->figure).second) continue;
            for (const std::string& name : f->animations)
                if (const Animation* a = anims_.find(name)) {
                    Cell c{{pose_picture(*a, first_pose(*a), sheet)},
                           1,
                           {name.substr(name.rfind("anim_", 0) == 0 ? 5 : 0)}};
                    bosses[f->figure].push_back(c);
                }
        }
    }

    // Each plain sprite of a boss, in its first and middle frames, under the boss its name
    // begins with. A sprite named by its number only (spr_1234) is taken for one of the boss
    // named before it.
    void add_boss_sprites(std::map<std::string, std::vector<Cell>>& bosses) const {
        std::string stem;
        for (const SpriteLook& look : sprite_looks()) {
            if (look.family != Family::Boss) continue;
            for (int spr = look.first; spr <= look.last; ++spr) {
                const SpriteInfo* info = sprite_find(spr);
                if (!info || sprite_look(spr) != &look) continue;
                std::string own = info->name.substr(info->name.rfind("spr_", 0) == 0 ? 4 : 0);
                own = own.substr(0, own.find('_'));
                if (stem.empty() || own.find_first_not_of("0123456789") != std::string::npos)
                    stem = own;
                if (info->kind != "sprite") continue;
                Cell c{{sprite_picture(spr, 0)}, 1, labels(spr)};
                if (info->frames > 2) c.pictures.push_back(sprite_picture(spr, info->frames / 2));
                bosses[stem].push_back(c);
            }
        }
    }

    const AnimationTable& anims_;
    std::map<int, std::vector<std::string>> kinds_of_; // sprite -> the kinds showing it by default
    std::map<int, const FigureSheet*> figure_of_;      // part sheet -> its figure
};

// The sheet of each sprite family, the actors' and each boss's.
int write_look_sheets(const LookSheets& looks, const std::string& folder) {
    static const Family kFamilies[] = {Family::Enemy,  Family::Boss,    Family::Hazard,
                                       Family::Pickup, Family::Sparkle, Family::Platform,
                                       Family::Device, Family::Scenery};
    int failed = 0;
    for (Family family : kFamilies) {
        std::vector<Cell> cells = looks.family_cells(family);
        if (!write_sheet(cells, folder + "/" + family_name(family) + ".png")) ++failed;
    }
    std::vector<Cell> actors = looks.actor_cells();
    if (!write_sheet(actors, folder + "/actor.png")) ++failed;
    for (auto& [name, cells] : looks.boss_cells())
        if (!write_sheet(cells, folder + "/boss_" + name + ".png")) ++failed;
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string data = KAVLIN_DATA_DIR;
    std::vector<std::string> args;
    std::string frames_of; // the sheet whose figure's every frame is drawn
    bool bad = false, parts = false, exporting = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--parts")
            parts = true;
        else if (a == "--frames" && i + 1 < argc)
            frames_of = argv[++i];
        else if (a == "--export")
            exporting = true;
        else if (!a.empty() && a[0] == '-')
            bad = true;
        else
            args.push_back(a);
    }
    if (bad || args.size() != 1 || parts + exporting + !frames_of.empty() > 1) {
        std::fprintf(stderr, "usage: contact_sheets [--data DIR] [--parts | --frames SHEET | "
                             "--export] OUT_FOLDER\n");
        return 2;
    }
    std::vector<ObjectRow> objects;
    std::string error;
    if (!game_init(data, error) || !load_object_table(data + "/objects.tsv", objects, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    std::vector<FigureSheet> figures;
    load_figure_sheets(data + "/art/figures.tsv", figures, error);
    const AnimationTable anims = load_animation_folder(data + "/animations");
    if (!error.empty()) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    const std::string& folder = args[0];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (exporting) return export_strips(folder);
    World w;
    draw_set_font(font_add_sprite(kSmallFontSprite, 33, true, -4));
    if (parts) return write_every_parts(figures, anims, folder);
    if (!frames_of.empty()) return write_frames_of(figures, anims, frames_of, folder);
    return write_look_sheets(LookSheets(objects, figures, anims), folder);
}
