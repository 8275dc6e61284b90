// The drawing service, under the engine's names: sprites, primitives, text, surfaces, blend
// modes, colour-write masks and the palette-swap shader. Everything is drawn by one software
// renderer into RGBA8 pictures (see docs/rendering.md); the window only shows the application
// surface, so a headless screenshot is exactly what the window shows.
//
// Coordinates. Draw calls take room coordinates. While the application surface is the target,
// the frame's view corner is subtracted (draw_frame_begin); while a user surface is the target,
// coordinates are that surface's own. A pixel is covered when its centre lies inside a shape.
//
// Colours are the engine's numbers: blue * 65536 + green * 256 + red; only the low 24 bits count.
//
// State. Colour, alpha, font, alignments, blend mode, colour-write mask and shader are shared by
// every draw call and persist until changed, across frames too.
#pragma once

#include "engine/core/value.h"
#include "engine/drawing/image.h"

#include <limits>
#include <string>
#include <vector>

namespace kv {

constexpr int bm_normal = 0;
constexpr int bm_subtract = 3;
constexpr int fa_left = 0, fa_center = 1, fa_right = 2;
constexpr int fa_top = 0, fa_middle = 1, fa_bottom = 2;
// The frame's render target; user surfaces get ids from 1.
constexpr int application_surface = 0;

// Frames. draw_frame_begin makes the application surface the view's size, clears it to opaque
// black, makes it the target and maps room point (view_x, view_y) to its top-left corner.
// draw_frame_end checks that every surface_set_target was reset.
void draw_frame_begin(double view_x, double view_y, int view_w, int view_h);
void draw_frame_end();
const Image& application_surface_image();
// Writes the application surface as a PNG. Its alpha is not shown (the window does not show it
// either), so the file is written opaque.
bool draw_screenshot(const std::string& path);

// Sprites. The subimage is taken modulo the frame count; a negative subimage stands for the
// calling instance's image index (frame floor(image_index)): the one passed as `image_index`,
// or by default that of the instance whose draw event runs (frame 0 outside draw events).
// Scales about the origin, a negative scale mirrors; the angle is in degrees, counter-clockwise
// on screen, about the origin; the colour multiplies the picture; alpha 0..1.
// A sprite number that names no sprite draws nothing and logs one line (once per number).
inline constexpr float kCallerImageIndex = std::numeric_limits<float>::quiet_NaN();
void draw_sprite_ext(int spr, int sub, float x, float y, float xscale, float yscale, float angle,
                     int colour, float alpha, float image_index = kCallerImageIndex);
// Natural size, untinted, with the draw alpha.
void draw_sprite(int spr, int sub, float x, float y, float image_index = kCallerImageIndex);
// Makes now what drawing subimage `sub` of `spr` with this colour and alpha (normal blending,
// every channel written) keeps for the ink once it is drawn so in a second frame: for a picture
// that a room draws so in every frame from its first (the darkness's lights), at its start: once
// the room's pictures are made, while it is being entered (sprite_art_when_made). The picture is
// made too if it is not yet.
void draw_prepare_ink(int spr, int sub, int colour, float alpha);

// Primitives in the draw colour and alpha. A rectangle covers the whole pixels from its first to
// its last corner, both included (0, 0, 9, 9 is 10 x 10 pixels). An outline is 1 pixel wide.
void draw_rectangle(float x1, float y1, float x2, float y2, bool outline);
void draw_circle(float x, float y, float r, bool outline);
// From colour c1 at the centre to c2 at the rim.
void draw_circle_color(float x, float y, float r, int c1, int c2, bool outline);
// Fills the whole target (no blending; the colour-write mask applies).
void draw_clear(int colour);
void draw_clear_alpha(int colour, float alpha);

// Drawing state.
void draw_set_colour(int colour);
inline void draw_set_color(int colour) {
    draw_set_colour(colour);
}
int draw_get_colour();
void draw_set_alpha(float alpha);
float draw_get_alpha();
void draw_set_font(int font);
int draw_get_font();
void draw_set_halign(int align);
void draw_set_valign(int align);
// bm_normal: colour = src * a + dst * (1 - a), alpha = a + dst_alpha * (1 - a).
// bm_subtract: every channel = dst * (1 - src), alpha included, whatever the alpha.
void gpu_set_blendmode(int mode);
void gpu_set_colourwriteenable(bool r, bool g, bool b, bool a);

// Text in the draw colour and alpha with the current font. "\n" breaks lines; each line is
// aligned on its own; the vertical alignment places the whole block. A real is shown by the
// engine's text rule (whole numbers without decimals).
void draw_text(float x, float y, const std::string& text);
inline void draw_text(float x, float y, const char* text) {
    draw_text(x, y, std::string(text));
}
void draw_text(float x, float y, double value);
void draw_text(float x, float y, const Value& value);
// Width of the widest line and height of all lines, in the current font.
double string_width(const std::string& text);
double string_height(const std::string& text);

// Colours.
int make_colour_rgb(int r, int g, int b);
// Hue, saturation and value on 0..255 scales.
int make_colour_hsv(double h, double s, double v);
inline int make_color_hsv(double h, double s, double v) {
    return make_colour_hsv(h, s, v);
}
int colour_get_red(int colour);
int colour_get_green(int colour);
int colour_get_blue(int colour);

// Surfaces, 1 to 8192 pixels a side (sizes outside are clamped, with a log line). A new surface
// is transparent black. A surface id that was lost (draw_lose_surfaces) or freed does not exist;
// a lost id is not given out again until it is freed, so that code which frees its lost id and
// makes a new surface never frees somebody else's.
int surface_create(int w, int h);
bool surface_exists(int id);
// Drawing goes into the surface, in its own coordinates, until the matching reset; targets nest.
bool surface_set_target(int id);
bool surface_reset_target();
// With the draw alpha, untinted.
void draw_surface(int id, float x, float y);
void draw_surface_stretched(int id, float x, float y, float w, float h);
void surface_free(int id);
// A user surface gets the new size, cleared. The application surface keeps the view's size: the
// window scales it to the window (see docs/rendering.md), so the call is only recorded.
void surface_resize(int id, int w, int h);
// The picture of a surface; nullptr when it does not exist.
const Image* surface_image(int id);
// Every user surface is lost, as on a change of window; callers see surface_exists false and
// make new ones.
void draw_lose_surfaces();
// Texture pages are not a thing here; nothing to do.
void draw_texture_flush();

// The palette-swap shader, shader 0. While it is set, the colour of every drawn source pixel
// (the sprite's pixel; white for primitives) is replaced, before tinting, by the pixel of the
// palette sheet at row round(Offset * 256) and column floor(red * sheet width / 256), where red
// is the source pixel's red channel; its alpha is kept. Rows and columns are clamped to the
// sheet. Without a palette on the sampler the colours pass unchanged.
void shader_set(int shader);
void shader_reset();
// Handle of the uniform "Offset" (0) / the sampler "Palette" (0); -1 for any other name.
int shader_get_uniform(int shader, const std::string& name);
int shader_get_sampler_index(int shader, const std::string& name);
void shader_set_uniform_f(int handle, float value);
void texture_set_stage(int sampler, int texture);
// A texture id for a sprite's subimage; -1 when the sprite does not exist.
int sprite_get_texture(int spr, int sub);

// The draw recorder: when enabled, every draw and state call is appended with its arguments,
// numbers in `args` in call order and the text argument (if any) in `text`. A negative subimage
// is recorded as the frame it stood for; surface_create records (w, h, the id it returned).
struct DrawCall {
    std::string function;
    std::vector<double> args;
    std::string text;
};
void draw_record_enable(bool on);
const std::vector<DrawCall>& draw_record();
void draw_record_clear();

// From now on the application surface has no pixels: the draw calls onto it still run but put
// nothing, and need no sprite's picture (a headless run that takes no screenshot); draw_reset
// keeps it so. The next draw_frame_begin gives it pixels again.
void draw_frames_without_pixels();

// Back to the state of a fresh start: default drawing state, no user surfaces, a 480 x 270
// application surface (none while the frames are without pixels) as target with no view
// offset, recorder off and empty (tests).
void draw_reset();

} // namespace kv
