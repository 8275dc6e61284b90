#include "engine/backend_sdl/window_present.h"

#include <SDL.h>

#include <optional>

#include "engine/backend_sdl/window_renderer.h"

namespace kv {

namespace {

// The order of a surface's pixel words, when they are 32-bit words of a byte a channel.
std::optional<WordOrder> word_order(const SDL_PixelFormat& f) {
    if (f.BytesPerPixel != 4 || f.Rloss || f.Gloss || f.Bloss) return std::nullopt;
    for (int shift : {f.Rshift, f.Gshift, f.Bshift})
        if (shift % 8) return std::nullopt;
    return WordOrder{f.Rshift, f.Gshift, f.Bshift, f.Amask};
}

} // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::make(SDL_Window* window, Present present) {
    const PresentPath path = present_path(present, may_have_gpu());
    SDL_Renderer* renderer = opengl_renderer(window, path);
    if (!renderer) {
        // The window's framebuffer is its own: SDL is not to put it on a texture of an OpenGL
        // renderer, which here would only draw in software.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(window)) renderer = any_opengl_renderer(window);
        if (!renderer && !SDL_GetWindowSurface(window)) return nullptr;
    }
    return std::unique_ptr<WindowPresenter>(new WindowPresenter(window, renderer));
}

WindowPresenter::WindowPresenter(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {
    if (renderer_) SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
}

WindowPresenter::~WindowPresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool WindowPresenter::show(const Image& frame) {
    return renderer_ ? show_through_opengl(frame) : show_on_surface(frame);
}

bool WindowPresenter::show_through_opengl(const Image& frame) {
    if (!frame.empty()) {
        if (!texture_ || texture_w_ != frame.width() || texture_h_ != frame.height()) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  frame.width(), frame.height());
            if (!texture_) return false;
            // The picture is shown as it is: its alpha is not blended with the window.
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            texture_w_ = frame.width();
            texture_h_ = frame.height();
        }
        SDL_UpdateTexture(texture_, nullptr, frame.row(0), frame.width() * 4);
    }
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ww, &wh);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!frame.empty()) {
        const PixelRect to = frame_place(frame.width(), frame.height(), ww, wh);
        const SDL_Rect dst{to.x, to.y, to.w, to.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
    return true;
}

bool WindowPresenter::show_on_surface(const Image& frame) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return false;
    const PixelRect to =
        frame.empty() ? PixelRect{} : frame_place(frame.width(), frame.height(), s->w, s->h);
    // A new surface (the window's size changed) holds anything; a frame placed elsewhere left
    // its old pixels beside the new place. Either way, and for a frame of another size, the
    // whole window is shown again; else only the parts of the frame that changed since the last.
    bool whole = false;
    if (s != surface_ || s->w != surface_w_ || s->h != surface_h_ || to != placed_) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        surface_ = s;
        surface_w_ = s->w;
        surface_h_ = s->h;
        placed_ = to;
        whole = true;
    }
    std::vector<PixelRect> parts;
    if (whole || frame.width() != shown_.width() || frame.height() != shown_.height()) {
        shown_ = frame;
        parts.push_back({0, 0, frame.width(), frame.height()});
        whole = true;
    } else {
        parts = take_changes(frame, shown_);
    }
    std::vector<SDL_Rect> rects;
    if (to.w > 0 && to.h > 0 && !parts.empty()) {
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
        const std::optional<WordOrder> order = word_order(*s->format);
        if (!order) converted_.resize(static_cast<size_t>(to.w) * to.h);
        for (const PixelRect& part : parts) {
            // Straight into the surface, or into the frame's place in `converted_`.
            PixelRect r = order ? frame_scale(frame, to, *order, s->pixels, s->pitch, part)
                                : frame_scale(frame, {0, 0, to.w, to.h}, WordOrder{},
                                              converted_.data(), to.w * 4, part);
            // A window smaller than the frame may show none of a part's pixels.
            if (r.w <= 0 || r.h <= 0) continue;
            if (!order) {
                auto* at = static_cast<unsigned char*>(s->pixels) +
                           static_cast<ptrdiff_t>(to.y + r.y) * s->pitch +
                           static_cast<ptrdiff_t>(to.x + r.x) * s->format->BytesPerPixel;
                SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGBA32,
                                  converted_.data() + static_cast<size_t>(r.y) * to.w + r.x,
                                  to.w * 4, s->format->format, at, s->pitch);
                r.x += to.x;
                r.y += to.y;
            }
            rects.push_back({r.x, r.y, r.w, r.h});
        }
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }
    if (whole) return SDL_UpdateWindowSurface(window_) == 0;
    // Nothing changed: the window shows the frame already.
    if (rects.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
}

void WindowPresenter::lost() {
    surface_ = nullptr;
}

} // namespace kv
