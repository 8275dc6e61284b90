/*
 * Settles in two stages whether a window gets an SDL renderer. present_path picks a path from the
 * option and the caller's word on a graphics card, before anything is created; opengl_renderer
 * then makes the renderer and judges it by the name its context reports. Its nullptr covers a path
 * that wants no renderer, a failed creation and a rejected one alike.
 */
#include "engine/backend_sdl/window_renderer.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kv {

PresentPath present_path(Present present, bool may_have_gpu) {
    switch (present) {
    case Present::opengl:
        return PresentPath::opengl;
    case Present::software:
        return PresentPath::software;
    case Present::choose:
        break;
    }
    // Without a graphics card, OpenGL here could only be a software rasteriser, and it is not
    // even started.
    return may_have_gpu ? PresentPath::opengl_on_card : PresentPath::software;
}

bool keeps_opengl(PresentPath path, std::string_view gl_renderer) {
    if (path != PresentPath::opengl_on_card) return path == PresentPath::opengl;
    // An empty name contains none of these, so a renderer that reports no name is kept.
    for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
        if (gl_renderer.find(soft) != std::string_view::npos) return false;
    return true;
}

bool may_have_gpu() {
    std::error_code error;
    // With the error code passed, a missing directory gives an empty loop instead of an exception,
    // and the check below still runs.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = e.path().filename().string();
        // Matches at the start only: renderD128 and card0 count, by-path does not.
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", error);
}

namespace {

// The name an OpenGL renderer's context gives itself (GL_RENDERER); empty for SDL's software
// renderer or when it gives none.
std::string opengl_name(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
        return "";
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace

SDL_Renderer* any_opengl_renderer(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

SDL_Renderer* opengl_renderer(SDL_Window* window, PresentPath path) {
    if (path == PresentPath::software) return nullptr;
    SDL_Renderer* renderer = any_opengl_renderer(window);
    if (renderer && !keeps_opengl(path, opengl_name(renderer))) {
        // Must go before the window's own surface is used, which SDL does not allow alongside a
        // renderer.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer;
}

} // namespace kv
