// The pause menu's step: the backdrop's turn, the pacing of held directions, the cursor and the
// offered code character, the capture of a new binding, left and right, and then one of a typed
// code character, the confirm press and the back press.
#include <cctype>

#include "core/globals.h"
#include "core/menu_keys.h"
#include "engine/input/input.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "frontend/menu_scripts.h"
#include "frontend/pause.h"
#include "ids/sounds.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSndMove = snd_vine, kSndCaptured = snd_health_powerups_power, kSndRefuse = snd_hit,
              kSndConfirm = snd_confirm, kSndCharacter = snd_fist_powerups_pickup,
              kSndCodeRight = snd_golden, kSndCodeWrong = snd_hurt;
constexpr int kRepeat = 10; // steps between moves while a direction is held
constexpr double kStickThreshold = 0.5;
constexpr double kTurn = 0.5; // degrees the backdrop turns a step
constexpr int kResultSteps = 100;
constexpr int kFirstBlink = 10;

void play(int snd) {
    audio_play_sound(snd, 1, false);
}

int pad() {
    return static_cast<int>(global.gamepad_index);
}

// A direction: its fixed key, its bound key, its pad button, and the stick axis pushed beyond
// the threshold, strictly, towards `axis_sign`.
bool direction(int fixed, double bound, int button, int axis, int axis_sign) {
    const double a = gamepad_axis_value(pad(), axis) * axis_sign;
    return keyboard_check(fixed) || keyboard_check(static_cast<int>(bound)) ||
           gamepad_button_check(pad(), button) > 0.5 ||
           (a > kStickThreshold && !real_eq(a, kStickThreshold));
}
bool up() {
    return direction(vk_up, global.key_up, gp_padu, gp_axislv, -1);
}
bool down() {
    return direction(vk_down, global.key_down, gp_padd, gp_axislv, 1);
}
bool left() {
    return direction(vk_left, global.key_left, gp_padl, gp_axislh, -1);
}
bool right() {
    return direction(vk_right, global.key_right, gp_padr, gp_axislh, 1);
}

// The binding each row of the keyboard and gamepad pages names; the gamepad has none for the
// four directions.
constexpr double Globals::*kKeyRows[] = {
    &Globals::key_left,         &Globals::key_right,   &Globals::key_up,
    &Globals::key_down,         &Globals::key_jump,    &Globals::key_fist,
    &Globals::key_action,       &Globals::key_special, &Globals::key_crouch_left,
    &Globals::key_crouch_right,
};
constexpr double Globals::*kButtonRows[] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    &Globals::joystick_jump,
    &Globals::joystick_fist,
    &Globals::joystick_action,
    &Globals::joystick_special,
    &Globals::joystick_crouch_left,
    &Globals::joystick_crouch_right,
};

double* binding_of(const oPause& self, double Globals::*const (&rows)[10]) {
    for (int r = 0; r < 10; ++r)
        if (self.row_is(r) && rows[r]) return &(global.*rows[r]);
    return nullptr;
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool iris_exists() {
    return instance_exists<oTransitionIn>() || instance_exists<oTransitionOut>();
}

} // namespace

