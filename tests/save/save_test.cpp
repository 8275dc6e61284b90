// The save-slot file: the writer, the reader, the key table they share, and damaged, foreign and
// missing files.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <span>

#include "save_fixture.h"

namespace kv {
namespace {

using test::SaveTest;

constexpr const char* kSlot = "kavtalv1.txt";

// Every global of the key table, in table order.
std::vector<Value> table_values() {
    std::vector<Value> out;
    for (const SlotKey& k : slot_keys(global))
        out.push_back(k.text ? Value(*k.text) : Value(*k.real));
    return out;
}

Globals defaults() {
    Globals g;
    globals_set_defaults(g);
    return g;
}

TEST_F(SaveTest, SaveAndLoadRestoreEveryGlobalOfTheTableAndNothingElse) {
    // Each key at a value of its range that a new game does not give it: its top where it has one,
    // else one no other key holds.
    int n = 0;
    for (const SlotKey& k : slot_keys(global)) {
        if (k.text)
            *k.text = std::string(1, kSlotNameLetters[n % kSlotNameLetters.size()]);
        else if (std::isfinite(k.range.hi))
            *k.real = *k.real == k.range.hi ? k.range.lo : k.range.hi;
        else
            *k.real = 1000 + n + (k.range.whole ? 0 : 0.25);
        ++n;
    }
    const std::vector<Value> written = table_values();
    save_game(kSlot);

    globals_set_defaults(global);
    // Globals the file has no key for keep what they hold.
    global.levelTime[28] = 11;
    global.token[28] = 12;
    global.present[28] = 13;
    for (int i = 30; i <= 35; ++i)
        global.present[i] = i;
    global.tingSound = 99;
    load_game(kSlot);

    EXPECT_EQ(table_values(), written);
    EXPECT_DOUBLE_EQ(global.levelTime[28], 11);
    EXPECT_DOUBLE_EQ(global.token[28], 12);
    EXPECT_DOUBLE_EQ(global.present[28], 13);
    for (int i = 30; i <= 35; ++i)
        EXPECT_DOUBLE_EQ(global.present[i], i);
    EXPECT_DOUBLE_EQ(global.tingSound, 99);
    EXPECT_TRUE(debug_log_lines().empty());
}

TEST_F(SaveTest, TheMosquitoRideLevelsKeepTheirOwnBestTimes) {
    for (int i = 30; i <= 35; ++i)
        global.levelTime[i] = 100 * i;
    save_game(kSlot);
    globals_set_defaults(global);
    load_game(kSlot);
    for (int i = 30; i <= 35; ++i)
        EXPECT_DOUBLE_EQ(global.levelTime[i], 100 * i) << i;
}

TEST_F(SaveTest, ANewGameIsOneUppercaseHexLineOfTheDefaultsAndTheName) {
    global.savename = {"A", "B", "C"};
    save_game(kSlot);
    const std::string text = saved(kSlot);
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // tools/slot.py wrote the same game, independently of the writer.
    EXPECT_EQ(text, test::read_bytes(test::slot_fixture("new_abc.txt")));

    int map = ds_map_create();
    ASSERT_TRUE(ds_map_read(map, text));
    EXPECT_EQ(ds_map_size(map), 468);
    Globals expected = defaults();
    expected.savename = {"A", "B", "C"};
    for (const SlotKey& k : slot_keys(expected)) {
        const Value v = ds_map_find_value(map, k.key);
        EXPECT_EQ(v, k.text ? Value(*k.text) : Value(*k.real)) << k.key;
    }
    EXPECT_TRUE(ds_map_exists(map, "cage25"));
    EXPECT_TRUE(ds_map_exists(map, "cage250"));
    ds_map_destroy(map);
}

TEST_F(SaveTest, KeysInAnotherOrderLoadTheSame) {
    put_fixture("world1.txt", kSlot);
    load_game(kSlot);
    const std::vector<Value> in_order = table_values();
    EXPECT_DOUBLE_EQ(global.levelTime[3], 7321);
    EXPECT_DOUBLE_EQ(global.cage[2][5], 1);
    EXPECT_DOUBLE_EQ(global.cage[25][0], 0);

    // The same entries, last key first.
    int from = ds_map_create(), to = ds_map_create();
    ASSERT_TRUE(ds_map_read(from, saved(kSlot)));
    std::vector<SlotKey> keys = slot_keys(global);
    for (auto k = keys.rbegin(); k != keys.rend(); ++k)
        ds_map_add(to, k->key, ds_map_find_value(from, k->key));
    put(kSlot, ds_map_write(to));
    ds_map_destroy(from);
    ds_map_destroy(to);

    globals_set_defaults(global);
    load_game(kSlot);
    EXPECT_EQ(table_values(), in_order);
}

TEST_F(SaveTest, AbsentKeysReadAsZeroOrKeepTheDefaultWithALogLine) {
    put_fixture("foreign.txt", kSlot);
    global.levelTime.fill(5);
    global.magicianTime.fill(6);
    global.mamaUnlockWhich = 2;
    load_game(kSlot);
    for (int i : {0, 3, 27, 29, 30, 35, 36})
        EXPECT_DOUBLE_EQ(global.levelTime[i], 0) << i;
    for (double t : global.magicianTime)
        EXPECT_DOUBLE_EQ(t, 0);
    EXPECT_DOUBLE_EQ(global.mamaUnlockWhich, 0);
    EXPECT_DOUBLE_EQ(global.levelTime[28], 5); // no key at all
    // The required "tings" is missing: the default stands; the rest is loaded.
    EXPECT_DOUBLE_EQ(global.tings, 0);
    EXPECT_DOUBLE_EQ(global.levelcompleted[3], 1);
    EXPECT_EQ(global.savename[0], "J");
    EXPECT_EQ(log_lines_with(kSlot), 1);
    EXPECT_EQ(log_lines_with("lacks keys, which keep a new game's values: tings"), 1);
    EXPECT_EQ(log_lines_with("keys the game does not know: newerkey; it is kept aside"), 1);
}

// The map text `text` with the key `from` renamed to `to`, a key of the same length, in place:
// a map cannot hold a key twice, its text can.
std::string key_renamed_in_text(const std::string& text, const std::string& from,
                                const std::string& to) {
    auto hex = [](const std::string& key) {
        std::string out;
        for (unsigned char c : key) {
            out += "0123456789ABCDEF"[c >> 4];
            out += "0123456789ABCDEF"[c & 15];
        }
        return out;
    };
    // The key's length (4 bytes, little-endian) first, so that a longer key that begins with it
    // is not taken for it.
    const std::string length = hex(std::string{static_cast<char>(from.size()), 0, 0, 0});
    std::string out = text;
    const size_t at = text.find(length + hex(from));
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) out.replace(at + length.size(), hex(to).size(), hex(to));
    return out;
}

// A slot holding what the writer would drop (a key damaged in place, into one the game does not
// know or into another's, a value of the wrong kind) loads what it can, and is kept aside before
// the first write over it, the autosave's or the title menu's; a slot that only lacks keys is
// simply written over.
TEST_F(SaveTest, ASlotHoldingWhatAWriteWouldLoseIsKeptAsideBeforeItsFirstWrite) {
    const struct {
        const char* what;
        const char* key;
        const char* new_key; // the key it is stored under instead; "" when left out
        Value value;         // the value stored instead; undefined: its own
        const char* logged;
        bool kept;
    } cases[] = {
        {"a key the game does not know", "levelcompleted2", "levelcompletet2", Value(),
         "lacks keys, which keep a new game's values: levelcompleted2; it holds keys the game "
         "does not know: levelcompletet2; it is kept aside as damaged",
         true},
        {"a number stored as text", "tings", "tings", Value("412"),
         "values of the wrong kind under tings", true},
        {"a name letter stored as a number", "savename0", "savename0", Value(7.0),
         "values of the wrong kind under savename0", true},
        {"only a missing key", "levelcompleted2", "", Value(),
         "lacks keys, which keep a new game's values: levelcompleted2", false},
        // Renamed in the text, after the map is written: the slot holds levelcompleted1 twice.
        {"another key's name", "levelcompleted2", "levelcompleted1", Value(),
         "lacks keys, which keep a new game's values: levelcompleted2; it holds keys given more "
         "than once, of which no copy is read: levelcompleted1, while it lacks levelcompleted2; "
         "it is kept aside as damaged",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {kSlot, "kavtalv1.txt.damaged"})
            std::filesystem::remove(file_path(name));
        globals_set_defaults(global);
        debug_log_clear();
        int from = ds_map_create(), to = ds_map_create();
        ASSERT_TRUE(ds_map_read(from, test::read_bytes(test::slot_fixture("world1.txt"))));
        // A key renamed into another the slot holds is renamed in the text.
        const bool twice = ds_map_exists(from, c.new_key) && std::string(c.new_key) != c.key;
        for (const Value& key : ds_map_keys(from)) {
            const Value v = ds_map_find_value(from, key);
            if (key.str() != c.key || twice)
                ds_map_add(to, key, v);
            else if (*c.new_key)
                ds_map_add(to, c.new_key, c.value.is_undefined() ? v : c.value);
        }
        const std::string text =
            twice ? key_renamed_in_text(ds_map_write(to), c.key, c.new_key) : ds_map_write(to);
        ds_map_destroy(from);
        ds_map_destroy(to);
        put(kSlot, text);
        load_game(kSlot);
        EXPECT_DOUBLE_EQ(global.levelcompleted[3], 1); // the rest is loaded
        EXPECT_EQ(log_lines_with(kSlot), 1);
        EXPECT_EQ(log_lines_with(c.logged), 1) << testing::PrintToString(debug_log_lines());
        EXPECT_EQ(log_lines_with("kept:"), 0);

        global.tings = 9;
        save_game(kSlot);
        EXPECT_EQ(saved("kavtalv1.txt.damaged"), c.kept ? text : "");
        EXPECT_EQ(log_lines_with("kavtalv1.txt is damaged (it holds "), c.kept ? 1 : 0);
        EXPECT_EQ(entries(kSlot).at("tings"), Value(9.0));
        // The new file is the game's own: the next write keeps nothing aside.
        debug_log_clear();
        save_game(kSlot);
        EXPECT_EQ(log_lines_with("kept as"), 0);
    }
}

// A key damaged into another's name gives that key twice. Which copy is its own cannot be told
// from the file, so neither is read (the damaged copy standing first would grant what the key
// never held), and the log names the key the file lacks beside it, a best time's too.
TEST_F(SaveTest, AKeyGivenTwiceReadsNeitherCopyAndTheLogNamesTheKeyItLacks) {
    const std::string world1 = test::read_bytes(test::slot_fixture("world1.txt"));
    const struct {
        const char* key;  // the key damaged
        const char* into; // the key it reads as, now given twice
        double* lost;
        double* doubled;
        const char* logged;
    } cases[] = {
        {"levelcompleted0", "levelcompleted4", &global.levelcompleted[0], &global.levelcompleted[4],
         "lacks keys, which keep a new game's values: levelcompleted0; it holds keys given more "
         "than once, of which no copy is read: levelcompleted4, while it lacks levelcompleted0; "
         "it is kept aside as damaged"},
        {"levelTime3", "levelTime0", &global.levelTime[3], &global.levelTime[0],
         "holds keys given more than once, of which no copy is read: levelTime0, while it lacks "
         "levelTime3; it is kept aside as damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        globals_set_defaults(global);
        debug_log_clear();
        put(kSlot, key_renamed_in_text(world1, c.key, c.into));
        load_game(kSlot);
        EXPECT_DOUBLE_EQ(*c.lost, 0);
        EXPECT_DOUBLE_EQ(*c.doubled, 0);
        EXPECT_DOUBLE_EQ(global.levelcompleted[3], 1); // the rest is loaded
        EXPECT_EQ(log_lines_with(kSlot), 1);
        EXPECT_EQ(log_lines_with(c.logged), 1) << testing::PrintToString(debug_log_lines());
    }
}

// The game writes a slot as one line without a line end. A line end closing it, as an editor
// leaves one, is harmless; anything more after the first line is damage: the first line is
// loaded, and the file is kept aside byte for byte before the slot's first write, which writes
// the whole slot.
TEST_F(SaveTest, TextAfterTheFirstLineIsKeptAsideBeforeTheFirstWrite) {
    const std::string world1 = test::read_bytes(test::slot_fixture("world1.txt"));
    // The slot's entries on two lines: levelcompleted1 and tings on the second.
    int all = ds_map_create(), first = ds_map_create(), second = ds_map_create();
    ASSERT_TRUE(ds_map_read(all, world1));
    for (const Value& key : ds_map_keys(all))
        ds_map_add(key.str() == "levelcompleted1" || key.str() == "tings" ? second : first, key,
                   ds_map_find_value(all, key));
    const std::string line1 = ds_map_write(first), line2 = ds_map_write(second);
    ds_map_destroy(all);
    ds_map_destroy(first);
    ds_map_destroy(second);
    const struct {
        const char* what;
        std::string text;
        bool kept;
        double tings; // as loaded
    } cases[] = {
        {"a line end closing the line", world1 + "\n", false, 412},
        {"a line end of two characters", world1 + "\r\n", false, 412},
        {"two line ends", world1 + "\n\n", true, 412},
        {"a space after the line end", world1 + "\n ", true, 412},
        {"keys after a line end", line1 + "\n" + line2, true, 0},
        {"keys after a carriage return alone", line1 + "\r" + line2, true, 0},
        // Only the start of the file is read: the slot before its line end still loads.
        {"more than the file limit after the line end",
         world1 + "\n" + std::string(2 * kPlayerFileLimit, '7'), true, 412},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {kSlot, "kavtalv1.txt.damaged"})
            std::filesystem::remove(file_path(name));
        globals_set_defaults(global);
        debug_log_clear();
        put(kSlot, c.text);
        load_game(kSlot);
        EXPECT_DOUBLE_EQ(global.levelcompleted[3], 1);
        EXPECT_DOUBLE_EQ(global.tings, c.tings);
        EXPECT_EQ(log_lines_with(kSlot), c.kept ? 1 : 0);
        EXPECT_EQ(log_lines_with("holds text after its first line; it is kept aside as damaged"),
                  c.kept ? 1 : 0)
            << testing::PrintToString(debug_log_lines());

        save_game(kSlot);
        EXPECT_EQ(saved("kavtalv1.txt.damaged"), c.kept ? c.text : "");
        EXPECT_EQ(log_lines_with("kavtalv1.txt is damaged (it holds text after its first line)"),
                  c.kept ? 1 : 0);
        EXPECT_EQ(saved(kSlot).size(), world1.size());
    }
}

TEST_F(SaveTest, AValueOfTheWrongKindCountsAsAbsent) {
    struct Case {
        const char* key;
        Value stored;
        std::function<Value()> global_after;
        Value expected;
    };
    const Case cases[] = {
        {"gamemode", "1", [] { return Value(global.gamemode); }, 0.0},
        {"tings", "500", [] { return Value(global.tings); }, 0.0},
        {"levelTime4", "fast", [] { return Value(global.levelTime[4]); }, 0.0},
        {"savename1", 7.0, [] { return Value(global.savename[1]); }, "7"},
        // The text of a number is taken where it is a letter of a name, else a new game's "".
        {"savename2", 0.5, [] { return Value(global.savename[2]); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        globals_set_defaults(global);
        global.levelTime[4] = 9;
        debug_log_clear();
        Globals full = defaults();
        int map = ds_map_create();
        for (const SlotKey& k : slot_keys(full))
            ds_map_add(map, k.key,
                       k.key == c.key ? c.stored
                       : k.text       ? Value(*k.text)
                                      : Value(*k.real));
        put(kSlot, ds_map_write(map));
        ds_map_destroy(map);
        load_game(kSlot);
        EXPECT_EQ(c.global_after(), c.expected);
        // Named in the log: the file is kept aside before the next write drops the value.
        EXPECT_EQ(log_lines_with(std::string("values of the wrong kind under ") + c.key), 1);
    }
}

// A value outside the range of its key (not a number, not whole where it counts, beyond the
// game's modes, skins, states or health, or a count or time beyond the display's digits) takes a
// new game's value, and is named in the log; the file is kept aside byte for byte before the slot
// is next written. Values at the ends of their ranges load as they are.
TEST_F(SaveTest, AValueOutsideItsRangeTakesANewGamesValueAndTheFileIsKeptAside) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct Case {
        const char* key;
        Value stored;
        std::function<Value()> global_after;
    };
    auto real = [](double& g) { return [&g] { return Value(g); }; };
    auto text = [](std::string& g) { return [&g] { return Value(g); }; };
    const Case outside[] = {
        {"lives", nan, real(global.lives)},
        {"lives", 2.5, real(global.lives)},
        {"healthmax", -3.0, real(global.healthMax)},
        {"healthmax", 0.0, real(global.healthMax)},
        {"healthmax", 8.0, real(global.healthMax)},
        {"gamemode", 7.0, real(global.gamemode)},
        {"gamemode", 3.0, real(global.gamemode)},
        {"cage00", 7.0, real(global.cage[0][0])},
        {"levelcompleted0", 0.5, real(global.levelcompleted[0])},
        {"levelcompleted3", inf, real(global.levelcompleted[3])},
        {"tings", -1.0, real(global.tings)},
        {"tings", inf, real(global.tings)},
        {"mile0", 99.0, real(global.milestone[0])},
        {"mile1", 3.0, real(global.milestone[1])},
        {"skin", 99.0, real(global.skin)},
        {"skin", 24.0, real(global.skin)},
        {"skingnat", 5.0, real(global.skingnat)},
        {"skincheckpoint", 13.0, real(global.skincheckpoint)},
        {"unlock_skin0", nan, real(global.unlock_skin[0])},
        {"shop_item0", 3.0, real(global.shop_item[0])},
        {"magician0", -1.0, real(global.magician[0])},
        {"chaosevent", 4.0, real(global.chaosevent)},
        {"fennoraupgrade", 5.0, real(global.fennoraupgrade)},
        {"mamaside", 3.0, real(global.mamaUnlockWhich)},
        {"levelTime0", -1.0, real(global.levelTime[0])},
        {"magicianTime0", inf, real(global.magicianTime[0])},
        // The timers count whole steps: a best time of a fraction could never be beaten.
        {"levelTime0", 0.5, real(global.levelTime[0])},
        {"magicianTime5", 1.5, real(global.magicianTime[5])},
        // Counts past the display's nine digits.
        {"lives", 1e20, real(global.lives)},
        {"lives", 1e9, real(global.lives)},
        {"tings", 1e300, real(global.tings)},
        {"tings", 1e9, real(global.tings)},
        {"levelTime3", 1e300, real(global.levelTime[3])},
        {"levelTime36", 999999999.5, real(global.levelTime[36])},
        {"magicianTime23", 1e300, real(global.magicianTime[23])},
        {"mapx", nan, real(global.mapx)},
        {"mapy", -inf, real(global.mapy)},
        {"savename0", "AB", text(global.savename[0])},
        {"savename1", "a", text(global.savename[1])},
    };
    const Case inside[] = {
        {"lives", 0.0, real(global.lives)},
        {"healthmax", 1.0, real(global.healthMax)},
        {"healthmax", 7.0, real(global.healthMax)},
        {"gamemode", 2.0, real(global.gamemode)},
        {"tings", 999999999.0, real(global.tings)},
        {"lives", 999999999.0, real(global.lives)},
        {"levelTime3", 999999999.0, real(global.levelTime[3])},
        {"magicianTime23", 999999999.0, real(global.magicianTime[23])},
        {"mile0", 1.0, real(global.milestone[0])},
        {"skin", 23.0, real(global.skin)},
        {"skingnat", 4.0, real(global.skingnat)},
        {"skincheckpoint", 12.0, real(global.skincheckpoint)},
        {"shop_item0", 2.0, real(global.shop_item[0])},
        {"chaosevent", 3.0, real(global.chaosevent)},
        {"fennoraupgrade", 4.0, real(global.fennoraupgrade)},
        {"mamaside", 2.0, real(global.mamaUnlockWhich)},
        {"levelTime0", 1.0, real(global.levelTime[0])},
        {"mapx", -3.5, real(global.mapx)}, // the map tells a place on no node
        {"savename0", "!", text(global.savename[0])},
        {"savename1", "", text(global.savename[1])},
    };
    const std::string world1 = test::read_bytes(test::slot_fixture("world1.txt"));
    // World 1's game with the key's value replaced.
    auto with = [&world1](const Case& c) {
        int map = ds_map_create();
        EXPECT_TRUE(ds_map_read(map, world1));
        EXPECT_TRUE(ds_map_exists(map, c.key));
        ds_map_replace(map, c.key, c.stored);
        const std::string out = ds_map_write(map);
        ds_map_destroy(map);
        return out;
    };
    Globals fresh = defaults();
    std::map<std::string, Value> new_game;
    for (const SlotKey& k : slot_keys(fresh))
        new_game[k.key] = k.text ? Value(*k.text) : Value(*k.real);

    for (const bool fits : {false, true}) {
        for (const Case& c :
             fits ? std::span<const Case>(inside) : std::span<const Case>(outside)) {
            SCOPED_TRACE(c.key + (" = " + c.stored.text()));
            std::filesystem::remove(file_path("kavtalv1.txt.damaged"));
            globals_set_defaults(global);
            debug_log_clear();
            const std::string text = with(c);
            put(kSlot, text);
            load_game(kSlot);
            const Value taken = fits ? c.stored : new_game.at(c.key);
            EXPECT_EQ(c.global_after(), taken);
            EXPECT_DOUBLE_EQ(global.cage[2][5], 1); // the rest is loaded
            EXPECT_EQ(log_lines_with("File kavtalv1.txt holds values the game does not take, "
                                     "which take a new game's values: " +
                                     std::string(c.key) + " ("),
                      fits ? 0 : 1)
                << testing::PrintToString(debug_log_lines());
            EXPECT_EQ(log_lines_with("); it is kept aside as damaged before the slot is next "
                                     "written"),
                      fits ? 0 : 1)
                << testing::PrintToString(debug_log_lines());
            if (fits) {
                EXPECT_TRUE(debug_log_lines().empty());
            }

            save_game(kSlot);
            EXPECT_EQ(saved("kavtalv1.txt.damaged"), fits ? "" : text);
            EXPECT_EQ(entries(kSlot).at(c.key), taken);
        }
    }

    // Before the damage of a file cut short, in the same way.
    const std::string cut = with(outside[0]).substr(0, world1.find("6D617079") + 4);
    globals_set_defaults(global);
    debug_log_clear();
    put(kSlot, cut);
    load_game(kSlot);
    EXPECT_DOUBLE_EQ(global.lives, 10);
    EXPECT_EQ(log_lines_with("it is loaded as far as it reads, 375 of 468 keys, of which it holds "
                             "values the game does not take, which take a new game's values: "
                             "lives (nan, not a finite number), the others keep a new game's "
                             "values"),
              1)
        << testing::PrintToString(debug_log_lines());
}

// The log says what is wrong with each value the game does not take: a best time of a fraction
// of a step is not outside its range but not a whole number of steps.
TEST(SlotValues, WhatIsWrongWithAValueIsSaid) {
    Globals g = defaults();
    const std::vector<SlotKey> keys = slot_keys(g);
    auto key = [&keys](const std::string& name) -> const SlotKey& {
        return *std::find_if(keys.begin(), keys.end(),
                             [&name](const SlotKey& k) { return k.key == name; });
    };
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* key;
        Value stored;
        const char* why;
    } cases[] = {
        {"levelTime0", 0.5, "0.5, not a whole number of steps"},
        {"magicianTime5", 999999998.25, "999999998.25, not a whole number of steps"},
        {"lives", 2.5, "2.5, not a whole number"},
        {"levelTime3", 1e300, "1e+300, more than 999999999"},
        {"tings", -1.0, "-1, less than 0"},
        {"mapy", -inf, "-inf, not a finite number"},
        {"savename0", "AB", "not a letter of a name"},
        {"levelTime0", 7.0, ""},
        {"savename0", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unfit_value(key(c.key), c.stored), c.why) << c.key;
}

// Damaged before its first key: no game, nothing is taken from it.
TEST_F(SaveTest, AFileDamagedBeforeItsFirstKeyLoadsNothingAndStaysAsItIs) {
    const std::string good = test::read_bytes(test::slot_fixture("world1.txt"));
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not hex", "9201ZZ00" + good.substr(8)},
        {"wrong header", "93" + good.substr(2)},
        {"cut inside the first key", good.substr(0, 34)},
    };
    global.tings = 33;
    const std::vector<Value> before = table_values();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debug_log_clear();
        put(kSlot, c.text);
        load_game(kSlot);
        EXPECT_EQ(table_values(), before);
        EXPECT_EQ(log_lines_with("File kavtalv1.txt holds no save that can be read ("), 1);
        EXPECT_EQ(saved(kSlot), c.text);
    }
}

