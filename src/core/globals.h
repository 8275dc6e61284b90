// The game's shared state: every global variable with the game's name. The controller's game
// start (oGame) sets the defaults through globals_set_defaults; the rest of the game reads and
// writes the fields directly.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kv {

// Sizes of the progress and table arrays.
constexpr int kLevelCount = 37;       // level ids 0..36
constexpr int kRegularLevels = 28;    // level ids 0..27, the ones with cages
constexpr int kCagesPerLevel = 6;
constexpr int kTokenCount = 41;       // level ids plus the four extra tokens 37..40
constexpr int kMagicianLevels = 24;
constexpr int kWorldCount = 10;
constexpr int kAchievementCount = 38;
constexpr int kSkinCount = 24;
constexpr int kGnatSkinCount = 5;
constexpr int kCheckpointSkinCount = 13;
constexpr int kShopItemCount = 34;
constexpr int kMilestoneCount = 11;
constexpr int kCheatCount = 7;
constexpr int kSlopeWidth = 16;

struct Globals {
    // Input bindings: engine key codes and gamepad button constants.
    double key_left = 37;
    double key_right = 39;
    double key_up = 38;
    double key_down = 40;
    double key_jump = 90;
    double key_fist = 88;
    double key_action = 67;
    double key_special = 86;
    double key_crouch_left = 65;
    double key_crouch_right = 68;
    double joystick_jump = 32769;
    double joystick_fist = 32771;
    double joystick_action = 32776;
    double joystick_special = 32770;
    double joystick_crouch_left = 32773;
    double joystick_crouch_right = 32774;
    double gamepad_index = 0;

    // Options, in the order options.ini lists them.
    double camera_speed = 0.07;
    double camera_type = 0;
    double fullscreen = 0;
    double aspectratio = 1;          // in effect: 0 = 4:3 (320x240 view), 1 = 16:9 (480x270)
    double aspectratio_OPTIONS = 1;  // shown and edited on the options page
    double screensize = 2;
    double viewbob = 0;
    double style_run = 0;
    double style_heli = 0;
    double ting_sound = 0;
    double skin_effects = 1;
    double talk_sounds = 0;
    double font_style = 0;
    double quick_respawn = 0;
    double timer_decimals = 0;
    double autosave = 1;
    double win_sound = 0;
    double timer_mode = 0;
    double animated_menus = 1;
    double shop_bonuses = 1;
    double fist_sound = 0;
    double skid_sound = 1;
    double volume_music = 0.5;
    double volume_effects = 0.5;

    // Save slot and progress.
    std::array<std::string, 3> savename{};
    double currentsaveslot = 0;
    double gamemode = 0;  // 0 "CASUAL", 1 "CLASSIC", 2 "DEMISE"
    std::array<double, kLevelCount> levelcompleted{};
    std::array<double, kTokenCount> token{};
    std::array<double, kLevelCount> present{};
    std::array<std::array<double, kCagesPerLevel>, kRegularLevels> cage{};
    std::array<double, kLevelCount> levelTime{};
    std::array<double, kMagicianLevels> magician{};
    std::array<double, kMagicianLevels> magicianTime{};
    std::array<double, 3> pink{};  // pink rings, springs, poles
    double masterkey = 0;
    double fennoraupgrade = 0;
    double gamecompleted = 0;
    double chaosevent = 0;
    double mapx = 0;
    double mapy = 0;
    double mamaUnlockWhich = 0;
    std::array<double, kMilestoneCount> milestone{};
    double lives = 10;  // the engine's built-in lives, saved with the slot
    double healthMax = 3;
    double tings = 0;
    double skin = 0;
    double skingnat = 0;
    double skincheckpoint = 0;
    std::array<double, kSkinCount> unlock_skin{};
    std::array<double, kGnatSkinCount> unlock_gnatrix{};
    std::array<double, kCheckpointSkinCount> unlock_checkpoint{};
    std::array<double, kShopItemCount> shop_item{};
    std::array<double, 2> quilbo_item{};

    // Hero, powers and run state.
    double healthCurrent = 3;
    double healthBonus = 0;
    double fistType = 0;
    double fistBonus = 0;
    double superseeds = 0;
    double superheli = 0;
    double paintfist = 0;
    double dead = 0;
    std::array<double, 2> savepos{};  // respawn x, y
    double skipPhase = 0;
    double saxHp = 0;
    double gendoor = 0;
    double levelTimer = 0;
    double breakoutLives = 0;
    std::array<double, kCheatCount> cheat{};
    double currentlevel = -1;
    double previousworld = -1;
    double bossdifficulty = 0;
    double lastshopselection = 0;
    double visitedshop = 0;
    double debug = 0;

    // Achievements, fonts, ting sound and tables.
    std::array<double, kAchievementCount> achievement{};
    double achiOffset = 0;
    double achiTracker = 0;
    int font_hud = -1;
    int font_small = -1;
    int font_medium = -1;
    int font_bonus = -1;
    int font_toys = -1;
    double tingSoundIndex = 20;
    double tingSound = 0;
    double tingSoundDir = 1;
    std::array<int, kSkinCount> skins{};          // part-sheet sprites of the hero skins
    std::array<int, kGnatSkinCount> skinsgnat{};  // part-sheet sprites of the ride skins
    std::array<std::string, kLevelCount> levelname{};
    std::array<double, kLevelCount> levelcolour{};  // text palette rows
    std::array<std::string, kWorldCount> worldname{};
    std::array<double, kWorldCount> worldcolour{};
    std::array<std::string, kAchievementCount> achi{};
    // Slope surface rows by pixel column of a 16-pixel cell (terrain/tiles.h reads them).
    std::array<double, kSlopeWidth> slopeRight{}, slopeLeft{}, slopeLeft1{}, slopeLeft2{}, slopeRight1{},
        slopeRight2{};

    // Set on every room entry by the controller, not at game start.
    int mapid = -1;  // tile map of the room's "Collision" layer, -1 when the room has none
    double victory = 0;
    double curse = -1;  // -1: no curse
    double screenShake = 0;
    std::array<double, 4> toykey{-1, -1, -1, -1};  // the room's chain of carried toy keys
    double stopTimer = 0;
    double inbonus = 0;  // the room belongs to a bonus level or a boss rush

    // Filled by the world map: node number -> node instance id.
    std::vector<int> map_coord;
};

extern Globals global;

// Every default the game start writes, tables included, with no side effects: no files read,
// no window, audio or fonts touched (the controller's game start does those around it).
void globals_set_defaults(Globals& g);

// One line "global name=value ..." of the progress, health, fist and power globals that items
// change (tings, lives, health, fist, room powers, tokens, presents, skins, the key queue, the
// shops' wares), for the executable's --dump global.
std::string dump_globals(const Globals& g);

}  // namespace kv
