/*
 * Runs the title menu: the opening, three pages of entries, the naming of a save slot and the
 * start or loading of a game. Two alarms time the opening until drawStart lets the cursor and
 * presses in; the confirm press can cut it short. In a step a held direction moves the cursor
 * first, then a press acts on the row by the page's script. Moves between the main and slot pages
 * go through a fade driven by alarms 3 and 4, and transition keeps input out until it ends.
 * oMenuTransition draws that fade from the alpha kept in oMenu.
 */
#include "frontend/title_menu.h"

#include "core/globals.h"
#include "core/menu_keys.h"
#include "core/palette_shader.h"
#include "core/view_size.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/system.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/readers/files.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "frontend/pause.h"
#include "frontend/title_logo.h"
#include "frontend/web.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/save.h"
#include "story/transition.h"

namespace kv {

namespace {

constexpr int kLogoSteps = 160; // alarm 0: the logo assembles
constexpr int kOpeningEnd = 50; // alarm 1: then the pages come up
constexpr int kCooldown = 10;   // steps between two cursor moves
constexpr int kBlinkFirst = 10; // alarm 2 after naming starts or a character is entered
constexpr int kBlinkHalf = 20;
constexpr double kFadeStep = 0.1;
constexpr int kFadeInDelay = 2; // alarm 4 after the page changed under the black
constexpr double kRayScale = 1.1, kRayGrowth = 0.01;
constexpr double kSlowTurn = 0.5, kTurnSlowing = 0.05;
// The heights, held frame and repeat match the resting values in title_logo.cpp, so that a skipped
// opening ends like one that played out; change both together.
constexpr double kLogoRest = 72, kLogoX = 160;
constexpr double kBodyRest = 111;
constexpr int kBodyRepeat = 200, kBodyHeld = 16;

constexpr int kTitleMusicPriority = 10;
constexpr int sndMove = snd_vine, sndEnter = snd_fist_powerups_pickup, sndConfirm = snd_confirm,
              sndEditor = snd_token, sndErase = snd_knock;
constexpr int kPriority = 1;

constexpr int kKeyUp = 38, kKeyDown = 40, kAnyKey = 1;
constexpr int kPadUp = 32781, kPadDown = 32782, kStickVertical = 32786;
constexpr double kStickDeadzone = 0.5;

// create reads one character for each index below kNameLetters, so a string of another length must
// not build.
static_assert(kSlotNameLetters.size() == kNameLetters);

// Entries of the pages.
enum MainEntry { StartGame, Options, QuitGame, LevelEditor };
enum SlotEntry { Erase = 3, Back = 4 };
constexpr int kDemise = 2;

int pad() {
    return static_cast<int>(global.gamepad_index);
}

} // namespace

void oMenu::create() {
    // The first text of each page is its heading, so row 0 of the cursor is the second text.
    menu = {{"MAIN MENU", "START GAME", "OPTIONS", "QUIT GAME", "LEVEL EDITOR"},
            {"SELECT A SAVESLOT", "SLOT 1", "SLOT 2", "SLOT 3", "ERASE", "BACK"},
            {"SELECT GAME MODE", "CASUAL", "CLASSIC", "DEMISE"}};
    make_pictures();
    for (int i = 0; i < kNameLetters; ++i)
        letter[static_cast<size_t>(i)] = std::string(1, kSlotNameLetters[static_cast<size_t>(i)]);
    actualname = {};
    savedetails = {kEmptySlot, kEmptySlot, kEmptySlot};
    saveused = {0, 0, 0};
    alarm[0] = kLogoSteps;
    get_savedetails(savedetails, saveused);
    palette_shader_look_up(*this);
    if (real_eq(global.aspectratio, 1)) camera_set_view_pos(view_camera0, -80, 0);
}

void oMenu::alarm0() {
    alarm[1] = kOpeningEnd;
}

void oMenu::alarm1() {
    drawStart = 1;
    audio_play_sound(mus_title, kTitleMusicPriority, true);
}

void oMenu::alarm2() {
    flash = flash > 0.5 ? 0 : 1;
    alarm[2] = kBlinkHalf;
}

// Runs again each step while the black deepens by 0.1, about ten steps from clear. Only at full
// black does it change the page and the cursor, so the swap is not seen; then alarm 4 lifts the
// black.
void oMenu::alarm3() {
    if (real_lt(transAlpha, 1)) {
        transAlpha += kFadeStep;
        alarm[3] = 1;
        return;
    }
    if (real_eq(transType, 1)) {
        for (oMenu_Body* b : with<oMenu_Body>())
            b->visible = false;
        menutype = 1;
        menupos = 0;
    } else if (real_eq(transType, 2)) {
        for (oMenu_Body* b : with<oMenu_Body>())
            b->visible = true;
        menutype = 0;
        menupos = 0;
        eraser = 0;
    }
    transType = 0;
    alarm[4] = kFadeInDelay;
}

// transition is cleared only when the black is gone; until then step takes no moves or presses.
void oMenu::alarm4() {
    if (real_gt(transAlpha, 0)) {
        transAlpha -= kFadeStep;
        alarm[4] = 1;
        return;
    }
    transition = 0;
}

// The heading is not a row: the main page holds five texts and gives 4. A page number outside the
// list gives 0.
int oMenu::page_items() const {
    const double p = menutype;
    if (p < 0 || p >= static_cast<double>(menu.size())) return 0;
    return static_cast<int>(menu[static_cast<size_t>(p)].size()) - 1;
}

void oMenu::step() {
    // Back from the options in this very step: the press that closed them is not taken again
    // (it would open the options once more).
    const bool resumed = last_step + 1 != world().step_count();
    last_step = world().step_count();
    if (cooldown > 0) cooldown -= 1;
    const bool irising = instance_exists<oTransitionIn>() || instance_exists<oTransitionOut>();
    // The cursor moves before the press is read, so a press in the same step acts on the new row.
    if (drawStart > 0.5 && !irising && real_eq(cooldown, 0) && real_eq(transition, 0)) navigate();
    if (!irising && drawStart > 0.5 && real_eq(transition, 0) && !resumed) presses();
    sunburst();
    // This comes after presses, which is held back while drawStart is 0, so the press that skips
    // the opening does not also confirm a row in the same step.
    if (key_menu_accept() && real_eq(drawStart, 0)) skip();
    if (url_open_failed()) editorPath = level_editor_page().path;
}

// Rows stop at both ends while letters wrap round. While a name is entered only letterindex moves:
// menupos must stay on the slot, since enter_character takes saveslot from it. A held direction
// acts once every ten steps, and the wait starts even where the cursor could not move.
void oMenu::navigate() {
    const bool up = keyboard_check(kKeyUp) || keyboard_check(static_cast<int>(global.key_up)) ||
                    gamepad_button_check(pad(), kPadUp) > 0.5 ||
                    gamepad_axis_value(pad(), kStickVertical) < -kStickDeadzone;
    if (up) {
        if (naming > 0.5) {
            audio_play_sound(sndMove, kPriority, false);
            letterindex = letterindex >= kNameLetters - 1 ? 0 : letterindex + 1;
        } else if (menupos > 0) {
            audio_play_sound(sndMove, kPriority, false);
            menupos -= 1;
        }
        cooldown = kCooldown;
    }
    const bool down = keyboard_check(kKeyDown) ||
                      keyboard_check(static_cast<int>(global.key_down)) ||
                      gamepad_button_check(pad(), kPadDown) > 0.5 ||
                      gamepad_axis_value(pad(), kStickVertical) > kStickDeadzone;
    if (down) {
        if (naming > 0.5) {
            audio_play_sound(sndMove, kPriority, false);
            letterindex = letterindex <= 0 ? kNameLetters - 1 : letterindex - 1;
        } else if (menupos < page_items() - 1) {
            audio_play_sound(sndMove, kPriority, false);
            menupos += 1;
        }
        cooldown = kCooldown;
    }
}

// The presses of one step; the first that applies is taken.
bool oMenu::presses() {
    // While naming, a key press ends here whether or not it matches a letter, so it cannot also
    // count as a confirm or back press. Typed characters are compared in upper case.
    if (keyboard_check_pressed(kAnyKey) && real_eq(menutype, 1) && naming > 0.5) {
        const std::string typed = string_upper(keyboard_lastchar());
        for (const std::string& c : letter) {
            if (c == typed) {
                keyboard_lastchar_set("");
                enter_character(c);
                break;
            }
        }
        return true;
    }
    if (key_menu_accept()) {
        if (naming > 0.5) {
            const int i = static_cast<int>(clamp(letterindex, 0, kNameLetters - 1));
            enter_character(letter[static_cast<size_t>(i)]);
        } else if (real_eq(menutype, 0)) {
            menu_title();
        } else if (real_eq(menutype, 1)) {
            menu_saveslots();
        } else if (real_eq(menutype, 2)) {
            new_game();
        }
        return true;
    }
    if (key_menu_escape()) {
        if (naming > 0.5) {
            discard_name();
        } else if (real_eq(menutype, 1)) {
            menupos = Back;
            menu_saveslots();
        }
        return true;
    }
    return false;
}

// Puts the character at the next place and sets the picker back to the first letter. Filling the
// last place ends the naming and opens the mode page.
void oMenu::enter_character(const std::string& c) {
    const int at = static_cast<int>(clamp(actualindex, 0, kNameLength - 1));
    actualname[static_cast<size_t>(at)] = c;
    flash = 0;
    alarm[2] = kBlinkFirst;
    letterindex = 0;
    actualindex += 1;
    audio_play_sound(sndEnter, kPriority, false);
    if (actualindex >= kNameLength) {
        audio_play_sound(sndConfirm, kPriority, false);
        naming = 0;
        menutype = 2;
        // The slot must be kept before menupos is reused; row 1 then offers CLASSIC first.
        saveslot = menupos;
        menupos = 1;
    }
}

void oMenu::discard_name() {
    naming = 0;
    flash = 1;
    // Stops the blink, so flash stays at 1.
    alarm[2] = -1;
    letterindex = 0;
    actualname = {};
    actualindex = 0;
}

void oMenu::menu_title() {
    switch (static_cast<int>(menupos)) {
    case StartGame:
        audio_play_sound(sndConfirm, kPriority, false);
        transition = 1;
        // Alarm 3 reads this once the screen is black: 1 leads to the slots, 2 back to the main
        // page.
        transType = 1;
        alarm[3] = 1;
        break;
    case Options: {
        audio_play_sound(sndConfirm, kPriority, false);
        oPause* p = instance_create_layer<oPause>(0, 0, "Instances");
        p->menutype = 1;
        p->rotate = rotate;
        break;
    }
    case QuitGame:
        game_end();
        break;
    case LevelEditor:
        audio_play_sound(sndEditor, kPriority, false);
        // Where no opener takes the page, the player is shown where it is, to open it by hand.
        if (!url_open(level_editor_page().address)) editorPath = level_editor_page().path;
        break;
    default:
        break;
    }
}

// An armed eraser comes first, so the row deletes the file rather than loading it, and one erase
// disarms it. A used slot is loaded and leads to the map; otherwise naming starts on this same
// page.
void oMenu::menu_saveslots() {
    const int pos = static_cast<int>(menupos);
    if (pos >= 0 && pos < kSaveSlots) {
        const auto slot = static_cast<size_t>(pos);
        if (eraser > 0.5) {
            audio_play_sound(sndErase, kPriority, false);
            file_delete(slot_file(pos));
            savedetails[slot] = kEmptySlot;
            saveused[slot] = 0;
            eraser = 0;
        } else if (real_eq(saveused[slot], 1)) {
            load_game(slot_file(pos));
            audio_stop_sound(mus_title);
            audio_play_sound(sndConfirm, kPriority, false);
            choose_slot(pos);
            transition_in(rooms::Map);
        } else {
            // A damaged file in the slot is copied aside before a new game may take its place;
            // while it cannot be, the slot stays as it is (the log says why).
            if (!keep_damaged_slot(pos)) return;
            savedetails[slot] = kEmptySlot;
            audio_play_sound(sndConfirm, kPriority, false);
            naming = 1;
            alarm[2] = kBlinkFirst;
        }
    } else if (pos == Erase) {
        audio_play_sound(sndConfirm, kPriority, false);
        eraser = eraser > 0.5 ? 0 : 1;
    } else if (pos == Back) {
        audio_play_sound(sndConfirm, kPriority, false);
        alarm[3] = 1;
        transType = 2;
        transition = 1;
    }
}

// The mode is chosen: the slot is written and the intro follows. The health limit of a DEMISE
// game is set before the save, so that its first file already holds it.
void oMenu::new_game() {
    // The row is the mode: 0 CASUAL, 1 CLASSIC, 2 DEMISE.
    global.gamemode = std::floor(clamp(menupos, 0, 2));
    for (int i = 0; i < kNameLength; ++i)
        global.savename[static_cast<size_t>(i)] = actualname[static_cast<size_t>(i)];
    if (real_eq(global.gamemode, kDemise)) global.healthMax = kDemiseHealth;
    const int slot = static_cast<int>(clamp(saveslot, 0, kSaveSlots - 1));
    // save_game is handed only the file, so mode, name and health limit must already be in global.
    save_game(slot_file(slot));
    audio_stop_sound(mus_title);
    audio_play_sound(sndConfirm, kPriority, false);
    choose_slot(slot);
    transition_in(rooms::Intro);
}

// The rays grow by 0.01 a step up to 1.1 while the turn slows by 0.05 a step to half a degree.
// With animated_menus at 0 the angle is held at 0, though the growth goes on.
void oMenu::sunburst() {
    if (real_lt(rayscale, kRayScale)) rayscale += kRayGrowth;
    if (real_gt(rotatespeed, kSlowTurn)) rotatespeed -= kTurnSlowing;
    if (global.animated_menus != 0) {
        rotate -= rotatespeed;
        if (real_eq(rotate, -360)) rotate = 0;
    } else {
        rotate = 0;
    }
}

// The confirm press during the opening puts the logo and the figure at rest at once.
void oMenu::skip() {
    drawStart = 1;
    audio_play_sound(mus_title, kTitleMusicPriority, true);
    audio_stop_sound(mus_logo);
    // With these left running, alarm 1 would start the title music a second time.
    alarm[0] = -1;
    alarm[1] = -1;
    rotatespeed = kSlowTurn;
    rayscale = kRayScale;
    auto logos = with<oMenu_logo_full>();
    if (logos.empty()) {
        instance_create_layer<oMenu_logo_full>(kLogoX, kLogoRest, "Instances")->vspeed = 0;
    } else {
        for (oMenu_logo_full* l : logos) {
            l->vspeed = 0;
            l->y = kLogoRest;
        }
    }
    // A half left alive would reach its alarm 4 and add another whole logo.
    for (oMenu_logo_part* p : with<oMenu_logo_part>())
        p->instance_destroy();
    for (oMenu_Body* b : with<oMenu_Body>()) {
        b->vspeed = 0;
        b->gravity = 0;
        // At 111 the figure is short of its floor test, so no bounce follows; its alarm replays
        // the animation after 200 steps.
        b->y = kBodyRest;
        b->alarm[0] = kBodyRepeat;
        b->image_index = kBodyHeld;
    }
}

void oMenuTransition::draw() {
    oMenu* m = first<oMenu>();
    draw_set_colour(0);
    draw_set_alpha(m ? static_cast<float>(m->transAlpha) : 0.f);
    // The left edge lies just beyond -80, where create puts the view when aspectratio is 1.
    draw_rectangle(-81, 0, kWideViewWidth, kWideViewHeight, false);
    // The alpha is shared drawing state, so it is put back for whatever draws next.
    draw_set_alpha(1);
}

static KindRegistration<oMenu> reg("oMenu", [](KindBuilder<oMenu>& k) {
    k.var("menutype", &oMenu::menutype);
    k.var("menupos", &oMenu::menupos);
    k.var("drawStart", &oMenu::drawStart);
    k.var("transition", &oMenu::transition);
    k.var("transAlpha", &oMenu::transAlpha);
    k.var("rotate", &oMenu::rotate);
    k.var("rayscale", &oMenu::rayscale);
    k.var("naming", &oMenu::naming);
    k.var("actualindex", &oMenu::actualindex);
    k.var("letterindex", &oMenu::letterindex);
    k.var("eraser", &oMenu::eraser);
    k.var("saveslot", &oMenu::saveslot);
});
static KindRegistration<oMenuTransition> reg_fade("oMenuTransition");

} // namespace kv
