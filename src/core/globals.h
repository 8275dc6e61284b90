// The game's shared state: every global variable with the game's name. The controller's game
// start (oGame) sets the defaults through globals_set_defaults; the rest of the game reads and
// writes the fields directly.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace kv {

// Sizes of the progress and table arrays.
constexpr int kLevelCount = 37;    // level ids 0..36
constexpr int kRegularLevels = 28; // level ids 0..27, the ones with cages
constexpr int kCagesPerLevel = 6;
constexpr int kTokenCount = 41; // level ids plus the four extra tokens 37..40
constexpr int kMagicianLevels = 24;
constexpr int kWorldCount = 10;
constexpr int kAchievementCount = 38;
constexpr int kSkinCount = 24;
constexpr int kGnatSkinCount = 5;
constexpr int kCheckpointSkinCount = 13;
constexpr int kShopItemCount = 34;
constexpr int kMilestoneCount = 11;
// The cheats a pause-menu code turns on, by their slot of `cheat`.
enum Cheat : int {
    kCheatHugeParts,  // the hero's and the rides' body parts drawn twice as large
    kCheatInvincible, // no hurt for the level
    kCheatDarkKavlin, // the dark double in every level
    kCheatGrimace,    // the other grimace sound
    kCheatLowGravity, // the hero falls slower
    kCheatPims,       // ordinary tings drawn as pims
    kCheatOneHp,      // no pick-up or restart fills health past 1
    kCheatCount
};
constexpr int kSlopeWidth = 16;

// Bounds of the progress values a slot holds (save/save.h holds a loaded slot to them).
constexpr int kGameModes = 3;         // 0 "CASUAL", 1 "CLASSIC", 2 "DEMISE"
constexpr double kStartHealth = 3;    // healthMax of a new game
constexpr double kDemiseHealth = 1;   // healthMax of a new "DEMISE" game
constexpr int kFennoraUpgrades = 4;   // the fairy's health upgrades, each adding one to healthMax
constexpr double kLastChaosEvent = 3; // chaosevent once the ending's gift is given

struct Globals {
    // Input bindings: engine key codes and gamepad button constants.
    double key_left = vk_left;
    double key_right = vk_right;
    double key_up = vk_up;
    double key_down = vk_down;
    double key_jump = letter_key('Z');
    double key_fist = letter_key('X');
    double key_action = letter_key('C');
    double key_special = letter_key('V');
    double key_crouch_left = letter_key('A');
    double key_crouch_right = letter_key('D');
    double joystick_jump = gp_face1;
    double joystick_fist = gp_face3;
    double joystick_action = gp_shoulderrb;
    double joystick_special = gp_face2;
    double joystick_crouch_left = gp_shoulderl;
    double joystick_crouch_right = gp_shoulderr;
    double gamepad_index = 0;

    // Options, in the order options.ini lists them.
    double camera_speed = 0.07;
    double camera_type = 0;
    double fullscreen = 0;
    double aspectratio = 1;         // in effect: 0 = 4:3 (320x240 view), 1 = 16:9 (480x270)
    double aspectratio_OPTIONS = 1; // shown and edited on the options page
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
    bool slotchosen = false; // a slot was chosen (save/save.h choose_slot): only then is one saved
    double gamemode = 0;     // 0 "CASUAL", 1 "CLASSIC", 2 "DEMISE"
    std::array<double, kLevelCount> levelcompleted{};
    std::array<double, kTokenCount> token{};
    std::array<double, kLevelCount> present{};
    std::array<std::array<double, kCagesPerLevel>, kRegularLevels> cage{};
    std::array<double, kLevelCount> levelTime{};
    std::array<double, kMagicianLevels> magician{};
    std::array<double, kMagicianLevels> magicianTime{};
    std::array<double, 3> pink{}; // pink rings, springs, poles
    double masterkey = 0;
    double fennoraupgrade = 0;
    double gamecompleted = 0;
    double chaosevent = 0;
    double mapx = 0;
    double mapy = 0;
    double mamaUnlockWhich = 0;
    std::array<double, kMilestoneCount> milestone{};
    double lives = 10; // the engine's built-in lives, saved with the slot
    double healthMax = kStartHealth;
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
    std::array<double, 2> savepos{}; // respawn x, y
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
    std::array<int, kSkinCount> skins{};         // part-sheet sprites of the hero skins
    std::array<int, kGnatSkinCount> skinsgnat{}; // part-sheet sprites of the ride skins
    std::array<std::string, kLevelCount> levelname{};
    std::array<double, kLevelCount> levelcolour{}; // text palette rows
    std::array<std::string, kWorldCount> worldname{};
    std::array<double, kWorldCount> worldcolour{};
    std::array<std::string, kAchievementCount> achi{};
    // Slope surface rows by pixel column of a 16-pixel cell (terrain/tiles.h reads them).
    std::array<double, kSlopeWidth> slopeRight{}, slopeLeft{}, slopeLeft1{}, slopeLeft2{},
        slopeRight1{}, slopeRight2{};

