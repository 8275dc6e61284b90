#include "save/save.h"

#include "engine/core/ds_map.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/readers/files.h"
#include "save/map_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace kv {

namespace {

// The summary's percentage is taken of this many points: every flag of a finished game.
constexpr double kFullPoints = 352;

// The lonely cliff, the final area, the mosquito-ride levels and the last bonus level.
constexpr int kLonelyCliff = 28;
constexpr int kFinalArea = 29;
constexpr int kFirstRide = 30;
constexpr int kLastRide = 35;
constexpr int kLastBonus = 36;
constexpr int kFirstLoneToken = 37; // the four tokens without a level

// The shop's two lasting upgrades, counted by the summary once bought.
constexpr int kShopMagnet = 3;
constexpr int kShopBetterPowers = 4;

constexpr const char* kModeNames[] = {"CASUAL", "CLASSIC", "DEMISE"};
static_assert(std::size(kModeNames) == kGameModes);

// The most lives and tings, and steps of a best time: nine digits. Play adds them one at a time
// (a one-up, a bought life, a ting, a step of the level timer; a casino prize some tens), which
// never comes near. The display draws a count as its digits, 12 pixels each: nine from the tings'
// place reach x 146 of the narrowest view, 320 wide, and leave the bottom line's right end to the
// level timer, whose text of nine digits' steps ("277777:46.65", minutes of six digits) starts
// at x 172.
constexpr double kMostCount = 999999999;

// What the keys may hold.
constexpr double kNoEnd = std::numeric_limits<double>::infinity();
constexpr SlotRange kFlag{0, 1};                         // 1 done, found or unlocked, else 0
constexpr SlotRange kState{0, 2};                        // 0 locked, 1 open, 2 completed or bought
constexpr SlotRange kTime{0, kMostCount, true, "steps"}; // a best time in whole steps, 0 none
constexpr SlotRange kCount{0, kMostCount};               // lives, tings
constexpr SlotRange kPlace{-kNoEnd, kNoEnd, false};      // a place on the map, 0 none
constexpr SlotRange kMamaSide{0, 2};                     // 0 neither side yet, else the side
constexpr SlotRange kChaos{0, kLastChaosEvent};
constexpr SlotRange kUpgrades{0, kFennoraUpgrades};
constexpr SlotRange kHealthMax{kDemiseHealth, kStartHealth + kFennoraUpgrades};

// One of `count` entries of a table (the game modes, the skins).
constexpr SlotRange one_of(int count) {
    return {0, count - 1.0};
}

// A key with an index: the literal and the index's digits, no separator ("cage" + 25 -> "cage25").
std::string indexed(const char* literal, size_t i) {
    return literal + std::to_string(i);
}

// A stored number as the log gives it: the fewest digits that read back as it, whatever its size.
std::string stored_text(double x) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
    return ec == std::errc() ? std::string(buf, end) : "?";
}

double real_or_zero(const Value& v) {
    return v.is_real() ? v.real() : 0;
}

// Whether `map`, read from a slot file, holds a game to load: any key of the table (`keys`).
// Of a damaged file the map holds the entries before the damage; one damaged before its first
// key holds none and is no game at all.
bool holds_a_game(int map, const std::vector<SlotKey>& keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [map](const SlotKey& k) { return ds_map_exists(map, k.key); });
}

} // namespace

