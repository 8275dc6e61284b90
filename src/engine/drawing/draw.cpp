// The drawing service's frames, sprites, primitives, drawing state, colours, palette shader and
// draw recorder. Text is drawn in draw_text.cpp and surfaces are kept in draw_surface.cpp; both
// put their pixels, as sprites do, through blit (blit.cpp) and the pen (pen.h).
#include "engine/drawing/draw.h"

#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/drawing/blit.h"
#include "engine/drawing/draw_state.h"
#include "engine/drawing/drawing_needs.h"
#include "engine/drawing/font.h"
#include "engine/drawing/pen.h"
#include "engine/drawing/pixel_kernels.h"
#include "engine/drawing/sprite.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace kv {

namespace drawing {

namespace {

constexpr int kDefaultWidth = 480, kDefaultHeight = 270; // the application surface before any frame

// Set by draw_frames_without_pixels until the next draw_frame_begin: the application surface has
// no pixels, even when the drawing state is made afresh.
bool& frames_without_pixels() {
    static bool on = false;
    return on;
}

} // namespace

DrawState::DrawState() {
    surfaces.resize(1);
    surfaces[0].state = SurfaceState::Live;
    if (!frames_without_pixels()) surfaces[0].image.resize(kDefaultWidth, kDefaultHeight);
}

void record_call(const char* function, std::initializer_list<double> args, std::string_view text) {
    st().record.push_back({function, std::vector<double>(args), std::string(text)});
}

void pay_row(Image& img, int y) {
    DrawState& s = st();
    if (s.owed_from.empty() || &img != &s.surfaces[application_surface].image) return;
    int& from = s.owed_from[static_cast<size_t>(y)];
    // In locals: the stores may alias anything, so a bound read through a reference would be
    // read again after each.
    const int start = from, end = img.width();
    if (start >= end) return;
    fill_words(img.row(y) + start, end - start, 0xff000000u); // opaque black
    from = end;
}

void pay_all() {
    DrawState& s = st();
    if (s.owed_from.empty()) return;
    Image& app = s.surfaces[application_surface].image;
    for (int y = 0; y < app.height(); ++y)
        pay_row(app, y);
    s.owed_from.clear();
}

} // namespace drawing

using namespace drawing;