    // Set on every room entry by the controller, not at game start.
    int mapid = -1; // tile map of the room's "Collision" layer, -1 when the room has none
    double victory = 0;
    double curse = -1; // -1: no curse
    double screenShake = 0;
    std::array<double, 4> toykey{-1, -1, -1, -1}; // the room's chain of carried toy keys
    double stopTimer = 0;
    double inbonus = 0; // the room belongs to a bonus level or a boss rush

    // Filled by the world map: node number -> node instance id.
    std::vector<int> map_coord;
};

extern Globals global;

// Every default the game start writes, tables included, with no side effects: no files read,
// no window, audio or fonts touched (the controller's game start does those around it).
void globals_set_defaults(Globals& g);

// Calls visit(name, field) for every global, in the order Globals declares them.
template <class G, class Visit> void each_global(G& g, Visit visit) {
    visit("key_left", g.key_left);
    visit("key_right", g.key_right);
    visit("key_up", g.key_up);
    visit("key_down", g.key_down);
    visit("key_jump", g.key_jump);
    visit("key_fist", g.key_fist);
    visit("key_action", g.key_action);
    visit("key_special", g.key_special);
    visit("key_crouch_left", g.key_crouch_left);
    visit("key_crouch_right", g.key_crouch_right);
    visit("joystick_jump", g.joystick_jump);
    visit("joystick_fist", g.joystick_fist);
    visit("joystick_action", g.joystick_action);
    visit("joystick_special", g.joystick_special);
    visit("joystick_crouch_left", g.joystick_crouch_left);
    visit("joystick_crouch_right", g.joystick_crouch_right);
    visit("gamepad_index", g.gamepad_index);
    visit("camera_speed", g.camera_speed);
    visit("camera_type", g.camera_type);
    visit("fullscreen", g.fullscreen);
    visit("aspectratio", g.aspectratio);
    visit("aspectratio_OPTIONS", g.aspectratio_OPTIONS);
    visit("screensize", g.screensize);
    visit("viewbob", g.viewbob);
    visit("style_run", g.style_run);
    visit("style_heli", g.style_heli);
    visit("ting_sound", g.ting_sound);
    visit("skin_effects", g.skin_effects);
    visit("talk_sounds", g.talk_sounds);
    visit("font_style", g.font_style);
    visit("quick_respawn", g.quick_respawn);
    visit("timer_decimals", g.timer_decimals);
    visit("autosave", g.autosave);
    visit("win_sound", g.win_sound);
    visit("timer_mode", g.timer_mode);
    visit("animated_menus", g.animated_menus);
    visit("shop_bonuses", g.shop_bonuses);
    visit("fist_sound", g.fist_sound);
    visit("skid_sound", g.skid_sound);
    visit("volume_music", g.volume_music);
    visit("volume_effects", g.volume_effects);
    visit("savename", g.savename);
    visit("currentsaveslot", g.currentsaveslot);
    visit("slotchosen", g.slotchosen);
    visit("gamemode", g.gamemode);
    visit("levelcompleted", g.levelcompleted);
    visit("token", g.token);
    visit("present", g.present);
    visit("cage", g.cage);
    visit("levelTime", g.levelTime);
    visit("magician", g.magician);
    visit("magicianTime", g.magicianTime);
    visit("pink", g.pink);
    visit("masterkey", g.masterkey);
    visit("fennoraupgrade", g.fennoraupgrade);
    visit("gamecompleted", g.gamecompleted);
    visit("chaosevent", g.chaosevent);
    visit("mapx", g.mapx);
    visit("mapy", g.mapy);
    visit("mamaUnlockWhich", g.mamaUnlockWhich);
    visit("milestone", g.milestone);
    visit("lives", g.lives);
    visit("healthMax", g.healthMax);
    visit("tings", g.tings);
    visit("skin", g.skin);
    visit("skingnat", g.skingnat);
    visit("skincheckpoint", g.skincheckpoint);
    visit("unlock_skin", g.unlock_skin);
    visit("unlock_gnatrix", g.unlock_gnatrix);
    visit("unlock_checkpoint", g.unlock_checkpoint);
    visit("shop_item", g.shop_item);
    visit("quilbo_item", g.quilbo_item);
    visit("healthCurrent", g.healthCurrent);
    visit("healthBonus", g.healthBonus);
    visit("fistType", g.fistType);
    visit("fistBonus", g.fistBonus);
    visit("superseeds", g.superseeds);
    visit("superheli", g.superheli);
    visit("paintfist", g.paintfist);
    visit("dead", g.dead);
    visit("savepos", g.savepos);
    visit("skipPhase", g.skipPhase);
    visit("saxHp", g.saxHp);
    visit("gendoor", g.gendoor);
    visit("levelTimer", g.levelTimer);
    visit("breakoutLives", g.breakoutLives);
    visit("cheat", g.cheat);
    visit("currentlevel", g.currentlevel);
    visit("previousworld", g.previousworld);
    visit("bossdifficulty", g.bossdifficulty);
    visit("lastshopselection", g.lastshopselection);
    visit("visitedshop", g.visitedshop);
    visit("debug", g.debug);
    visit("achievement", g.achievement);
    visit("achiOffset", g.achiOffset);
    visit("achiTracker", g.achiTracker);
    visit("font_hud", g.font_hud);
    visit("font_small", g.font_small);
    visit("font_medium", g.font_medium);
    visit("font_bonus", g.font_bonus);
    visit("font_toys", g.font_toys);
    visit("tingSoundIndex", g.tingSoundIndex);
    visit("tingSound", g.tingSound);
    visit("tingSoundDir", g.tingSoundDir);
    visit("skins", g.skins);
    visit("skinsgnat", g.skinsgnat);
    visit("levelname", g.levelname);
    visit("levelcolour", g.levelcolour);
    visit("worldname", g.worldname);
    visit("worldcolour", g.worldcolour);
    visit("achi", g.achi);
    visit("slopeRight", g.slopeRight);
    visit("slopeLeft", g.slopeLeft);
    visit("slopeLeft1", g.slopeLeft1);
    visit("slopeLeft2", g.slopeLeft2);
    visit("slopeRight1", g.slopeRight1);
    visit("slopeRight2", g.slopeRight2);
    visit("mapid", g.mapid);
    visit("victory", g.victory);
    visit("curse", g.curse);
    visit("screenShake", g.screenShake);
    visit("toykey", g.toykey);
    visit("stopTimer", g.stopTimer);
    visit("inbonus", g.inbonus);
    visit("map_coord", g.map_coord);
}

// One line "global name=value ..." of every global, in the order Globals declares them (arrays
// as [a,b,...], strings in quotes), for the executable's --dump global.
std::string dump_globals(const Globals& g);

} // namespace kv
