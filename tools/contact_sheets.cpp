// contact_sheets: draws one picture per sprite family of data/art/sprite_looks.tsv (enemy.png,
// hazard.png, pickup.png, ...), every sprite of the family side by side in its first frame (a
// device also in its last, open or on), named under it with the game's small font: the sprite's
// name and the kinds that show it by default. For reviewing the looks at a glance.
//
//   contact_sheets [--data DIR] OUT_FOLDER
//
// Exits with 0 when every sheet is written, 1 when one cannot be, 2 on a bad argument or when the
// game's data cannot be read.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/drawing/draw.h"
#include "engine/art/family_art.h"
#include "engine/drawing/font.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/object_table.h"
#include "engine/runner/world.h"
#include "game/game_init.h"
#include "kavlin_data_dir.h"

namespace {

using namespace kv;

constexpr int kSheetWidth = 1280, kGap = 10, kLabelLine = 11, kSmallFontSprite = 1042;
constexpr int kBackdrop = 0x7A6A5A;  // a mid blue-grey (BGR), light enough for dark outlines

struct Cell {
    int sprite;
    std::vector<int> frames;  // the subimages shown
    int scale;
    std::vector<std::string> lines;
    int x = 0, y = 0, w = 0, h = 0;
};

const Family kFamilies[] = {Family::Enemy, Family::Boss, Family::Hazard, Family::Pickup,
                            Family::Sparkle, Family::Platform, Family::Device, Family::Scenery};

}  // namespace

int main(int argc, char** argv) {
    std::string data = KAVLIN_DATA_DIR;
    std::vector<std::string> args;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (!a.empty() && a[0] == '-') bad = true;
        else args.push_back(a);
    }
    if (bad || args.size() != 1) {
        std::fprintf(stderr, "usage: contact_sheets [--data DIR] OUT_FOLDER\n");
        return 2;
    }
    std::vector<ObjectRow> objects;
    std::string error;
    if (!game_init(data, error) || !load_object_table(data + "/objects.tsv", objects, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(args[0], ec);
    std::map<int, std::vector<std::string>> kinds_of;  // sprite -> the kinds showing it by default
    for (const ObjectRow& o : objects)
        if (o.sprite >= 0) kinds_of[o.sprite].push_back(o.name);

    World w;
    draw_set_font(font_add_sprite(kSmallFontSprite, 33, true, -4));
    int failed = 0;
    for (Family family : kFamilies) {
        std::vector<Cell> cells;
        for (const SpriteLook& look : sprite_looks()) {
            if (look.family != family) continue;
            for (int spr = look.first; spr <= look.last; ++spr) {
                const SpriteInfo* info = sprite_find(spr);
                if (!info || sprite_look(spr) != &look) continue;
                Cell c{spr, {0}, std::max(info->width, info->height) <= 40 ? 2 : 1, {info->name}};
                if (family == Family::Device && info->frames > 1) c.frames.push_back(info->frames - 1);
                std::string kinds;
                for (const std::string& k : kinds_of[spr]) kinds += (kinds.empty() ? "" : " ") + k;
                if (!kinds.empty()) c.lines.push_back(kinds);
                c.w = static_cast<int>(c.frames.size()) * (info->width * c.scale + 4);
                for (const std::string& l : c.lines) c.w = std::max(c.w, static_cast<int>(string_width(l)));
                c.h = info->height * c.scale + 4 + kLabelLine * static_cast<int>(c.lines.size());
                cells.push_back(c);
            }
        }
        // Left to right in rows, a row as tall as its tallest cell.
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
            const SpriteInfo* info = sprite_find(c.sprite);
            for (size_t i = 0; i < c.frames.size(); ++i) {
                const float px = static_cast<float>(c.x + static_cast<int>(i) * (info->width * c.scale + 4) + info->xorig * c.scale);
                draw_sprite_ext(c.sprite, c.frames[i], px, static_cast<float>(c.y + info->yorig * c.scale),
                                static_cast<float>(c.scale), static_cast<float>(c.scale), 0, 0xFFFFFF, 1);
            }
            draw_set_colour(0xFFFFFF);
            for (size_t i = 0; i < c.lines.size(); ++i)
                draw_text(static_cast<float>(c.x), static_cast<float>(c.y + info->height * c.scale + 4 + static_cast<int>(i) * kLabelLine),
                          c.lines[i]);
        }
        draw_frame_end();
        const std::string path = args[0] + "/" + family_name(family) + ".png";
        if (!draw_screenshot(path)) {
            std::fprintf(stderr, "contact_sheets: cannot write %s\n", path.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