namespace {

int resolve_sub(int sub, float image_index) {
    if (sub >= 0) return sub;
    if (std::isnan(image_index)) {
        const Instance* caller = instance_drawing();
        image_index = caller ? caller->image_index : 0;
    }
    return to_int(std::floor(static_cast<double>(image_index)));
}

// Whether a w x h picture with its point (xorig, yorig) at target point (tx, ty), scaled, then
// turned by `angle` degrees, surely puts no pixel on `dst`. Unturned: whether the box that blit
// finds for it misses the target (its last column is left of the first, or its first right of
// the last, and so for rows). Turned: whether the box that holds it at every turn misses it by a
// pixel or more (each corner lies within |u| + |v| of the point, for its (u, v) from the point
// before the turn). A value that is not a number, or infinite, makes every test false: such a
// draw is left to blit, which draws nothing.
[[gnu::always_inline]] inline bool surely_off(const Image& dst, int w, int h, double tx, double ty,
                                              double xorig, double yorig, double xs, double ys,
                                              double angle) {
    const double u0 = (0.0 - xorig) * xs, u1 = (w - xorig) * xs;
    const double v0 = (0.0 - yorig) * ys, v1 = (h - yorig) * ys;
    if (angle == 0)
        return tx + std::max(u0, u1) <= -1 || tx + std::min(u0, u1) >= dst.width() ||
               ty + std::max(v0, v1) <= -1 || ty + std::min(v0, v1) >= dst.height();
    const double reach =
        std::max(std::fabs(u0), std::fabs(u1)) + std::max(std::fabs(v0), std::fabs(v1)) + 1;
    return tx + reach < 0 || ty + reach < 0 || tx - reach > dst.width() ||
           ty - reach > dst.height();
}

// Whether a draw of the sprite at (x, y), so scaled and turned, puts no pixel, known without its
// picture: the target has none, or a picture made from the sprite's table entry (of the entry's
// size) surely falls off it. In a room larger than the view most draws do, and their pictures are
// then neither looked up nor made; the sprite still counts as used in the room, as a lookup would
// count it.
[[gnu::always_inline]] inline bool off_target(int spr, const SpriteInfo& info, float x, float y,
                                              float xs, float ys, float angle) {
    const Image& dst = target();
    if (dst.empty()) return true; // no pixel to put: the picture is not needed
    auto [ox, oy] = target_origin();
    return surely_off(dst, std::max(1, info.width), std::max(1, info.height), x - ox, y - oy,
                      info.xorig, info.yorig, xs, ys, angle) &&
           sprite_art_mark_used(spr);
}

// Draws frame `sub` (modulo the frame count) of a sprite; a missing sprite is logged once.
void draw_sprite_at(const char* function, int spr, int sub, float x, float y, float xs, float ys,
                    float angle, int colour, float alpha) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) {
        if (st().reported_missing.insert(spr).second)
            show_debug_message(std::string(function) + ": sprite " + std::to_string(spr) +
                               " does not exist; nothing drawn");
        return;
    }
    const int frames = std::max(1, info->frames);
    // Mostly a frame of the sprite already: the two divisions of the wrap-round are left out.
    if (sub < 0 || sub >= frames) sub = ((sub % frames) + frames) % frames;
    if (off_target(spr, *info, x, y, xs, ys, angle)) return;
    const Image* img = sprite_frame_image(spr, sub);
    if (!img) return;
    auto [ox, oy] = target_origin();
    Pen pen(rgb_of(colour), alpha_byte(alpha));
    blit(*img, x - ox, y - oy, info->xorig, info->yorig, xs, ys, angle, pen);
}

// Fills target pixels x0..x1 of row y (already clipped) through the pen, with white as source.
void fill_span(int x0, int x1, int y, const Pen& pen) {
    Image& dst = target();
    pen.fill(write_row(dst, y) + x0, x1 - x0 + 1);
}

// Fills target pixels [x0, x1] x [y0, y1], clipped to the target. A fully faded pen leaves every
// pixel as it is (a wash whose fade has run out, drawn every step): nothing is walked.
void fill_box(int x0, int y0, int x1, int y1, const Pen& pen) {
    if (pen.invisible()) return;
    const Image& dst = target();
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, dst.width() - 1);
    y1 = std::min(y1, dst.height() - 1);
    if (x0 > x1) return;
    for (int y = y0; y <= y1; ++y)
        fill_span(x0, x1, y, pen);
}

// Sets every pixel of the target, without blending, in the channels the write mask allows.
void clear_target(Rgba c) {
    const uint32_t keep = channel_bytes(st().write);
    Image& dst = target();
    for (int y = 0; y < dst.height(); ++y) {
        Rgba* row = write_row(dst, y);
        if (keep == ~0u) { // the usual clear: whole pixels, no channel kept
            fill_words(row, dst.width(), word(c));
            continue;
        }
        set_channels(row, dst.width(), word(c) & keep, keep);
    }
}

Rgba lerp_colour(Rgba a, Rgba b, double t) {
    auto ch = [t](uint8_t p, uint8_t q) {
        return static_cast<uint8_t>(std::lround(p + (q - p) * t));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), 255};
}

