/*
 * Translates SDL key, button, axis and text input into the engine's codes by pure lookup and
 * arithmetic, with no state kept between calls. Keys are tried first against three contiguous runs
 * (letters, digits, function keys), then against a table; buttons and axes go through switches.
 * All three lookups answer -1 for an input without an engine code, so a caller has to test for
 * that before using the result. Text takes another path: it is decoded from UTF-8 one code point
 * at a time and handed straight to the input object.
 */
#include "engine/backend_sdl/sdl_keys.h"

#include <algorithm>

namespace kv {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int code;
};

// Keys outside the letter, digit and function-key runs. Besides the keys the game names,
// the table holds the remaining keys of a common keyboard under their usual virtual key
// codes, so that "any key" answers for every key.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, vk_backspace},
    {SDLK_TAB, vk_tab},
    {SDLK_RETURN, vk_enter},
    {SDLK_KP_ENTER, vk_enter},
    {SDLK_ESCAPE, vk_escape},
    {SDLK_SPACE, vk_space},
    {SDLK_PAGEUP, vk_pageup},
    {SDLK_PAGEDOWN, vk_pagedown},
    {SDLK_END, vk_end},
    {SDLK_HOME, vk_home},
    {SDLK_LEFT, vk_left},
    {SDLK_UP, vk_up},
    {SDLK_RIGHT, vk_right},
    {SDLK_DOWN, vk_down},
    {SDLK_INSERT, vk_insert},
    {SDLK_DELETE, vk_delete},
    {SDLK_KP_0, vk_numpad0},
    {SDLK_KP_1, vk_numpad0 + 1},
    {SDLK_KP_2, vk_numpad0 + 2},
    {SDLK_KP_3, vk_numpad0 + 3},
    {SDLK_KP_4, vk_numpad0 + 4},
    {SDLK_KP_5, vk_numpad0 + 5},
    {SDLK_KP_6, vk_numpad0 + 6},
    {SDLK_KP_7, vk_numpad0 + 7},
    {SDLK_KP_8, vk_numpad0 + 8},
    {SDLK_KP_9, vk_numpad0 + 9},
    {SDLK_KP_MULTIPLY, vk_multiply},
    {SDLK_KP_PLUS, vk_add},
    {SDLK_KP_MINUS, vk_subtract},
    {SDLK_KP_PERIOD, vk_decimal},
    {SDLK_KP_DIVIDE, vk_divide},
    {SDLK_LSHIFT, vk_lshift},
    {SDLK_RSHIFT, vk_rshift},
    {SDLK_LCTRL, vk_lcontrol},
    {SDLK_RCTRL, vk_rcontrol},
    {SDLK_LALT, vk_lalt},
    {SDLK_RALT, vk_ralt},
    {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},
    {SDLK_PRINTSCREEN, 44},
    {SDLK_LGUI, 91},
    {SDLK_RGUI, 92},
    {SDLK_APPLICATION, 93},
    {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},
    {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},
    {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};

// F1 to F12 have consecutive SDL keycodes, but the code right after F12 is Print Screen, not F13,
// so a larger count here would misread that key.
constexpr int kFunctionKeys = 12;

// One code point from the UTF-8 text at `s`, moving `s` past it; 0 for a byte that starts
// no valid sequence (it is skipped).
char32_t next_code_point(const unsigned char*& s) {
    // Unsigned bytes matter here: with a signed char, leads from 0x80 up would compare as negative
    // and pass for ASCII.
    unsigned char lead = *s++;
    if (lead < 0x80) return lead;
    // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upwards would exceed 0x10FFFF, so
    // they are refused along with stray continuation bytes (0x80 to 0xBF).
    int extra = lead >= 0xC2 && lead < 0xE0   ? 1
                : lead >= 0xE0 && lead < 0xF0 ? 2
                : lead >= 0xF0 && lead < 0xF5 ? 3
                                              : -1;
    if (extra < 0) return 0;
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. For E2 82 AC, 0x02 becomes 0x82 and then 0x20AC.
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The terminating zero fails this test too, so a sequence cut off by the end of the text
        // is never read past it.
        if ((*s & 0xC0) != 0x80) return 0; // a cut-off sequence: the next byte starts anew
        cp = (cp << 6) | (*s++ & 0x3F);
    }
    // Two-byte forms need no overlong check, since leads start at 0xC2. Surrogate halves are
    // refused as well.
    bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    return overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0 : cp;
}

} // namespace

int engine_key_from_sdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return kKeyLetterA + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return kKeyDigit0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key < SDLK_F1 + kFunctionKeys) return vk_f1 + (key - SDLK_F1);
    // Reached only by keys outside the runs above; a linear search, so the table's order is free
    // as long as no SDL key appears twice.
    auto it = std::find_if(std::begin(kKeys), std::end(kKeys),
                           [key](const KeyPair& p) { return p.sdl == key; });
    return it == std::end(kKeys) ? -1 : it->code;
}

int engine_button_from_sdl(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return gp_face1; // bottom
    case SDL_CONTROLLER_BUTTON_B:
        return gp_face2; // right
    case SDL_CONTROLLER_BUTTON_X:
        return gp_face3; // left
    case SDL_CONTROLLER_BUTTON_Y:
        return gp_face4; // top
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return gp_shoulderl;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return gp_shoulderr;
    case SDL_CONTROLLER_BUTTON_BACK:
        return gp_select;
    case SDL_CONTROLLER_BUTTON_START:
        return gp_start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return gp_stickl;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return gp_stickr;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return gp_padu;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return gp_padd;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return gp_padl;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return gp_padr;
    default:
        return -1;
    }
}

int engine_axis_from_sdl(SDL_GameControllerAxis axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return gp_axislh;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return gp_axislv; // both negative upwards
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return gp_axisrh;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return gp_axisrv;
    default:
        return -1;
    }
}

double engine_axis_value_from_sdl(Sint16 value) {
    constexpr double kFullTilt = 32767;
    // The negative side reaches one step further: -32768 / 32767 is about -1.00003, which is held
    // at -1.
    return std::max(-1.0, value / kFullTilt);
}

void feed_sdl_text(Input& in, const char* utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    // Ends because each call moves `s` by at least one byte, even on a bad one. `utf8` must be
    // non-null and zero-terminated.
    while (*s) {
        char32_t cp = next_code_point(s);
        if (cp != 0) in.char_typed(cp);
    }
}

} // namespace kv