std::vector<SlotKey> slot_keys(Globals& g) {
    std::vector<SlotKey> keys;
    using P = SlotPoints;
    auto real = [&keys](std::string key, double& v, SlotRange range, P points = P::none) {
        keys.push_back(SlotKey{std::move(key), &v, nullptr, false, points, range});
    };
    // Absent from older or foreign files: read as 0.
    auto defaulted = [&keys](std::string key, double& v, SlotRange range) {
        keys.push_back(SlotKey{std::move(key), &v, nullptr, true, P::none, range});
    };

    for (size_t i = 0; i < g.savename.size(); ++i)
        keys.push_back(
            SlotKey{indexed("savename", i), nullptr, &g.savename[i], false, P::none, {}});
    real("gamemode", g.gamemode, one_of(kGameModes));
    for (size_t i = 0; i < g.cage.size(); ++i) {
        real(indexed("levelcompleted", i), g.levelcompleted[i], kFlag, P::value);
        real(indexed("token", i), g.token[i], kFlag, P::value);
        real(indexed("present", i), g.present[i], kFlag, P::value);
        for (size_t j = 0; j < g.cage[i].size(); ++j)
            real(indexed("cage", i) + std::to_string(j), g.cage[i][j], kFlag, P::value);
        defaulted(indexed("levelTime", i), g.levelTime[i], kTime);
    }
    real(indexed("levelcompleted", kLonelyCliff), g.levelcompleted[kLonelyCliff], kFlag, P::value);
    real(indexed("levelcompleted", kFinalArea), g.levelcompleted[kFinalArea], kFlag, P::value);
    real(indexed("token", kFinalArea), g.token[kFinalArea], kFlag, P::value);
    real(indexed("present", kFinalArea), g.present[kFinalArea], kFlag, P::value);
    defaulted(indexed("levelTime", kFinalArea), g.levelTime[kFinalArea], kTime);
    for (int n = kFirstRide; n <= kLastRide; ++n) {
        real(indexed("levelcompleted", n), g.levelcompleted[n], kFlag, P::value);
        real(indexed("token", n), g.token[n], kFlag, P::value);
        defaulted(indexed("levelTime", n), g.levelTime[n], kTime);
    }
    real(indexed("levelcompleted", kLastBonus), g.levelcompleted[kLastBonus], kFlag, P::value);
    real(indexed("token", kLastBonus), g.token[kLastBonus], kFlag, P::value);
    real(indexed("present", kLastBonus), g.present[kLastBonus], kFlag, P::value);
    defaulted(indexed("levelTime", kLastBonus), g.levelTime[kLastBonus], kTime);
    for (size_t i = kFirstLoneToken; i < g.token.size(); ++i)
        real(indexed("token", i), g.token[i], kFlag, P::value);
    for (size_t i = 0; i < g.magician.size(); ++i) {
        real(indexed("magician", i), g.magician[i], kState, P::at_two);
        defaulted(indexed("magicianTime", i), g.magicianTime[i], kTime);
    }
    for (size_t i = 0; i < g.pink.size(); ++i)
        real(indexed("pink", i), g.pink[i], kFlag, P::value);
    real("masterkey", g.masterkey, kFlag);
    real("gamecompleted", g.gamecompleted, kFlag, P::value);
    real("chaosevent", g.chaosevent, kChaos);
    defaulted("mamaside", g.mamaUnlockWhich, kMamaSide);
    real("fennoraupgrade", g.fennoraupgrade, kUpgrades, P::value);
    real("healthmax", g.healthMax, kHealthMax);
    real("lives", g.lives, kCount);
    real("tings", g.tings, kCount);
    real("mapx", g.mapx, kPlace);
    real("mapy", g.mapy, kPlace);
    real("skin", g.skin, one_of(kSkinCount));
    real("skingnat", g.skingnat, one_of(kGnatSkinCount));
    real("skincheckpoint", g.skincheckpoint, one_of(kCheckpointSkinCount));
    // The last hero skin does not count towards the percentage.
    for (size_t i = 0; i < g.unlock_skin.size(); ++i)
        real(indexed("unlock_skin", i), g.unlock_skin[i], kFlag,
             i + 1 < g.unlock_skin.size() ? P::value : P::none);
    for (size_t i = 0; i < g.unlock_gnatrix.size(); ++i)
        real(indexed("unlock_gnatrix", i), g.unlock_gnatrix[i], kFlag, P::value);
    for (size_t i = 0; i < g.unlock_checkpoint.size(); ++i)
        real(indexed("unlock_checkpoint", i), g.unlock_checkpoint[i], kFlag, P::value);
    for (size_t i = 0; i < g.shop_item.size(); ++i)
        real(indexed("shop_item", i), g.shop_item[i], kState,
             i == kShopMagnet || i == kShopBetterPowers ? P::at_two : P::none);
    for (size_t i = 0; i < g.quilbo_item.size(); ++i)
        real(indexed("quilbo_item", i), g.quilbo_item[i], kFlag, P::value);
    for (size_t i = 0; i < g.milestone.size(); ++i)
        real(indexed("mile", i), g.milestone[i], kState);
    return keys;
}