void oPause::step() {
    // 1. The backdrop turns once every 720 steps.
    if (real_eq(global.animated_menus, 0)) {
        rotate = 0;
    } else {
        rotate -= kTurn;
        if (real_eq(rotate, -360)) rotate = 0;
    }

    // 2.
    if (cooldown > 0) cooldown -= 1;

    // 3. Up and down, both in the same step.
    if (real_eq(selecting, 0) && !iris_exists() && real_eq(cooldown, 0)) {
        const int last_letter = kCodeLetters - 1;
        if (up()) {
            play(kSndMove);
            if (page() == 10) {
                letterindex = real_eq(letterindex, last_letter) ? 0 : letterindex + 1;
            } else {
                menupos -= 1;
                if (menupos < 0) menupos = last_row();
            }
            cooldown = kRepeat;
        }
        if (down()) {
            play(kSndMove);
            if (page() == 10) {
                letterindex = real_eq(letterindex, 0) ? last_letter : letterindex - 1;
            } else {
                menupos += 1;
                if (menupos > last_row()) menupos = 0;
            }
            cooldown = kRepeat;
        }
    }

    // 4. A binding waits for its key or button: nothing else runs meanwhile.
    if (real_eq(selecting, 1)) {
        if (keyboard_check_pressed(vk_escape)) {
            play(kSndRefuse);
            selecting = 0;
        } else if (page() == 2) {
            if (keyboard_check_pressed(vk_anykey)) {
                selecting = 0;
                play(kSndCaptured);
                if (double* b = binding_of(*this, kKeyRows)) *b = keyboard_lastkey();
            }
        } else if (page() == 3) {
            if (int button = gamepad_button_anykey(); button != -1) {
                selecting = 0;
                if (double* b = binding_of(*this, kButtonRows)) *b = button;
                play(kSndCaptured);
            }
        }
        return;
    }

    // 5. Left and right, also while an iris closes.
    if (real_eq(cooldown, 0)) {
        if (left()) {
            cooldown = kRepeat;
            menu_options_leftright(*this, -1);
        }
        if (right()) {
            cooldown = kRepeat;
            menu_options_leftright(*this, 1);
        }
    }

    // 6.
    if (iris_exists()) return;

    // 7. A typed code character, a confirmation or a back press.
    if (keyboard_check_pressed(vk_anykey) && page() == 10 && flag(cancode)) {
        for (const std::string& c : letter) {
            if (upper(keyboard_lastchar()) != c) continue;
            keyboard_lastchar_set("");
            enter_code_character(c);
        }
    } else if (key_menu_accept()) {
        accept();
    } else if (key_menu_escape()) {
        back();
    }
}

void oPause::accept() {
    switch (page()) {
    case 0:
        menu_pause(*this);
        break;
    case 1:
        menu_options(*this);
        break;
    case 2:
        menu_keyboard(*this);
        break;
    case 3:
        menu_joystick(*this);
        break;
    case 4:
        menu_sounds(*this);
        break;
    case 5:
        menu_camera(*this);
        break;
    case 6:
        menu_exittomap(*this);
        break;
    case 7:
        menu_other(*this);
        break;
    case 8:
        menu_extras(*this);
        break;
    case 9:
        page9_accept();
        break;
    case 10:
        if (flag(cancode)) enter_code_character(letter[static_cast<size_t>(letterindex)]);
        break;
    default:
        break;
    }
}

void oPause::page9_accept() {
    const int list = skin_list_length(skinmenu) == 0 ? -1 : static_cast<int>(skinmenu);
    if (list == 3) {
        play(kSndConfirm);
        menutype = 8;
        return;
    }
    double* unlocked = nullptr;
    double* chosen = nullptr;
    const size_t entry = static_cast<size_t>(list_entry());
    if (list == 0) unlocked = &global.unlock_skin[entry], chosen = &global.skin;
    if (list == 1) unlocked = &global.unlock_gnatrix[entry], chosen = &global.skingnat;
    if (list == 2) unlocked = &global.unlock_checkpoint[entry], chosen = &global.skincheckpoint;
    if (!unlocked) return;
    if (real_eq(*unlocked, 1)) {
        play(kSndConfirm);
        *chosen = static_cast<double>(entry);
        menutype = 8;
    } else {
        play(kSndRefuse);
    }
}

void oPause::back() {
    // The row each page leaves by; the page's script then runs as if it had been confirmed.
    constexpr int kWayOut[] = {0, 5, 11, 11, 8, 7, 0, 11, 5};
    const int p = page();
    if (p >= 0 && p <= 8) {
        menupos = kWayOut[p];
        accept();
    } else if (p == 9) {
        menutype = 8;
        play(kSndConfirm);
    }
}

void oPause::enter_code_character(const std::string& c) {
    code[static_cast<size_t>(codeindex)] = c;
    flash = 1;
    alarm[2] = kFirstBlink;
    letterindex = 0;
    codeindex += 1;
    play(kSndCharacter);
    if (real_eq(codeindex, kCodeLength)) {
        codeindex = 0;
        cancode = 0;
        alarm[0] = kResultSteps;
        std::string entry;
        for (const std::string& part : code)
            entry += part;
        check_codes(*this, entry);
        play(flag(codecorrect) ? kSndCodeRight : kSndCodeWrong);
    }
}

} // namespace kv