// World 1's game cut inside the key "mapy": what stands before the cut is the player's progress,
// and the keys after it take a new game's values, as the keys a file lacks do. The file itself
// is kept aside whole when the slot is next saved, and the new file holds what was read.
TEST_F(SaveTest, ACutFileLoadsTheKeysBeforeTheCutAndIsKeptAsideWhenSaved) {
    const std::string cut = test::read_bytes(test::slot_fixture("world1_cut_in_mapy.txt"));
    put(kSlot, cut);
    global.mapy = 40; // a global after the cut keeps its value
    global.milestone[0] = 0;
    load_game(kSlot);
    EXPECT_EQ(global.savename, (std::array<std::string, 3>{"J", "U", "N"}));
    EXPECT_DOUBLE_EQ(global.gamemode, 1);
    for (int level = 0; level < 4; ++level)
        EXPECT_DOUBLE_EQ(global.levelcompleted[static_cast<size_t>(level)], 1) << level;
    EXPECT_DOUBLE_EQ(global.cage[2][5], 1);
    EXPECT_DOUBLE_EQ(global.levelTime[3], 7321);
    EXPECT_DOUBLE_EQ(global.tings, 412);
    EXPECT_DOUBLE_EQ(global.lives, 7);
    EXPECT_DOUBLE_EQ(global.mapx, 110);
    EXPECT_DOUBLE_EQ(global.mapy, 40);
    EXPECT_DOUBLE_EQ(global.milestone[0], 0);
    const std::string of = " of " + std::to_string(slot_keys(global).size());
    EXPECT_EQ(log_lines_with("File kavtalv1.txt is damaged (entry 376" + of +
                             ": the text ends inside a key); it is loaded as far as it reads, 375" +
                             of +
                             " keys, the others keep a new game's values, and it is kept aside as "
                             "damaged before the slot is next written"),
              1)
        << testing::PrintToString(debug_log_lines());
    EXPECT_EQ(saved(kSlot), cut); // loading writes nothing

    save_game(kSlot);
    EXPECT_EQ(saved("kavtalv1.txt.damaged"), cut);
    EXPECT_EQ(entries(kSlot).at("tings"), Value(412.0));
    EXPECT_EQ(entries(kSlot).at("levelcompleted3"), Value(1.0));
    EXPECT_EQ(entries(kSlot).at("mapy"), Value(40.0));
}

