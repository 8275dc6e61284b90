// The drawing state the draw calls share, and what they all use to reach it: the current
// colour, alpha, font, alignments, blend mode, colour-write mask and palette shader; the
// surfaces and the target stack; the draw recorder; and the frame's clear of the application
// surface, owed row by row until a row is drawn on or read.
#pragma once

#include "engine/drawing/draw.h"
#include "engine/drawing/image.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::drawing {

constexpr int kWhite = 16777215;
constexpr double kCoordLimit = 1e9; // beyond any target; keeps float-to-int casts defined

enum class SurfaceState { Free, Live, Lost };

struct Surface {
    SurfaceState state = SurfaceState::Free;
    Image image;
};

struct DrawState {
    int colour = kWhite;
    float alpha = 1;
    int font = 0;
    int halign = fa_left, valign = fa_top;
    int blend = bm_normal;
    std::array<bool, 4> write{true, true, true, true};
    bool shader = false;
    float offset = 0;
    int palette_texture = -1;

    double view_x = 0, view_y = 0;
    std::vector<int> targets;                  // the surface_set_target stack
    std::vector<Surface> surfaces;             // [0] is the application surface
    std::vector<std::pair<int, int>> textures; // texture id -> (sprite, subimage)
    std::set<int> reported_missing;            // sprite numbers already logged as missing

    bool recording = false;
    std::vector<DrawCall> record;

    // The frame's clear of the application surface, still owed: row y owes opaque black from
    // column owed_from[y] on (see pay_row). Empty when nothing is owed.
    std::vector<int> owed_from;

    DrawState();
};

// Inlined: every draw call asks for the state several times.
[[gnu::always_inline]] inline DrawState& st() {
    static DrawState state;
    return state;
}

[[gnu::noinline]] void record_call(const char* function, std::initializer_list<double> args,
                                   std::string_view text);

// Keeps a call for the tests; the argument list is built only while recording (the test is
// inlined, so a call's arguments are not even gathered otherwise), so that a frame's thousands
// of calls allocate nothing.
[[gnu::always_inline]] inline void record(const char* function, std::initializer_list<double> args,
                                          std::string_view text = {}) {
    if (st().recording) record_call(function, args, text);
}

inline Rgba rgb_of(int colour) {
    return {static_cast<uint8_t>(colour & 255), static_cast<uint8_t>((colour >> 8) & 255),
            static_cast<uint8_t>((colour >> 16) & 255), 255};
}

// a on 0..255, rounded half up as std::lround (which costs a library call every draw call); NaN
// gives 0.
inline uint8_t alpha_byte(double a) {
    const double v = std::clamp(a, 0.0, 1.0) * 255;
    if (!(v > 0)) return 0;
    const int whole = static_cast<int>(v);
    return static_cast<uint8_t>(whole + (v - whole >= 0.5));
}

inline int to_int(double v) {
    return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit));
}

// to_int(std::floor(v)) and to_int(std::ceil(v)) by the whole part and one comparison: without
// SSE4.1 the library's rounding is a long sequence, and every draw call takes four.
[[gnu::always_inline]] inline int floor_int(double v) {
    const double c = std::clamp(v, -kCoordLimit, kCoordLimit);
    const int i = static_cast<int>(c);
    return i - (i > c);
}
[[gnu::always_inline]] inline int ceil_int(double v) {
    const double c = std::clamp(v, -kCoordLimit, kCoordLimit);
    const int i = static_cast<int>(c);
    return i + (i < c);
}

// Whether every value is finite: v * 0 is a zero for a finite v and NaN otherwise, so one test
// serves them all.
[[gnu::always_inline]] inline bool finite(std::initializer_list<double> values) {
    double zero = 0;
    for (double v : values)
        zero += v * 0;
    return zero == 0;
}

[[gnu::always_inline]] inline Image& target() {
    DrawState& s = st();
    int id = s.targets.empty() ? application_surface : s.targets.back();
    return s.surfaces[static_cast<size_t>(id)].image;
}

// draw_frame_begin clears the application surface to opaque black row by row as the frame
// reaches it, not at once: a row owes the clear from a column on (0 at first), and an opaque
// stretch drawn over a row from at or before that column moves it on instead of being stored
// over black, so a sky that fills the view is stored once, not twice. Any other write to a row,
// and any read of the surface, first pays what the row owes, so every picture is as if the
// clear had been done at once.
void pay_row(Image& img, int y);
// Pays what every row owes.
void pay_all();

// Row y of `img`, to be written: what it owes is paid.
inline Rgba* write_row(Image& img, int y) {
    pay_row(img, y);
    return img.row(y);
}

// The columns from which the rows of `img` owe the clear: the application surface's while it
// owes any, else nullptr.
inline int* owed_columns(const Image& img) {
    DrawState& s = st();
    return !s.owed_from.empty() && &img == &s.surfaces[application_surface].image
               ? s.owed_from.data()
               : nullptr;
}

// The room point that maps to the target's top-left corner.
[[gnu::always_inline]] inline std::pair<double, double> target_origin() {
    DrawState& s = st();
    if (!s.targets.empty()) return {0, 0};
    return {s.view_x, s.view_y};
}

// Keeps a requested picture size drawable: 1 to kMaxSide pixels a side, with a log line when
// the request was out of range.
void drawable_size(const char* function, int& w, int& h);

} // namespace kv::drawing
