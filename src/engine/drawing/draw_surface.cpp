// Surfaces: pictures that draw calls can target instead of the application surface, made,
// drawn, resized, freed and lost here.
#include "engine/drawing/draw.h"

#include "engine/core/log.h"
#include "engine/drawing/blit.h"
#include "engine/drawing/draw_state.h"
#include "engine/drawing/pen.h"

#include <algorithm>
#include <string>

namespace kv {

namespace drawing {

constexpr int kMaxSide = 8192; // largest surface side: the 4x full-screen sizes fit

// Works in place, so a caller has to use w and h only after this call. Each side is clamped on its
// own: 0 x 9000 becomes 1 x 8192. The early return keeps the usual case from building a message.
void drawable_size(const char* function, int& w, int& h) {
    if (w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide) return;
    show_debug_message(std::string(function) + ": size " + std::to_string(w) + " x " +
                       std::to_string(h) + " is out of range; using 1 to " +
                       std::to_string(kMaxSide) + " pixels a side");
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
}

} // namespace drawing

using namespace drawing;

namespace {

// Returns the slot in whatever state it is, Free and Lost included; nullptr only for an id outside
// the vector. The pointer goes into `surfaces`, so it must not be kept across surface_create,
// which may grow that vector.
Surface* find_surface(int id) {
    DrawState& s = st();
    if (id < 0 || static_cast<size_t>(id) >= s.surfaces.size()) return nullptr;
    return &s.surfaces[static_cast<size_t>(id)];
}

Surface* live_surface(int id) {
    Surface* surf = find_surface(id);
    return surf && surf->state == SurfaceState::Live ? surf : nullptr;
}

// xs and ys are scale factors, not sizes. `function` only names the public call in the log line.
void draw_surface_scaled(const char* function, int id, float x, float y, double xs, double ys) {
    Surface* surf = live_surface(id);
    if (!surf) {
        show_debug_message(std::string(function) + ": surface " + std::to_string(id) +
                           " does not exist");
        return;
    }
    // Has to come before the picture is read or copied: rows that still owe the frame's clear
    // would otherwise show what they held before it.
    if (id == application_surface) pay_all();
    // Drawing a surface onto itself reads a copy, as a GPU would read the old contents.
    Image copy;
    // `copy` is declared outside the branch because src may point to it until blit has finished.
    const Image* src = &surf->image;
    if (src == &target()) {
        copy = surf->image;
        src = &copy;
    }
    // With the view corner at (100, 50), a surface drawn at (120, 60) lands at (20, 10) of the
    // application surface. On a user surface the origin is (0, 0) and nothing shifts.
    auto [ox, oy] = target_origin();
    Pen pen(kWhitePixel, alpha_byte(st().alpha));
    blit(*src, x - ox, y - oy, 0, 0, xs, ys, 0, pen);
}

} // namespace

int surface_create(int w, int h) {
    DrawState& s = st();
    drawable_size("surface_create", w, h);
    // Starts at 1 because slot 0 is the application surface. The lowest Free slot wins and Lost
    // ones are passed over: with 1 Lost and 2 Free, the new id is 2.
    size_t id = 1;
    while (id < s.surfaces.size() && s.surfaces[id].state != SurfaceState::Free)
        ++id;
    if (id == s.surfaces.size()) s.surfaces.emplace_back();
    s.surfaces[id].state = SurfaceState::Live;
    s.surfaces[id].image.resize(w, h);
    // Recorded last, since the id is known only now; the sizes are the clamped ones.
    record("surface_create",
           {static_cast<double>(w), static_cast<double>(h), static_cast<double>(id)});
    return static_cast<int>(id);
}

bool surface_exists(int id) {
    return live_surface(id) != nullptr;
}

bool surface_set_target(int id) {
    record("surface_set_target", {static_cast<double>(id)});
    // A failed call pushes nothing, so it must not be paired with a reset: that would pop an outer
    // target instead.
    if (!live_surface(id)) {
        show_debug_message("surface_set_target: surface " + std::to_string(id) + " does not exist");
        return false;
    }
    st().targets.push_back(id);
    return true;
}

bool surface_reset_target() {
    record("surface_reset_target", {});
    DrawState& s = st();
    if (s.targets.empty()) {
        show_debug_message("surface_reset_target: no surface target is set");
        return false;
    }
    s.targets.pop_back();
    return true;
}

void draw_surface(int id, float x, float y) {
    record("draw_surface", {static_cast<double>(id), x, y});
    draw_surface_scaled("draw_surface", id, x, y, 1, 1);
}

void draw_surface_stretched(int id, float x, float y, float w, float h) {
    record("draw_surface_stretched", {static_cast<double>(id), x, y, w, h});
    Surface* surf = live_surface(id);
    double sw = surf ? surf->image.width() : 1, sh = surf ? surf->image.height() : 1;
    draw_surface_scaled("draw_surface_stretched", id, x, y, w / sw, h / sh);
}

void surface_free(int id) {
    record("surface_free", {static_cast<double>(id)});
    DrawState& s = st();
    Surface* surf = find_surface(id);
    // A Lost surface passes this test: freeing it is what makes its number available to
    // surface_create again.
    if (id == application_surface || !surf || surf->state == SurfaceState::Free) {
        show_debug_message(
            "surface_free: surface " + std::to_string(id) +
            (id == application_surface ? " is the application surface" : " does not exist"));
        return;
    }
    if (std::find(s.targets.begin(), s.targets.end(), id) != s.targets.end()) {
        show_debug_message("surface_free: surface " + std::to_string(id) +
                           " was a drawing target; target reset");
        // Removes every occurrence, as the same id may be nested more than once; the other targets
        // keep their order.
        std::erase(s.targets, id);
    }
    surf->state = SurfaceState::Free;
    // Emptied, but its memory kept for the next surface made in its place: a room's surfaces are
    // freed as it ends and made again in the next room's first step, which would otherwise wait
    // on the kernel for every page of new memory it touches.
    surf->image.resize(0, 0);
}

void surface_resize(int id, int w, int h) {
    record("surface_resize",
           {static_cast<double>(id), static_cast<double>(w), static_cast<double>(h)});
    if (id == application_surface) return;
    Surface* surf = live_surface(id);
    if (!surf) {
        show_debug_message("surface_resize: surface " + std::to_string(id) + " does not exist");
        return;
    }
    drawable_size("surface_resize", w, h);
    // Only the picture changes: the id, and any place it has on the target stack, stay valid.
    surf->image.resize(w, h);
}

const Image* surface_image(int id) {
    // The caller reads the pixels straight through the pointer, so the owed clear has to be stored
    // before it is handed out.
    if (id == application_surface) pay_all();
    Surface* surf = live_surface(id);
    return surf ? &surf->image : nullptr;
}

void draw_lose_surfaces() {
    record("draw_lose_surfaces", {});
    DrawState& s = st();
    for (size_t id = 1; id < s.surfaces.size(); ++id)
        if (s.surfaces[id].state == SurfaceState::Live) {
            s.surfaces[id].state = SurfaceState::Lost;
            s.surfaces[id].image = Image();
        }
    // Drawing falls back to the application surface. A surface_reset_target still to come from an
    // interrupted drawing finds the stack empty, logs that and returns false.
    s.targets.clear();
}

void draw_texture_flush() {
    record("draw_texture_flush", {});
}

} // namespace kv