// Damaged further on in other ways: the keys before the damage load all the same.
TEST_F(SaveTest, AFileDamagedPastItsFirstKeysLoadsTheKeysBeforeTheDamage) {
    const std::string good = test::read_bytes(test::slot_fixture("world1.txt"));
    const struct {
        const char* what;
        std::string text;
        double tings; // 412 in the file, at the end: read only when the damage comes after it
        const char* fault;
    } cases[] = {
        {"odd length", good.substr(0, good.size() - 1), 412, "an odd number of digits"},
        {"cut inside a value", good.substr(0, good.find("6D617079") + 20), 412,
         "the text ends inside a value"},
        {"trailing bytes", good + "00", 412,
         "1 bytes follow the last entry); it is loaded as far as it reads, 468 of 468 keys, and"},
        {"a line end inside", good.substr(0, 100) + "\n" + good.substr(100), 0,
         "the text ends inside a key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debug_log_clear();
        globals_set_defaults(global);
        put(kSlot, c.text);
        load_game(kSlot);
        EXPECT_EQ(global.savename[0], "J");
        EXPECT_DOUBLE_EQ(global.tings, c.tings);
        EXPECT_EQ(log_lines_with("File kavtalv1.txt is damaged ("), 1);
        EXPECT_EQ(log_lines_with(c.fault), 1) << testing::PrintToString(debug_log_lines());
        EXPECT_EQ(saved(kSlot), c.text);
    }
}

TEST_F(SaveTest, SavingOverADamagedFileKeepsItAsideFirst) {
    const std::string good = test::read_bytes(test::slot_fixture("world1.txt"));
    std::string bad_digit = good;
    bad_digit[500] = 'G';
    const struct {
        const char* what;
        std::string text;
        const char* kept_as;
    } cases[] = {
        {"empty", "", "kavtalv1.txt.damaged"},
        {"cut short", test::read_bytes(test::slot_fixture("damaged.txt")), "kavtalv1.txt.damaged"},
        {"a wrong digit", bad_digit, "kavtalv1.txt.damaged"},
        {"an extra digit", good.substr(0, 300) + "7" + good.substr(300), "kavtalv1.txt.damaged"},
        {"over the size limit", good + std::string(kPlayerFileLimit, '0'), "kavtalv1.txt.damaged"},
        {"a copy kept before", "not a save", "kavtalv1.txt.damaged.2"},
    };
    const std::string dir = file_path("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.kept_as) == "kavtalv1.txt.damaged")
            std::filesystem::remove(file_path(c.kept_as));
        put(kSlot, c.text);
        debug_log_clear();
        global.tings = 55;
        save_game(kSlot);
        EXPECT_EQ(saved(c.kept_as), c.text);
        EXPECT_EQ(entries(kSlot).at("tings"), Value(55.0));
        const auto lines = debug_log_lines();
        ASSERT_FALSE(lines.empty());
        const std::string& line = lines.back();
        EXPECT_NE(line.find(dir + "kavtalv1.txt is damaged ("), std::string::npos) << line;
        EXPECT_NE(line.find("kept as " + dir + c.kept_as + " before"), std::string::npos) << line;
        EXPECT_EQ(log_lines_with("kept as"), 1);

        // The new file is whole: the next save simply replaces it.
        debug_log_clear();
        save_game(kSlot);
        EXPECT_TRUE(debug_log_lines().empty());
    }
    wait_for_file_writes(); // the last save's temporary file is gone once it lands
    std::error_code ec;
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        names.insert(e.path().filename());
    EXPECT_EQ(names,
              (std::set<std::string>{kSlot, "kavtalv1.txt.damaged", "kavtalv1.txt.damaged.2"}));
}

// Once its copy is kept, and until the new file replaces it, the damaged file is still where it
// was: a game ended in between leaves the slot and its text. The save then keeps no second copy.
TEST_F(SaveTest, ADamagedSlotStaysInPlaceUntilItsNewFileReplacesIt) {
    const std::string cut = test::read_bytes(test::slot_fixture("world1_cut_in_mapy.txt"));
    put(kSlot, cut);
    ASSERT_TRUE(keep_damaged_slot(0));
    EXPECT_EQ(saved(kSlot), cut);
    EXPECT_EQ(saved("kavtalv1.txt.damaged"), cut);

    global.tings = 55;
    save_game(kSlot);
    EXPECT_EQ(entries(kSlot).at("tings"), Value(55.0));
    EXPECT_EQ(saved("kavtalv1.txt.damaged"), cut);
    EXPECT_FALSE(std::filesystem::exists(file_path("kavtalv1.txt.damaged.2")));
}

// Another game sharing the folder writes its good file over the slot while this game judges the
// slot's damage (its check of the entries is the moment between the read and the copy).
std::string other_path, other_bytes;
std::string the_other_game_writes(int) {
    std::string error;
    EXPECT_TRUE(write_file_safely(other_path, other_bytes, error)) << error;
    return "";
}

// The copy holds the bytes read and judged damaged, not whatever stands at the path by the time it
// is written: the other game's good file is never kept as damaged, nor the damaged one lost.
TEST_F(SaveTest, ACopyKeptAsideHoldsTheBytesJudgedNotAFileWrittenSince) {
    const std::string good = test::read_bytes(test::slot_fixture("world1.txt"));
    const std::string damaged = good + "\n\n"; // text after its first line
    const OwnedMap known;
    ASSERT_TRUE(ds_map_read(known, good));
    put(kSlot, damaged);
    other_path = file_path(kSlot);
    other_bytes = good;
    EXPECT_TRUE(keep_damaged_map_file(kSlot, known, the_other_game_writes));
    EXPECT_EQ(saved("kavtalv1.txt.damaged"), damaged);
    EXPECT_EQ(saved(kSlot), good);
}

TEST_F(SaveTest, ADamagedFileThatCannotBeKeptAsideIsNotWrittenOver) {
    put(kSlot, "damaged");
    put("kavtalv1.txt.damaged", "");
    for (int n = 2; n <= 1000; ++n)
        put("kavtalv1.txt.damaged." + std::to_string(n), "");
    save_game(kSlot);
    EXPECT_EQ(saved(kSlot), "damaged");
    EXPECT_EQ(log_lines_with("kavtalv1.txt is damaged ("), 1);
    EXPECT_EQ(log_lines_with("cannot be kept aside (every name up to "), 1);

    // A file too large to be held in memory and kept is not written over either.
    put(kSlot, "");
    std::filesystem::resize_file(file_path(kSlot), (64u << 20) + 1);
    debug_log_clear();
    save_game(kSlot);
    wait_for_file_writes();
    EXPECT_EQ(std::filesystem::file_size(file_path(kSlot)), (64u << 20) + 1);
    EXPECT_EQ(log_lines_with("kavtalv1.txt is damaged (it is larger than 67108864 bytes) and "
                             "cannot be kept aside; it is not written over"),
              1)
        << testing::PrintToString(debug_log_lines());
}

TEST_F(SaveTest, AMissingFileWritesOneDebugLineAndChangesNothing) {
    global.tings = 33;
    const std::vector<Value> before = table_values();
    load_game("kavtalv2.txt");
    EXPECT_EQ(table_values(), before);
    EXPECT_EQ(debug_log_lines(),
              std::vector<std::string>{"File kavtalv2.txt couldn't be located and loaded."});
}

TEST_F(SaveTest, AWriteThatCannotCompleteLeavesTheOldFile) {
    put_fixture("world1.txt", kSlot);
    const std::string old = saved(kSlot);
    global.tings = 999;

    // A file size limit below a slot's size: every write of a new file stops part way.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* previous = signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    save_game(kSlot);
    wait_for_file_writes(); // the write is the background writer's: the limit holds until it lands
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(saved(kSlot), old);
    EXPECT_GE(log_lines_with("kavtalv1.txt"), 1);
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(file_path(""), ec))
        EXPECT_EQ(e.path().filename(), kSlot) << "left behind";
}

TEST_F(SaveTest, ContinuingASlotLoadsItsFileAndMakesItCurrent) {
    put_fixture("world1.txt", "kavtalv3.txt");
    continue_slot(3);
    EXPECT_DOUBLE_EQ(global.currentsaveslot, 2);
    EXPECT_DOUBLE_EQ(global.tings, 412);
    EXPECT_EQ(slot_file(0), "kavtalv1.txt");
    global.tings = 7;
    EXPECT_TRUE(save_current_slot());
    EXPECT_EQ(entries("kavtalv3.txt").at("tings"), Value(7.0));
}

// Until a slot is chosen, the slot in use reads 0: a game started in a room without one writes
// nothing, not even over the first slot.
TEST_F(SaveTest, AGameWithoutAChosenSlotWritesNone) {
    put_fixture("world1.txt", kSlot);
    const std::string before = saved(kSlot);
    EXPECT_FALSE(save_current_slot());
    EXPECT_EQ(saved(kSlot), before);
    EXPECT_EQ(log_lines_with("No save slot was chosen in this game; nothing is saved"), 1);
    choose_slot(0);
    EXPECT_TRUE(save_current_slot());
    EXPECT_NE(saved(kSlot), before);
}

} // namespace
} // namespace kv