bool slot_value_fits(const SlotKey& k, const Value& v) {
    return unfit_value(k, v).empty();
}

std::string unfit_value(const SlotKey& k, const Value& v) {
    if (k.text) {
        const std::string& letter = v.str();
        return letter.empty() || (letter.size() == 1 &&
                                  kSlotNameLetters.find(letter[0]) != std::string_view::npos)
                   ? ""
                   : "not a letter of a name";
    }
    const double x = v.real();
    const SlotRange& r = k.range;
    std::string why;
    if (!std::isfinite(x))
        why = "not a finite number";
    else if (x < r.lo)
        why = "less than " + stored_text(r.lo);
    else if (x > r.hi)
        why = "more than " + stored_text(r.hi);
    else if (r.whole && x != std::floor(x))
        why = std::string("not a whole number") + (r.counts ? " of " + std::string(r.counts) : "");
    return why.empty() ? "" : stored_text(x) + ", " + why;
}

std::string slot_file(int index) {
    return "kavtalv" + string(static_cast<double>(index + 1)) + ".txt";
}

Value ds_map_find_value_und(int map, const Value& key) {
    Value v = ds_map_find_value(map, key);
    return is_undefined(v) ? Value(0.0) : v;
}

namespace {

Value value_of(const SlotKey& k) {
    return k.text ? Value(*k.text) : Value(*k.real);
}

// A map of each key with the value of the global it is bound to: what save_game writes, of the
// keys of `global`.
OwnedMap slot_map(const std::vector<SlotKey>& keys) {
    OwnedMap map;
    for (const SlotKey& k : keys)
        ds_map_add(map, k.key, value_of(k));
    return map;
}

// Whether `v`, read for the key, is of the key's kind but outside its range.
bool outside_range(const SlotKey& k, const Value& v) {
    return (k.text ? v.is_string() : v.is_real()) && !slot_value_fits(k, v);
}

// A key whose value the game does not take, as the log names it: the key, and what is wrong with
// the value ("levelTime0 (0.5, not a whole number of steps)").
std::string unfit_key(const SlotKey& k, const Value& v) {
    return k.key + " (" + unfit_value(k, v) + ")";
}

// What the log says of the keys unfit_key names.
constexpr const char* kUnfit = "values the game does not take";

// The keys of `map`, read from a slot file, whose values the game does not take: it takes a new
// game's values for them, and a write would lose what they held.
std::string values_out_of_range(int map) {
    std::vector<std::string> outside;
    for (const SlotKey& k : slot_keys(global)) { // only the names and the ranges are used
        const Value v = ds_map_find_value(map, k.key);
        if (outside_range(k, v)) outside.push_back(unfit_key(k, v));
    }
    return outside.empty() ? "" : std::string(kUnfit) + ": " + named_keys(outside);
}

// The table's keys bound to a new game's globals, whose values stand in for those outside their
// range; keys[i] is the key of slot_keys' i-th.
struct NewGame {
    Globals globals;
    std::vector<SlotKey> keys;
    NewGame() {
        globals_set_defaults(globals);
        keys = slot_keys(globals);
    }
};

} // namespace

void save_game(const std::string& file) {
    const OwnedMap map = slot_map(slot_keys(global));
    write_map_file(file, map, values_out_of_range);
}

bool keep_damaged_slot(int index) {
    const OwnedMap map = slot_map(slot_keys(global)); // only its keys and their values' kinds count
    return keep_damaged_map_file(slot_file(index), map, values_out_of_range);
}

bool keep_chosen_slot_aside(MapCheck check) {
    if (!global.slotchosen) return true;
    const OwnedMap map = slot_map(slot_keys(global)); // only its keys and their values' kinds count
    return keep_damaged_map_file(slot_file(clamped_whole_number<int>(global.currentsaveslot)), map,
                                 check);
}

