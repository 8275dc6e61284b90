// How the window build shows its frames: through SDL's OpenGL renderer on a graphics card, on the
// window's own surface where OpenGL would only be drawn in software, or the way the --present
// option forces (window_present.h shows them). The choice itself is plain functions of what the
// machine has.
#pragma once

#include <string_view>

#include "engine/runner/runner.h"

struct SDL_Renderer;
struct SDL_Window;

namespace kv {

// How the window presents its frames.
enum class PresentPath {
    software,       // the window's own surface, no renderer and no OpenGL at all
    opengl,         // SDL's OpenGL renderer, whatever draws it
    opengl_on_card, // SDL's OpenGL renderer, given up for the window's surface when it draws in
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

// SDL's OpenGL renderer for `window`, with the display's vertical sync, when `path` asks for one
// and keeps it; nullptr otherwise.
SDL_Renderer* opengl_renderer(SDL_Window* window, PresentPath path);

// SDL's OpenGL renderer for `window`, whatever draws it; nullptr when there is none.
SDL_Renderer* any_opengl_renderer(SDL_Window* window);

} // namespace kv
