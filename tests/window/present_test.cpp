// How the window shows its frames: the --present option and the machine choose the way.
#include "engine/backend_sdl/window_renderer.h"

#include "engine/backend_sdl/window_present.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kv {
namespace {

TEST(WindowPresent, TheOptionAndTheMachineChooseTheRenderer) {
    const char* const card = "Some Graphics 3000 (0x1234)";
    const struct Case {
        const char* option; // nullptr: none given
        bool gpu;           // a render node or a card of the kernel's
        const char* gl;     // the name the OpenGL context gives itself
        PresentPath path;
        bool opengl; // whether the frames are shown through OpenGL
    } cases[] = {
        {nullptr, false, "", PresentPath::software, false},
        {nullptr, true, card, PresentPath::opengl_on_card, true},
        {nullptr, true, "llvmpipe (LLVM 15.0.7, 256 bits)", PresentPath::opengl_on_card, false},
        {nullptr, true, "softpipe", PresentPath::opengl_on_card, false},
        {nullptr, true, "Software Rasterizer (swrast)", PresentPath::opengl_on_card, false},
        {nullptr, true, "", PresentPath::opengl_on_card, true}, // no name: kept
        {"opengl", false, "llvmpipe (LLVM 15.0.7, 256 bits)", PresentPath::opengl, true},
        {"opengl", true, card, PresentPath::opengl, true},
        {"software", true, card, PresentPath::software, false},
        {"software", false, "", PresentPath::software, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option ? c.option : "no option") +
                     (c.gpu ? ", card " : ", none ") + c.gl);
        std::optional<Present> present = Present::choose;
        if (c.option) present = present_named(c.option);
        ASSERT_TRUE(present);
        const PresentPath path = present_path(*present, c.gpu);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(path != PresentPath::software && keeps_opengl(path, c.gl), c.opengl);
    }
}

// What each way makes, in a window of SDL's dummy video driver, where SDL's software renderer
// answers the ask for an accelerated one (the render driver hint) as OpenGL would on a card: the
// OpenGL way asks for it and keeps it, the software way makes no renderer and shows the frames on
// the window's own surface, which it tells SDL not to put on an OpenGL texture.
TEST(WindowPresent, EachWayMakesItsOwnPresenter) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("present", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    for (Present present : {Present::opengl, Present::software}) {
        const bool software = present == Present::software;
        SCOPED_TRACE(software ? "software" : "opengl");
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        std::unique_ptr<WindowPresenter> presenter = WindowPresenter::make(window, present);
        ASSERT_NE(presenter, nullptr) << SDL_GetError();
        EXPECT_EQ(presenter->through_opengl(), !software);
        const char* accelerated = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        EXPECT_EQ(accelerated ? std::string(accelerated) : "not set", software ? "0" : "not set");
        EXPECT_TRUE(presenter->show(Image(16, 9, Rgba{1, 2, 3, 255}))) << SDL_GetError();
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

TEST(WindowPresent, OnlyTheTwoWaysAreNamed) {
    for (const char* name : {"", "OpenGL", "gl", "soft", "software ", "choose"})
        EXPECT_EQ(present_named(name), std::nullopt) << '"' << name << '"';
}

} // namespace
} // namespace kv
