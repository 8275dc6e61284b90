// What the window backend needs to feed SDL's keyboard, text and game-controller events to the
// engine's input under the engine's codes.
#pragma once

#include <SDL.h>

#include "engine/input/input.h"

namespace kv {

// The engine key code of an SDL keycode; -1 for a key that has none.
int engine_key_from_sdl(SDL_Keycode key);
// The engine button code of a game-controller button; -1 for buttons the engine lacks.
int engine_button_from_sdl(SDL_GameControllerButton button);
// The engine axis code of a stick axis; -1 for the triggers, which the engine reports as the
// buttons gp_shoulderlb and gp_shoulderrb rather than as axes.
int engine_axis_from_sdl(SDL_GameControllerAxis axis);
// An SDL axis reading (-32768 to 32767) as the engine's -1 to 1.
double engine_axis_value_from_sdl(Sint16 value);
// Hands each character of SDL's UTF-8 text-input text to `in` as a typed character; bytes
// that are no valid UTF-8 are skipped.
void feed_sdl_text(Input& in, const char* utf8);

} // namespace kv
