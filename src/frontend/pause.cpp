/*
 * Builds the pause menu's texts when it opens, runs its two alarms, and turns its real-valued
 * state into page, row and entry numbers. create() freezes the room, fills the pages and name
 * tables and stops looping sounds. The draw event then finds values by row and entry number, so
 * the order of the texts here must agree with the tables in pause_draw.cpp. alarm2() keeps the
 * blink going by re-arming itself until alarm0() cancels it and returns to the extras page.
 * destroy() refreshes instances that must reflect what changed while the menu was open.
 */
#include "frontend/pause.h"

#include "core/controller.h"
#include "core/palette_shader.h"
#include "core/tables.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kBlinkHalf = 20; // alarm 2: steps shown, then hidden, while blinking

// Sounds that must not play on under the menu (loops of the level's machinery and voices).
constexpr int kStoppedSounds[] = {snd_plum_raft,   snd_plum2_raft,
                                  snd_rumble,      snd_sparkle_shot_loop,
                                  snd_loop,        snd_moth_rules_wing,
                                  snd_walk_loop,   snd_train_loop,
                                  snd_heli,        snd_run,
                                  snd_fist_charge, snd_flames};

using Rows = std::vector<std::string>;

// Shared by pages 2 and 3, so a row moved here moves on both. Row k must match entry k of kKeyRows
// in pause_draw.cpp, and rows 4 to 9 must match kButtonRows. Mind the bindings' names: "RUN" (row
// 6) shows key_action, while "ACTION" (row 7) shows key_special.
const Rows kBindingRows = {"LEFT",
                           "RIGHT",
                           "UP",
                           "DOWN",
                           "JUMP",
                           "FIST",
                           "RUN",
                           "ACTION",
                           "CROUCH LEFT",
                           "CROUCH RIGHT",
                           "RESET TO DEFAULT",
                           "BACK"};

// Pages 1 to 5, 7 and 8, title first; pages 0 and 6 depend on the room, 9 and 10 have no rows.
const Rows kOptionsPage = {"OPTIONS",       "KEYBOARD SETUP", "GAMEPAD SETUP", "SOUND SETTINGS",
                           "VIEW SETTINGS", "OTHER SETTINGS", "BACK"};
// The draw event places values by fixed row numbers: sliders on rows 0 and 1, style names on 2 and
// 3, two-way choices on 4 to 6. "TING SOUND STYLE" is element 3 because of the title, hence row 2.
const Rows kSoundPage = {"SOUND SETTINGS",       "MUSIC VOLUME",
                         "SOUND EFFECTS VOLUME", "TING SOUND STYLE",
                         "DIALOGUE SOUND STYLE", "VICTORY JINGLE STYLE",
                         "FIST SOUND STYLE",     "SKID SOUND EFFECT",
                         "RESET TO DEFAULT",     "BACK"};
const Rows kViewPage = {"VIEW SETTINGS",         "CAMERA PAN SPEED", "CAMERA STYLE",
                        "ASPECT RATIO",          "RESOLUTION",       "FULLSCREEN",
                        "VIEW BOB ON PLATFORMS", "RESET TO DEFAULT", "BACK"};
// Row 7, "TIMER DECIMALS", shows a number; the other option rows take their two texts from
// kOtherChoices by row number.
const Rows kOtherPage = {"OTHER SETTINGS",
                         "HELICOPTER STYLE",
                         "RUN STYLE",
                         "FONT STYLE",
                         "QUICK RESPAWN",
                         "AUTOSAVE ON MAP",
                         "SKIN EFFECTS",
                         "TIMER IN EVERY LEVEL",
                         "TIMER DECIMALS",
                         "ANIMATED MENUS",
                         "SHOP BONUSES",
                         "RESET TO DEFAULT",
                         "BACK"};
// The first four rows stand in the order of page 9's lists, 0 to 3.
const Rows kExtrasPage = {"EXTRAS",       "KAVLIN SKIN", "VIMBO SKIN", "CHECKPOINT SKIN",
                          "ACHIEVEMENTS", "ENTER CODE",  "BACK"};

// The position is the value stored in the option: ting_sound 3 shows "JAGUAR".
constexpr std::array<const char*, 5> kTingStyles = {"NEW", "PS1", "PC", "JAGUAR", "JPN"};
constexpr std::array<const char*, 3> kTalkStyles = {"VOICE", "BEEP", "OFF"};

