// How the window shows its frames: the --present option and the machine choose the renderer.
#include "engine/backend_sdl/window_renderer.h"

#include <gtest/gtest.h>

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

TEST(WindowPresent, OnlyTheTwoWaysAreNamed) {
    for (const char* name : {"", "OpenGL", "gl", "soft", "software ", "choose"})
        EXPECT_EQ(present_named(name), std::nullopt) << '"' << name << '"';
}

} // namespace
} // namespace kv
