// The renderer that shows the window build's frames: SDL's OpenGL renderer on a graphics card,
// SDL's software renderer where OpenGL would only be drawn in software, or the one the
// --present option forces. The choice itself is plain functions of what the machine has.
#pragma once

#include <string_view>

#include "engine/runner/runner.h"

struct SDL_Renderer;
struct SDL_Window;

namespace kv {

// How the window presents its frames.
enum class PresentPath {
    software,       // SDL's software renderer, no OpenGL at all
    opengl,         // SDL's OpenGL renderer, whatever draws it
    opengl_on_card, // SDL's OpenGL renderer, given up for the software one when it draws in
                    // software
};

// The way `present` asks for, on a machine that may have a graphics card or has none.
PresentPath present_path(Present present, bool may_have_gpu);

// Whether an OpenGL renderer made for `path` is kept, its context naming itself `gl_renderer`
// (GL_RENDERER): not where it names one of Mesa's software rasterisers and the path wants a card.
bool keeps_opengl(PresentPath path, std::string_view gl_renderer);

// Whether the machine may have a graphics card for OpenGL: a render node or a card of the kernel's
// display drivers, or the node of a driver of its own.
bool may_have_gpu();

// The renderer for `window` as `present` asks, falling back to SDL's software renderer when
// OpenGL cannot be had; nullptr when neither can.
SDL_Renderer* make_window_renderer(SDL_Window* window, Present present);

} // namespace kv