// The index is the skin number, shared with unlock_skin and the skins sheets, so reordering names
// alone would label the wrong skin. A skin added to kSkinCount needs a name here: a missing one
// would be a null pointer, which copy_texts must not assign to a string.
constexpr std::array<const char*, kSkinCount> kSkinNames = {
    "KAVLIN",
    "BLUE KAVLIN",
    "VORTEX SUIT",
    "HEAVYMETAL SUIT",
    "LOCKJAW SUIT",
    "SHOCKROCKET SUIT",
    "SUPERHELI SUIT",
    "TRAILWARDEN KAVLIN",
    "ROCKSTAR KAVLIN",
    "AURORA KAVLIN",
    "SPACE KAVLIN",
    "SPIDER KAVLIN",
    "CHESS KAVLIN",
    "CLOWN KAVLIN",
    "DARK KAVLIN",
    "FKAVKENSTEIN'S MONSTER",
    "JACK-O-KAV",
    "FIZZLE KAVLIN",
    "PLUM-MAN",
    "SNES KAVLIN",
    "DYNAMITE KAVLIN",
    "GBC DARK KAVLIN",
    "DARK MAGICIAN KAVLIN",
    "HD KAVLIN",
};
constexpr std::array<const char*, kGnatSkinCount> kRideSkinNames = {"VIMBO", "GREENGNAT", "GNATRIX",
                                                                    "BEEGNAT", "DARK GNATRIX"};
// The index is also the frame of the checkpoint picture in page 9's preview.
constexpr std::array<const char*, kCheckpointSkinCount> kCheckpointSkinNames = {
    "CLASSIC",  "DESIGNER", "JUNIOR", "SNACK", "TRAILWARDEN", "GREENBOI", "STONEMAN",
    "SPACEMAN", "SPIDER",   "JACK",   "CLOWN", "VEXHOLLOW",   "SNES",
};

// The characters of a code, in the order up and down offer them.
constexpr char kLetters[kCodeLetters + 1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890?!";

// Both arrays share N, so a table whose size differs from its field does not compile.
template <size_t N>
void copy_texts(std::array<std::string, N>& to, const std::array<const char*, N>& from) {
    for (size_t i = 0; i < N; ++i)
        to[i] = from[i];
}

// Sets `resized` on every instance of a kind, which makes a darkness layer or the binoculars fill
// their area afresh.
void set_resized(int kind) {
    for (Instance* i : with(kind))
        instance_set(*i, "resized", 1);
}

} // namespace

int skin_list_length(double skinmenu) {
    if (real_eq(skinmenu, 0)) return kSkinCount;
    if (real_eq(skinmenu, 1)) return kGnatSkinCount;
    if (real_eq(skinmenu, 2)) return kCheckpointSkinCount;
    if (real_eq(skinmenu, 3)) return kAchievementCount;
    return 0;
}

void oPause::create() {
    // Deactivation comes first; done after the two activations, it would switch the controller and
    // background off again.
    instance_deactivate_all(*this);
    instance_activate_object(kind_of<GameController>());
    instance_activate_object(kinds::oBackground);

    const bool on_map = real_eq(room(), rooms::Map);
    map = on_map ? 1 : 0;
    // One empty page for each number 0 to 10, so that the assignments below and page() can index
    // by page number.
    menu.assign(11, {});
    menu[0] = {"GAME PAUSED", "RESUME GAME", "OPTIONS", "EXTRAS"};
    // Rows 0 to 2 are the same everywhere, but row 3 is "SAVE GAME" on the map and "EXIT LEVEL" in
    // a level.
    if (on_map) {
        menu[0].push_back("SAVE GAME");
        menu[0].push_back("MAIN MENU");
    } else {
        menu[0].push_back("EXIT LEVEL");
    }
    menu[1] = kOptionsPage;
    menu[2] = {"KEYBOARD SETUP"};
    menu[2].insert(menu[2].end(), kBindingRows.begin(), kBindingRows.end());
    menu[3] = {"GAMEPAD SETUP"};
    menu[3].insert(menu[3].end(), kBindingRows.begin(), kBindingRows.end());
    menu[4] = kSoundPage;
    menu[5] = kViewPage;
    copy_texts(ting_sound, kTingStyles);
    copy_texts(talk_sound, kTalkStyles);
    menu[6] = {on_map ? "EXIT TO MAIN MENU?" : "EXIT LEVEL?", "NO", "YES"};
    menu[7] = kOtherPage;
    menu[8] = kExtrasPage;
    menu[9] = {"SKIN SELECTION"};
    copy_texts(skinname, kSkinNames);
    copy_texts(skinname_vimbo, kRideSkinNames);
    copy_texts(skinname_save, kCheckpointSkinNames);

    menu[10] = {"ENTER CODE"};
    code.fill("-");
    coderesult = "";
    // Copies 38 characters and leaves out the terminator: index 0 is "A", 25 is "Z", 26 is "1" and
    // 37 is "!".
    for (int i = 0; i < kCodeLetters; ++i)
        letter[static_cast<size_t>(i)] = std::string(1, kLetters[i]);
    achi_des = game_tables().achi_description;

    palette_shader_look_up(*this);

    for (int snd : kStoppedSounds)
        if (audio_is_playing(snd)) audio_stop_sound(snd);
}