void circle(float x, float y, float r, int c1, int c2, bool outline) {
    if (!(r > 0) || !finite({x, y, r})) return;
    auto [ox, oy] = target_origin();
    double cx = x - ox, cy = y - oy;
    Image& dst = target();
    int y0 = std::max(0, to_int(std::floor(cy - r))),
        y1 = std::min(dst.height() - 1, to_int(std::ceil(cy + r)));
    int x0 = std::max(0, to_int(std::floor(cx - r))),
        x1 = std::min(dst.width() - 1, to_int(std::ceil(cx + r)));
    Rgba inner = rgb_of(c1), rim = rgb_of(c2);
    Pen pen(inner, alpha_byte(st().alpha));
    double r2 = static_cast<double>(r) * r, ri = std::max(0.0, r - 1.0), ri2 = ri * ri;
    const bool solid = !outline && c1 == c2;
    for (int py = y0; py <= y1; ++py) {
        Rgba* row = write_row(dst, py);
        const double dy = py + 0.5 - cy;
        auto distance2 = [cx, dy](int px) {
            double dx = px + 0.5 - cx;
            return dx * dx + dy * dy;
        };
        auto in = [&](int px) { return !(distance2(px) > r2); };
        // A row's pixels inside the disc are one run (the distance grows both ways from the
        // centre, rounding included): its ends are found from the exact edge near the
        // solved one, so that only the run is visited.
        const double half = std::sqrt(std::max(0.0, r2 - dy * dy));
        int a = std::clamp(to_int(std::floor(cx - 0.5 - half)), x0, x1);
        while (a > x0 && in(a - 1))
            --a;
        while (a <= x1 && !in(a))
            ++a;
        if (a > x1) continue;
        int b = std::clamp(to_int(std::ceil(cx - 0.5 + half)), a, x1);
        while (b < x1 && in(b + 1))
            ++b;
        while (!in(b))
            --b;
        if (solid) {
            pen.fill(row + a, b - a + 1);
            continue;
        }
        for (int px = a; px <= b; ++px) {
            const double d2 = distance2(px);
            if (outline && d2 < ri2) continue;
            if (c1 != c2) pen.set_tint(lerp_colour(inner, rim, std::sqrt(d2) / r));
            pen.put(row + px, kWhitePixel);
        }
    }
}

} // namespace

void draw_frame_begin(double view_x, double view_y, int view_w, int view_h) {
    record("draw_frame_begin",
           {view_x, view_y, static_cast<double>(view_w), static_cast<double>(view_h)});
    DrawState& s = st();
    drawable_size("draw_frame_begin", view_w, view_h);
    if (!s.targets.empty()) {
        show_debug_message("draw_frame_begin: a surface target was still set; reset");
        s.targets.clear();
    }
    frames_without_pixels() = false;
    Image& app = s.surfaces[application_surface].image;
    if (app.width() != view_w || app.height() != view_h) app.resize(view_w, view_h);
    s.owed_from.assign(static_cast<size_t>(view_h), 0); // cleared to opaque black as drawn on
    s.view_x = std::isfinite(view_x) ? view_x : 0;
    s.view_y = std::isfinite(view_y) ? view_y : 0;
    ++g_frames;
}

void draw_frames_without_pixels() {
    frames_without_pixels() = true;
    DrawState& s = st();
    s.targets.clear();
    s.surfaces[application_surface].image = Image();
    s.owed_from.clear();
}

void draw_frame_end() {
    record("draw_frame_end", {});
    DrawState& s = st();
    if (!s.targets.empty()) {
        show_debug_message(
            "draw_frame_end: surface_set_target without surface_reset_target; reset");
        s.targets.clear();
    }
    pay_all();
}

const Image& application_surface_image() {
    pay_all();
    return st().surfaces[application_surface].image;
}

bool draw_screenshot(const std::string& path) {
    Image shot = application_surface_image();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            shot.at(x, y).a = 255;
    return write_png(shot, path);
}

void draw_sprite_ext(int spr, int sub, float x, float y, float xscale, float yscale, float angle,
                     int colour, float alpha, float image_index) {
    sub = resolve_sub(sub, image_index);
    record("draw_sprite_ext", {static_cast<double>(spr), static_cast<double>(sub), x, y, xscale,
                               yscale, angle, static_cast<double>(colour), alpha});
    draw_sprite_at("draw_sprite_ext", spr, sub, x, y, xscale, yscale, angle, colour, alpha);
}

