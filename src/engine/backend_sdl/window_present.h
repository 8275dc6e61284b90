// What shows the window build's frames, scaled to the window with their shape kept (black bars
// where the shapes differ), the way the --present option and the machine choose
// (window_renderer.h): through SDL's OpenGL renderer, the frame uploaded into a texture that it
// scales; or on the window's own surface, with no renderer at all, the frame scaled into it by the
// runtime (frame_scale.h), only the parts that changed since the frame before, and the bars
// cleared only when the surface or the frame's place in it is new.
#pragma once

#include <memory>
#include <vector>

#include "engine/drawing/frame_scale.h"
#include "engine/drawing/image.h"
#include "engine/runner/runner.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace kv {

class WindowPresenter {
  public:
    // The presenter for `window` as `present` asks. A window that has no surface of its own
    // (under a display server SDL draws on only through OpenGL) is shown through OpenGL, whatever
    // draws it. nullptr, SDL's error set, when neither way can be had.
    static std::unique_ptr<WindowPresenter> make(SDL_Window* window, Present present);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Whether the frames are shown through OpenGL (else on the window's own surface).
    bool through_opengl() const { return renderer_ != nullptr; }

    // Shows `frame` in the window (an empty frame as a black window); false, SDL's error set,
    // when the window cannot show it.
    bool show(const Image& frame);

    // The window's pixels were lost (it was covered and is shown again, SDL's exposed event): on
    // its own surface, the next frame is shown whole, not only what changed in it.
    void lost();

  private:
    WindowPresenter(SDL_Window* window, SDL_Renderer* renderer);
    bool show_through_opengl(const Image& frame);
    bool show_on_surface(const Image& frame);

    SDL_Window* window_;
    SDL_Renderer* renderer_; // nullptr: the window's own surface
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    // The window surface last shown on and the frame's place in it: its bars are black.
    SDL_Surface* surface_ = nullptr;
    int surface_w_ = 0, surface_h_ = 0;
    PixelRect placed_;
    // The frame those pixels show: a frame shown next puts only what differs from it.
    Image shown_;
    // The scaled frame in the renderer's order, for a surface whose pixels are not 32-bit words
    // of a byte a channel, which SDL then converts into the surface's format.
    std::vector<Rgba> converted_;
};

} // namespace kv
