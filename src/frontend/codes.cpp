// The code page's check: the fixed codes in the order they are compared, each with its message
// and what it does.
#include "core/globals.h"
#include "engine/core/system.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "frontend/menu_scripts.h"
#include "frontend/pause.h"
#include "frontend/web.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr const char* kNiceTry = "NICE TRY.";
constexpr const char* kNo = "NO.";
constexpr const char* kFarewell = "SEE YOU IN KAVLIN'S NEXT ADVENTURE!";
constexpr const char* kBuddy = "YOU AND ME BOTH, BUDDY.";

struct Code {
    const char* text;
    const char* message;
    // A plain function pointer, so the lambdas in the table can capture nothing: they reach the
    // game's state through global and the code page through the argument.
    void (*effect)(oPause&);
};

// Stands in where a code only shows its message, since check_codes calls the pointer without
// testing it for null.
void none(oPause&) {}

void set_all(auto& flags) {
    for (auto& f : flags)
        f = 1;
}

// Searched from the top and left at the first match, so of two rows with the same text only the
// upper one would work. The entry must equal the text exactly, in length, case and punctuation.
const Code kCodes[] = {
    {"QOMBUTEX", "99 LIVES ACQUIRED!", [](oPause&) { global.lives = 99; }},
    {"GLENDAWK", "FIST FULLY POWERED UP!",
     [](oPause&) {
         global.fistType = 1;
         global.fistBonus = 3;
     }},
    {"HURMOFAL", "FULL HP AND BONUS HP!",
     [](oPause&) {
         global.healthCurrent = global.healthMax;
         global.healthBonus = 10;
     }},
    {"TISKENAV", "SUPER HELICOPTER!", [](oPause&) { global.superheli = 1; }},
    {"PRODVEN7", "PLUM SKIN UNLOCKED!", [](oPause&) { global.unlock_skin[18] = 1; }},
    {"WAXEMIRU", "JOVU SKIN UNLOCKED!", [](oPause&) { global.unlock_skin[17] = 1; }},
    {"SOLTUVEK", "HUGE BODY PARTS...?", [](oPause&) { global.cheat[kCheatHugeParts] = 1; }},
    {"DUVOKAPE", kNiceTry, none},
    {"NILVORTA", kNiceTry, none},
    {"ZAMPEROL", kNiceTry, none},
    {"KUBESTRA", "YOU REMEMBERED!\nHERE'S A TING AS A REWARD.", [](oPause&) { global.tings += 1; }},
    {"MOLDUPEX", "A LOT OF TINGS.", [](oPause&) { global.tings = 10000; }},
    {"VERSNOLK", "INVINCIBILITY FOR THE LEVEL.",
     [](oPause&) { global.cheat[kCheatInvincible] = 1; }},
    {"PLUTIVAM", "DARK KAVLIN IN EVERY LEVEL!",
     [](oPause&) { global.cheat[kCheatDarkKavlin] = 1; }},
    {"FEXURIBO", "NO MORE DARK KAVLIN.", [](oPause&) { global.cheat[kCheatDarkKavlin] = 0; }},
    {"TROOMMP!", kNo, none},
    {"VOLKERS!", kNo, none},
    {"TEKSUL09", kFarewell, none},
    {"BOAXPL7!", kFarewell, none},
    {"MIDOVNU2", kFarewell, none},
    {"PEN7TKQO", kBuddy, none},
    {"LOF3WBZE", kBuddy, none},
    {"TREMUL!!", "FROBBLE MOMENT.", none},
    {"SOBTEVUN", "DIFFERENT GRIMACE.", [](oPause&) { global.cheat[kCheatGrimace] = 1; }},
    {"KLUMPINO", "1 HP REMAINING.",
     [](oPause&) {
         // The bonus is cleared as well, or the 10 points HURMOFAL gives would stay beside the 1
         // left here.
         global.healthCurrent = 1;
         global.healthBonus = 0;
         global.cheat[kCheatOneHp] = 1;
     }},
    {"GARPTOSI", "LOW GRAVITY!", [](oPause&) { global.cheat[kCheatLowGravity] = 1; }},
    {"VEDROKAP", "NORMAL TINGS LOOK LIKE PIMS.", [](oPause&) { global.cheat[kCheatPims] = 1; }},
    {"TUFOBIWE", "FOR EVERYONE WHO KEPT\nON PUNCHING. THANK YOU.", none},
    {"JJJJJJJJ", "J IS FOR JUST ONE KEY, HELD DOWN.",
     [](oPause&) { audio_play_sound(snd_codes_joke, 1, false); }},
    {"PLAXURON", "CREDITS!", [](oPause&) { transition_in(rooms::Ending2); }},
    {"BRIMVATU", "## ## #####", none},
    {"SOLUNDI!", "EXTRA LIVES IN BREAKOUT!", [](oPause&) { global.breakoutLives = 99; }},
    {"FAMOKTUL", "LEVEL EDITOR!", [](oPause&) { url_open(level_editor_page().address); }},
    // The message changes with the game's completion.
    {"WREXILAP", "...",
     [](oPause& self) {
         // Only the else branch changes the text; with the game completed the "..." stays while
         // the room changes.
         if (flag(global.gamecompleted))
             room_goto(rooms::Ending3);
         else
             self.coderesult = "BEAT THE GAME FIRST.";
     }},
    {"37208642", "ALL LEVELS BEAT.", [](oPause&) { set_all(global.levelcompleted); }},
    {"MOVAR529", "ALL CAGES OPEN.",
     [](oPause&) {
         for (auto& level : global.cage)
             set_all(level);
     }},
    // Token 28 stays as it is.
    {"STUPORNE", "ALL MAGICIAN TOKENS ACQUIRED.",
     [](oPause&) {
         for (int i = 0; i < kTokenCount; ++i)
             if (i != 28) global.token[i] = 1;
     }},
    // Presents 28 and 30 to 35 stay as they are.
    {"DORBEMU!", "ALL PRESENTS OPEN.",
     [](oPause&) {
         // The loop opens presents 0 to kRegularLevels - 1; two more are opened singly, because
         // the indexes between them must not be touched.
         for (int i = 0; i < kRegularLevels; ++i)
             global.present[i] = 1;
         global.present[29] = 1;
         global.present[36] = 1;
     }},
    {"WALDOSIX", "ALL PINK HELPERS UNLOCKED.", [](oPause&) { set_all(global.pink); }},
    {"TOVA!REP", "ALL SKINS UNLOCKED.", [](oPause&) { set_all(global.unlock_skin); }},
};

} // namespace

// Assumes success first: codecorrect goes back to 0 only when the whole table has been searched in
// vain. Codes that merely answer "NICE TRY." or "NO." therefore count as correct too.
void check_codes(oPause& self, const std::string& entry) {
    self.codecorrect = 1;
    // In this mode the function returns before the search, so no code takes effect, and
    // codecorrect stays 1 whatever was entered.
    if (real_eq(global.gamemode, 2)) {
        self.coderesult = "FACE YOUR DEMISE.";
        audio_play_sound(snd_codes_refused, 1, false);
        return;
    }
    for (const Code& c : kCodes) {
        if (entry != c.text) continue;
        // The message must go in before the effect runs, because an effect may replace it.
        self.coderesult = c.message;
        c.effect(self);
        return;
    }
    self.coderesult = "CODE WRONG!";
    self.codecorrect = 0;
}

} // namespace kv