void load_game(const std::string& file) {
    const std::optional<LoadedMapFile> loaded = load_map_file(file);
    if (!loaded) return;
    const int map = loaded->map;
    const MapFileExtras& extras = loaded->extras;
    const std::string& fault = loaded->fault;
    const std::vector<SlotKey> keys = slot_keys(global);
    if (!holds_a_game(map, keys)) {
        show_debug_message("File " + file + " holds no save that can be read (" + fault +
                           "); nothing was loaded.");
        return;
    }
    // A required key that is absent, or holds a value of the wrong kind, keeps the global's
    // value: the game-start default, since a slot is loaded after the game start, and so does a
    // key given twice, whichever copy stands first. Of a damaged file (one cut short, most
    // likely), the entries before the damage are read in the same way: the game goes on with
    // what they hold rather than the file being lost whole. Keys the game does not know are not
    // read, nor is text after the first line; such a file, a damaged one, or one holding a value
    // of the wrong kind or a key twice (a key damaged into another's name, whose own then reads
    // as absent), is kept aside before the slot is next written, so that what they held is not
    // lost. A value outside its key's range (not a number, a fraction where a whole number counts,
    // beyond the game's tables) takes a new game's value, and the file is kept aside in the same
    // way.
    const std::vector<std::string>& doubled = extras.doubled;
    // A new game's values, made only when one stands in for a value the file cannot give.
    std::optional<NewGame> made;
    auto new_game = [&made]() -> const NewGame& { return made ? *made : made.emplace(); };
    std::string missing;
    std::vector<std::string> outside;
    size_t read = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const SlotKey& k = keys[i];
        const Value v =
            k.defaulted ? ds_map_find_value_und(map, k.key) : ds_map_find_value(map, k.key);
        if (outside_range(k, v)) {
            outside.push_back(unfit_key(k, v));
            if (k.text)
                *k.text = *new_game().keys[i].text;
            else
                *k.real = *new_game().keys[i].real;
        } else if (k.text && !is_undefined(v)) {
            // A name letter takes the text of whatever is stored, where that is a letter.
            const std::string letter = string(v);
            *k.text = slot_value_fits(k, letter) ? letter : *new_game().keys[i].text;
        } else if (k.real && v.is_real()) {
            *k.real = v.real();
        } else if (k.defaulted) {
            *k.real = 0;
        } else if (is_undefined(v) &&
                   std::find(doubled.begin(), doubled.end(), k.key) == doubled.end()) {
            missing += (missing.empty() ? "" : ", ") + k.key;
        }
        read += ds_map_exists(map, k.key) ? 1 : 0;
    }
    // Every such key is named: the player's progress under it is not what was saved.
    std::string out_of_range;
    for (const std::string& key : outside)
        out_of_range +=
            (out_of_range.empty() ? std::string(kUnfit) + ", which take a new game's values: "
                                  : ", ") +
            key;
    if (!fault.empty()) {
        const std::string of = std::to_string(read) + " of " + std::to_string(keys.size());
        show_debug_message(
            "File " + file + " is damaged (" + fault + "); it is loaded as far as it reads, " + of +
            " keys, " + (out_of_range.empty() ? "" : "of which it holds " + out_of_range + ", ") +
            (read < keys.size() ? "the others keep a new game's values, " : "") +
            "and it is kept aside as damaged before the slot is next written");
        return;
    }
    const OwnedMap ours = slot_map(keys);
    const std::string foreign = entries_not_carried(map, ours, extras);
    std::vector<std::string> said;
    if (!missing.empty()) said.push_back("lacks keys, which keep a new game's values: " + missing);
    if (!out_of_range.empty()) said.push_back("holds " + out_of_range);
    if (!foreign.empty()) said.push_back("holds " + foreign);
    if (!out_of_range.empty() || !foreign.empty())
        said.push_back("is kept aside as damaged before the slot is next written");
    std::string line = "File " + file;
    for (size_t i = 0; i < said.size(); ++i)
        line += (i ? "; it " : " ") + said[i];
    if (!said.empty()) show_debug_message(line);
}