void draw_prepare_ink(int spr, int sub, int colour, float alpha) {
    sprite_art_when_made([=] {
        const SpriteInfo* info = sprite_find(spr);
        if (!info) return;
        const int frames = std::max(1, info->frames);
        const Image* img = sprite_frame_image(spr, ((sub % frames) + frames) % frames);
        if (!img || img->empty()) return;
        const Ink k{rgb_of(colour), alpha_byte(alpha),        InkKind::Tinted, false,
                    true,           {true, true, true, true}, nullptr};
        inked_copy(*img, k, true);
    });
}

void draw_sprite(int spr, int sub, float x, float y, float image_index) {
    sub = resolve_sub(sub, image_index);
    record("draw_sprite", {static_cast<double>(spr), static_cast<double>(sub), x, y});
    draw_sprite_at("draw_sprite", spr, sub, x, y, 1, 1, 0, kWhite, st().alpha);
}

void draw_rectangle(float x1, float y1, float x2, float y2, bool outline) {
    record("draw_rectangle", {x1, y1, x2, y2, outline ? 1.0 : 0.0});
    if (!finite({x1, y1, x2, y2})) return;
    auto [ox, oy] = target_origin();
    int l = to_int(std::floor(std::min(x1, x2) - ox)),
        r = to_int(std::floor(std::max(x1, x2) - ox));
    int t = to_int(std::floor(std::min(y1, y2) - oy)),
        b = to_int(std::floor(std::max(y1, y2) - oy));
    Pen pen(rgb_of(st().colour), alpha_byte(st().alpha));
    if (!outline || r - l < 2 || b - t < 2) {
        fill_box(l, t, r, b, pen);
        return;
    }
    fill_box(l, t, r, t, pen);
    fill_box(l, b, r, b, pen);
    fill_box(l, t + 1, l, b - 1, pen);
    fill_box(r, t + 1, r, b - 1, pen);
}

void draw_circle(float x, float y, float r, bool outline) {
    record("draw_circle", {x, y, r, outline ? 1.0 : 0.0});
    circle(x, y, r, st().colour, st().colour, outline);
}

void draw_circle_color(float x, float y, float r, int c1, int c2, bool outline) {
    record("draw_circle_color",
           {x, y, r, static_cast<double>(c1), static_cast<double>(c2), outline ? 1.0 : 0.0});
    circle(x, y, r, c1, c2, outline);
}

void draw_clear_alpha(int colour, float alpha) {
    record("draw_clear_alpha", {static_cast<double>(colour), alpha});
    Rgba c = rgb_of(colour);
    c.a = alpha_byte(alpha);
    clear_target(c);
}

void draw_clear(int colour) {
    record("draw_clear", {static_cast<double>(colour)});
    clear_target(rgb_of(colour));
}

void draw_set_colour(int colour) {
    record("draw_set_colour", {static_cast<double>(colour)});
    st().colour = colour & 0xFFFFFF;
}
int draw_get_colour() {
    return st().colour;
}

void draw_set_alpha(float alpha) {
    record("draw_set_alpha", {alpha});
    st().alpha = alpha;
}
float draw_get_alpha() {
    return st().alpha;
}

void draw_set_font(int font) {
    record("draw_set_font", {static_cast<double>(font)});
    if (!font_exists(font)) {
        show_debug_message("draw_set_font: no font " + std::to_string(font) + "; using font 0");
        font = 0;
    }
    st().font = font;
}
int draw_get_font() {
    return st().font;
}

void draw_set_halign(int align) {
    record("draw_set_halign", {static_cast<double>(align)});
    st().halign = align;
}

void draw_set_valign(int align) {
    record("draw_set_valign", {static_cast<double>(align)});
    st().valign = align;
}

