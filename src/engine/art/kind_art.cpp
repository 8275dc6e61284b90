// The picture of a sprite's subimage by its art kind (make_placeholder, sprite_art.h): an
// artist's strip where there is one, a scene the game paints, else the look its kind and table
// rows give it, with the words the table paints on it.
#include <algorithm>
#include <utility>

#include "engine/art/family_art.h"
#include "engine/art/part_art.h"
#include "engine/art/scene_art.h"
#include "engine/art/shape_art.h"
#include "engine/art/simple_art.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_strips.h"
#include "engine/art/sprite_words.h"

namespace kv {

namespace {

// Paints the look of subimage `sub` into `img`, new and clear and of the sprite's size.
void paint_kind_look(Image& img, const SpriteInfo& info, ArtKind kind, int sub) {
    using namespace art;
    const int frames = std::max(1, info.frames);
    if (paint_scene_picture(img, info, sub)) return; // a scene the game paints
    switch (kind) {
    case ArtKind::Shape: {
        if (paint_part_look(img, info, sub)) break;              // a sprite with a set look
        if (const SpriteLook* look = sprite_look(info.number)) { // a sprite of a family
            paint_family_look(img, info, *look, sub);
            break;
        }
        static constexpr Shape shapes[] = {Shape::Ellipse, Shape::RoundedBox, Shape::Diamond,
                                           Shape::Triangle};
        Rgba fill = colour_of(hash_of(info.number, sub));
        paint_shape(img, shapes[hash_of(info.number, -1) % 4], fill);
        if (frames > 1) paint_frame_dot(img, sub, frames, fill);
        break;
    }
    case ArtKind::PartSheet:
        paint_part_sheet(img, info, sub);
        break;
    case ArtKind::Tiles:
        paint_tiles(img, info.number, sub);
        break;
    case ArtKind::Background:
    case ArtKind::Backdrop:
    case ArtKind::Foreground:
        paint_layer_picture(img, info, kind, sub); // the game's layers
        break;
    case ArtKind::Light:
        paint_light(img, info.xorig, info.yorig);
        break;
    case ArtKind::Palette:
        paint_palette(img);
        break;
    case ArtKind::Terrain:
    case ArtKind::Caps:
        paint_terrain_picture(img, info, kind, sub); // the game's terrain
        break;
    }
    paint_sprite_words(img, info, sub);
}

// The picture a part frame is painted on before it is cut to its content: one a thread, clear
// between frames (what a cut takes is cleared again) and cleared anew only for a frame of another
// size, so that making a part frame allocates and first touches only the box it keeps.
Image& part_canvas(int w, int h) {
    thread_local Image canvas;
    if (canvas.width() != w || canvas.height() != h) canvas.resize(w, h);
    return canvas;
}

Image cut_from_canvas(Image& canvas) {
    Image cut = canvas.cut_to_content();
    for (int y = 0; y < cut.height(); ++y)
        std::fill_n(canvas.row(cut.top() + y) + cut.left(), cut.width(), Rgba{});
    return cut;
}

} // namespace

Image make_placeholder(const SpriteInfo& info, ArtKind kind, int sub) {
    // A part sheet's frames are mostly clear round their part: they are kept cut to it.
    const bool cut = kind == ArtKind::PartSheet;
    if (const Image* drawn = sprite_strip_frame(info, sub)) // an artist's picture
        return cut ? drawn->cut_to_content() : *drawn;
    const int w = std::max(1, info.width), h = std::max(1, info.height);
    if (cut) {
        Image& canvas = part_canvas(w, h);
        paint_kind_look(canvas, info, kind, sub);
        return cut_from_canvas(canvas);
    }
    Image img(w, h);
    paint_kind_look(img, info, kind, sub);
    return img;
}

bool art_kind_from_name(const std::string& name, ArtKind& out) {
    static const std::pair<const char*, ArtKind> names[] = {
        {"shape", ArtKind::Shape},       {"part", ArtKind::PartSheet},
        {"tiles", ArtKind::Tiles},       {"background", ArtKind::Background},
        {"backdrop", ArtKind::Backdrop}, {"foreground", ArtKind::Foreground},
        {"light", ArtKind::Light},       {"palette", ArtKind::Palette}};
    for (const auto& [n, k] : names)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

} // namespace kv