void choose_slot(int index) {
    global.currentsaveslot = index;
    global.slotchosen = true;
}

bool save_current_slot() {
    if (!global.slotchosen) {
        show_debug_message("No save slot was chosen in this game; nothing is saved");
        return false;
    }
    save_game(slot_file(clamped_whole_number<int>(global.currentsaveslot)));
    return true;
}

void continue_slot(int n) {
    load_game(slot_file(n - 1));
    choose_slot(n - 1);
}

std::string folder_for_menu(const std::string& folder) {
    constexpr size_t kLongest = 30; // characters that fit beside the slot's name
    std::string shown = folder;
    const char* home = std::getenv("HOME");
    if (home && *home) {
        const std::string prefix =
            std::string(home) + (home[std::strlen(home) - 1] == '/' ? "" : "/");
        if (shown.rfind(prefix, 0) == 0) shown = "~/" + shown.substr(prefix.size());
    }
    if (shown.size() > kLongest) shown = "..." + shown.substr(shown.size() - (kLongest - 3));
    return shown;
}

void get_savedetails(std::array<std::string, kSaveSlots>& savedetails,
                     std::array<double, kSaveSlots>& saveused) {
    const std::vector<SlotKey> keys = slot_keys(global); // only the names and the points are used
    const NewGame new_game;
    const OwnedMap ours =
        slot_map(keys); // only the keys and the kinds of their values are compared
    // Beneath the line of a damaged file: the player learns that the slot is not what was
    // saved, and where its whole file will be kept aside (it is moved there, under its name with
    // ".damaged" added, when a new game takes the slot or the slot is next saved).
    const std::string folder = folder_for_menu(working_directory());
    for (int i = 0; i < kSaveSlots; ++i) {
        const std::string file = slot_file(i);
        if (!file_exists(file)) {
            // The copy of a damaged file is what is left of the slot (its file was erased or
            // removed after the copy was kept): the player learns where it is.
            if (file_exists(file + ".damaged"))
                savedetails[static_cast<size_t>(i)] =
                    std::string(kEmptySlot) + "\n   DAMAGED COPY KEPT IN\n   " + folder;
            continue;
        }
        const OwnedMap map;
        MapFileExtras extras;
        const bool whole = read_map_file(file, map, &extras).empty();
        if (!whole && !holds_a_game(map, keys)) {
            // Not a used slot: choosing it starts a new game once the file is kept aside.
            savedetails[static_cast<size_t>(i)] =
                std::string(kDamagedSlot) + "\n   COPIED ON CHOOSING TO\n   " + folder;
            continue;
        }
        const bool damaged =
            !whole || !entries_not_carried(map, ours, extras, values_out_of_range).empty();
        std::string name;
        double points = 0;
        Value mode;
        for (size_t k = 0; k < keys.size(); ++k) {
            // What loading the slot gives: a new game's value where the file's is outside range.
            Value v = ds_map_find_value_und(map, keys[k].key);
            if (outside_range(keys[k], v)) v = value_of(new_game.keys[k]);
            if (keys[k].text) {
                const std::string letter = string(v);
                name += slot_value_fits(keys[k], letter) ? letter : *new_game.keys[k].text;
            } else if (keys[k].points == SlotPoints::value) {
                points += real_or_zero(v);
            } else if (keys[k].points == SlotPoints::at_two) {
                points += real_eq(real_or_zero(v), 2) ? 1 : 0;
            } else if (keys[k].key == "gamemode") {
                mode = v;
            }
        }

        std::string line =
            "-  " + name + " - " + string(floor(points / kFullPoints * 100)) + "% - ";
        for (int m = 0; m < 3; ++m)
            if (mode.is_real() && real_eq(mode.real(), m)) line += kModeNames[m];
        savedetails[static_cast<size_t>(i)] =
            damaged ? line + "\n   DAMAGED, COPIED ON SAVING TO\n   " + folder : line;
        saveused[static_cast<size_t>(i)] = 1;
    }
}

} // namespace kv