void gpu_set_blendmode(int mode) {
    record("gpu_set_blendmode", {static_cast<double>(mode)});
    if (mode != bm_normal && mode != bm_subtract) {
        show_debug_message("gpu_set_blendmode: blend mode " + std::to_string(mode) +
                           " is not supported; normal used");
        mode = bm_normal;
    }
    st().blend = mode;
}

void gpu_set_colourwriteenable(bool r, bool g, bool b, bool a) {
    record("gpu_set_colourwriteenable",
           {r ? 1.0 : 0.0, g ? 1.0 : 0.0, b ? 1.0 : 0.0, a ? 1.0 : 0.0});
    st().write = {r, g, b, a};
}

int make_colour_rgb(int r, int g, int b) {
    return std::clamp(r, 0, 255) + std::clamp(g, 0, 255) * 256 + std::clamp(b, 0, 255) * 65536;
}

int make_colour_hsv(double h, double s, double v) {
    Rgba c = rgba_from_hsv(h, s, v);
    return make_colour_rgb(c.r, c.g, c.b);
}

int colour_get_red(int colour) {
    return colour & 255;
}
int colour_get_green(int colour) {
    return (colour >> 8) & 255;
}
int colour_get_blue(int colour) {
    return (colour >> 16) & 255;
}

void shader_set(int shader) {
    record("shader_set", {static_cast<double>(shader)});
    if (shader != 0) {
        show_debug_message("shader_set: no shader " + std::to_string(shader));
        return;
    }
    st().shader = true;
}

void shader_reset() {
    record("shader_reset", {});
    st().shader = false;
}

int shader_get_uniform(int shader, const std::string& name) {
    if (shader == 0 && name == "Offset") return 0;
    show_debug_message("shader_get_uniform: shader " + std::to_string(shader) +
                       " has no uniform \"" + name + "\"");
    return -1;
}

int shader_get_sampler_index(int shader, const std::string& name) {
    if (shader == 0 && name == "Palette") return 0;
    show_debug_message("shader_get_sampler_index: shader " + std::to_string(shader) +
                       " has no sampler \"" + name + "\"");
    return -1;
}

void shader_set_uniform_f(int handle, float value) {
    record("shader_set_uniform_f", {static_cast<double>(handle), value});
    if (handle != 0) {
        show_debug_message("shader_set_uniform_f: no uniform " + std::to_string(handle));
        return;
    }
    st().offset = value;
}

void texture_set_stage(int sampler, int texture) {
    record("texture_set_stage", {static_cast<double>(sampler), static_cast<double>(texture)});
    if (sampler != 0) {
        show_debug_message("texture_set_stage: no sampler " + std::to_string(sampler));
        return;
    }
    st().palette_texture = texture;
}

int sprite_get_texture(int spr, int sub) {
    if (!sprite_find(spr)) {
        show_debug_message("sprite_get_texture: sprite " + std::to_string(spr) + " does not exist");
        return -1;
    }
    auto& textures = st().textures;
    std::pair<int, int> key{spr, sub};
    auto it = std::find(textures.begin(), textures.end(), key);
    if (it != textures.end()) return static_cast<int>(it - textures.begin());
    textures.push_back(key);
    return static_cast<int>(textures.size()) - 1;
}

void draw_record_enable(bool on) {
    st().recording = on;
}
const std::vector<DrawCall>& draw_record() {
    return st().record;
}
void draw_record_clear() {
    st().record.clear();
}

void draw_reset() {
    st() = DrawState();
}

void Instance::draw_self() {
    if (sprite_index < 0) return; // an instance without a sprite shows nothing
    draw_sprite_ext(sprite_index, static_cast<int>(std::floor(image_index)), x, y, image_xscale,
                    image_yscale, image_angle, image_blend, image_alpha, image_index);
}

namespace {

const HookSetting set_draw_self_event(draw_self_event, [](Instance& i) { i.draw_self(); });

} // namespace

} // namespace kv