void oPause::destroy() {
    set_resized(kinds::oDark);
    set_resized(kinds::oBinoculars);
    // A skin chosen in the menu shows on a thrown fist at once.
    for (oFist* fist : with<oFist>()) {
        if (flag(global.paintfist) || !real_eq(global.skin_effects, 1)) continue;
        // A negative result means no sprite to apply, and the fist keeps the one it has.
        if (int sprite = fist->skin_sprite(); sprite >= 0) fist->sprite_index = sprite;
    }
}

void oPause::alarm0() {
    // alarm2() re-arms itself each time, so the blink would go on after the code page closes if it
    // were not cancelled here.
    alarm[2] = -1;
    flash = 0;
    menutype = 8; // the extras page, the cursor still on "ENTER CODE"
    codeindex = 0;
    letterindex = 0;
    coderesult = "";
    codecorrect = 0;
    code.fill("-");
}

void oPause::alarm2() {
    flash = flag(flash) ? 0 : 1;
    alarm[2] = kBlinkHalf;
}

// Searches for a match instead of casting, so a value between pages, such as 2.5, gives -1 and not
// page 2.
int oPause::page() const {
    for (int p = 0; p < static_cast<int>(menu.size()); ++p)
        if (real_eq(menutype, p)) return p;
    return -1;
}

bool oPause::row_is(int r) const {
    return real_eq(menupos, r);
}

// Subtracts one for the title and one because rows count from 0: page 0 in a level holds 5 texts,
// so its last row is 3. With no valid page the result is -2.
int oPause::last_row() const {
    const int p = page();
    const int length = p >= 0 ? static_cast<int>(menu[static_cast<size_t>(p)].size()) : 0;
    return length - 2;
}

void oPause::open_list(int list, double selection) {
    skinmenu = list;
    const double last = skin_list_length(list) - 1;
    skinselection = selection;
    // Written as a negated test so that NaN fails it too and becomes 0. In the ride skin list,
    // with five entries, 7 becomes 4 and -2 becomes 0.
    if (!(selection >= 0) || selection > last) {
        skinselection = selection > last ? last : 0;
        show_debug_message("pause menu: entry " + real_text(selection) + " is not in list " +
                           std::to_string(list) + "; showing entry " + real_text(skinselection));
    }
}

// Checks again because skinselection can change after open_list(). A list that does not exist has
// last = -1 and gives 0; a fraction is cut off, 2.7 giving 2.
int oPause::list_entry() const {
    const double last = skin_list_length(skinmenu) - 1;
    if (!(skinselection >= 0) || last < 0) return 0;
    return static_cast<int>(skinselection > last ? last : skinselection);
}

// Ties each text name to its field for access by name, the way set_resized() reaches "resized";
// renaming a string breaks such access without a compile error.
static KindRegistration<oPause> reg("oPause", [](KindBuilder<oPause>& k) {
    k.var("menutype", &oPause::menutype);
    k.var("menupos", &oPause::menupos);
    k.var("rotate", &oPause::rotate);
    k.var("cooldown", &oPause::cooldown);
    k.var("selecting", &oPause::selecting);
    k.var("map", &oPause::map);
    k.var("saved", &oPause::saved);
    k.var("skinmenu", &oPause::skinmenu);
    k.var("skinselection", &oPause::skinselection);
    k.var("code", &oPause::code);
    k.var("codeindex", &oPause::codeindex);
    k.var("letterindex", &oPause::letterindex);
    k.var("cancode", &oPause::cancode);
    k.var("codecorrect", &oPause::codecorrect);
    k.var("coderesult", &oPause::coderesult);
    k.var("flash", &oPause::flash);
});

} // namespace kv
