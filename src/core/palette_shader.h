// The palette-swap shader through which the menus, texts and heads-up displays colour the white
// font: the "Offset" uniform (a row of the palette sheet over 256) picks the row whose colours
// stand for the font's. A kind that draws through it keeps the shader's handles in its variables
// `v_offset`, `palette_swap_sampler` and `texture_palette`, which its create looks up.
#pragma once

#include "engine/drawing/draw.h"
#include "ids/sprites.h"

namespace kv {

constexpr int kPaletteShader = 0;

// Looks up the shader's handles into the kind's variables.
template <class Kind> void palette_shader_look_up(Kind& self) {
    self.v_offset = shader_get_uniform(kPaletteShader, "Offset");
    self.palette_swap_sampler = shader_get_sampler_index(kPaletteShader, "Palette");
    self.texture_palette = sprite_get_texture(spr_palette, 0);
}

// Draws through the shader from here on, with the palette sheet the kind looked up; the kind sets
// the row with shader_set_uniform_f(v_offset, ...) and ends with shader_reset().
template <class Kind> void palette_shader_set(const Kind& self) {
    shader_set(kPaletteShader);
    texture_set_stage(self.palette_swap_sampler, self.texture_palette);
}

} // namespace kv
