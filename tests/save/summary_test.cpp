// The title menu's slot summary: the line and the used flag of each slot.
#include <cmath>
#include <cstdlib>

#include "save_fixture.h"

namespace kv {
namespace {

using test::SaveTest;

class SummaryTest : public SaveTest {
  protected:
    std::array<std::string, kSaveSlots> details{"-  EMPTY", "-  EMPTY", "-  EMPTY"};
    std::array<double, kSaveSlots> used{};

    // Writes a slot from the new game ABC with some keys changed.
    void slot_with(int index, std::vector<std::pair<std::string, Value>> changes) {
        int from = ds_map_create(), to = ds_map_create();
        ASSERT_TRUE(ds_map_read(from, test::read_bytes(test::slot_fixture("new_abc.txt"))));
        for (const SlotKey& k : slot_keys(global)) {
            Value v = ds_map_find_value(from, k.key);
            for (const auto& [key, value] : changes)
                if (key == k.key) v = value;
            ds_map_add(to, k.key, v);
        }
        put(slot_file(index), ds_map_write(to));
        ds_map_destroy(from);
        ds_map_destroy(to);
    }
    std::string line_of(std::vector<std::pair<std::string, Value>> changes) {
        slot_with(0, std::move(changes));
        get_savedetails(details, used);
        return details[0];
    }
};

TEST_F(SummaryTest, LinesOfUsedSlots) {
    // A new game has 3 points, its first skins.
    const std::string damaged =
        "\n   DAMAGED, COPIED ON SAVING TO\n   " + folder_for_menu(file_path(""));
    const struct {
        const char* what;
        std::vector<std::pair<std::string, Value>> changes;
        std::string line;
    } cases[] = {
        {"new game", {}, "-  ABC - 0% - CASUAL"},
        {"classic", {{"gamemode", 1.0}}, "-  ABC - 0% - CLASSIC"},
        {"demise", {{"gamemode", 2.0}}, "-  ABC - 0% - DEMISE"},
        // 3 + 11 = 14 points: floor(3.98)
        {"values add",
         {{"levelcompleted0", 1.0},
          {"cage275", 1.0},
          {"token40", 1.0},
          {"fennoraupgrade", 4.0},
          {"unlock_checkpoint12", 1.0},
          {"quilbo_item1", 1.0},
          {"present36", 1.0},
          {"pink2", 1.0}},
         "-  ABC - 3% - CASUAL"},
        {"not counted",
         {{"levelTime0", 5000.0},
          {"tings", 999.0},
          {"masterkey", 1.0},
          {"mile3", 2.0},
          {"unlock_skin23", 1.0},
          {"shop_item5", 2.0},
          {"healthmax", 7.0}},
         "-  ABC - 0% - CASUAL"},
        // A value of the wrong kind: the file is kept aside before it is written.
        {"name letters as text",
         {{"savename0", 5.0}, {"savename2", ""}},
         "-  5B - 0% - CASUAL" + damaged},
        // Values outside their range count as loading gives them, a new game's, and the file is
        // kept aside before it is written.
        {"another mode", {{"gamemode", 7.0}}, "-  ABC - 0% - CASUAL" + damaged},
        {"flags beyond 1",
         {{"levelcompleted0", HUGE_VAL}, {"cage00", 7.0}, {"pink0", std::nan("")}},
         "-  ABC - 0% - CASUAL" + damaged},
        {"two letters", {{"savename0", "AB"}, {"savename1", "b"}}, "-  C - 0% - CASUAL" + damaged},
    };
    for (const auto& c : cases)
        EXPECT_EQ(line_of(c.changes), c.line) << c.what;
}

TEST_F(SummaryTest, PointsRoundDown) {
    // From the full game (352 points): one point less is 99%. The shop's upgrades and the
    // magician levels count only at 2; the last skin does not count.
    put_fixture("all_flags.txt", "kavtalv1.txt");
    int map = ds_map_create();
    ASSERT_TRUE(ds_map_read(map, saved("kavtalv1.txt")));
    const struct {
        const char* key;
        double value;
        const char* percent;
    } cases[] = {{"shop_item3", 1, "99%"},     {"magician5", 1, "99%"},
                 {"cage00", 0, "99%"},         {"fennoraupgrade", 3, "99%"},
                 {"unlock_skin23", 0, "100%"}, {"shop_item4", 2, "100%"}};
    for (const auto& c : cases) {
        int copy = ds_map_create();
        ds_map_read(copy, ds_map_write(map));
        ds_map_replace(copy, c.key, c.value);
        put("kavtalv1.txt", ds_map_write(copy));
        ds_map_destroy(copy);
        get_savedetails(details, used);
        EXPECT_EQ(details[0], std::string("-  ALL - ") + c.percent + " - CASUAL") << c.key;
    }
    ds_map_destroy(map);
}

TEST_F(SummaryTest, SlotsAreReadIndependentlyAndLoadNothing) {
    put_fixture("all_flags.txt", "kavtalv1.txt");
    put_fixture("new_abc.txt", "kavtalv3.txt");
    global.tings = 5;
    global.levelcompleted[2] = 1;
    const Globals before = global;
    get_savedetails(details, used);
    EXPECT_EQ(details, (std::array<std::string, 3>{"-  ALL - 100% - CASUAL", "-  EMPTY",
                                                   "-  ABC - 0% - CASUAL"}));
    EXPECT_EQ(used, (std::array<double, 3>{1, 0, 1}));
    EXPECT_DOUBLE_EQ(global.tings, 5);
    EXPECT_EQ(global.levelcompleted, before.levelcompleted);
    EXPECT_EQ(global.savename, before.savename);
    EXPECT_DOUBLE_EQ(global.gamemode, before.gamemode);
    // A missing file says nothing.
    EXPECT_EQ(log_lines_with("kavtalv2.txt"), 0);
}

// A file that holds no game (damaged before its first key) is not a used slot; one damaged
// further on loads the keys before the damage, and one that loads whole but would be kept aside
// before it is written (a key the game does not know, text after its first line) loads as it is:
// both are used and say they are damaged. Each says when the file is copied aside, and where to.
TEST_F(SummaryTest, DamagedFilesSayWhereTheyAreKeptAndAbsentKeysCountAsZero) {
    const std::string folder = folder_for_menu(file_path(""));
    const std::string unread = "-  DAMAGED\n   COPIED ON CHOOSING TO\n   " + folder;
    const std::string damaged = "\n   DAMAGED, COPIED ON SAVING TO\n   " + folder;
    const std::string world1 = test::read_bytes(test::slot_fixture("world1.txt"));
    const struct {
        const char* what;
        std::string text;
        std::string line;
        double used;
    } cases[] = {
        {"empty", "", unread, 0},
        {"cut inside the first key", world1.substr(0, 34), unread, 0},
        // the name and the mode stand before the cut; the levels, cages and skins do not
        {"cut short", test::read_bytes(test::slot_fixture("damaged.txt")),
         "-  ABC - 0% - CASUAL" + damaged, 1},
        // before mapy: 4 levels + 3 cages, the skins after it
        {"cut inside mapy", test::read_bytes(test::slot_fixture("world1_cut_in_mapy.txt")),
         "-  JUN - 1% - CLASSIC" + damaged, 1},
        // foreign: 3 + 4 levels + 3 cages = 10 points
        {"a key the game does not know", test::read_bytes(test::slot_fixture("foreign.txt")),
         "-  JUN - 2% - CLASSIC" + damaged, 1},
        {"text after its line", world1 + "\n" + world1, "-  JUN - 2% - CLASSIC" + damaged, 1},
        {"a line end closing its line", world1 + "\n", "-  JUN - 2% - CLASSIC", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put("kavtalv1.txt", c.text);
        details[0] = "-  EMPTY";
        used[0] = 0;
        get_savedetails(details, used);
        EXPECT_EQ(details[0], c.line);
        EXPECT_EQ(used[0], c.used);
        // Reading leaves the file as it is.
        EXPECT_EQ(saved("kavtalv1.txt"), c.text);
    }
}

// The folder as the menu names it: the home folder as "~", a long one by its end.
TEST_F(SummaryTest, TheFolderIsShownShortEnoughToFit) {
    const char* home = std::getenv("HOME");
    const std::string saved_home = home ? home : "";
    setenv("HOME", "/home/player", 1);
    const struct {
        const char* folder;
        const char* shown;
    } cases[] = {
        {"/home/player/.local/share/kavlin/", "~/.local/share/kavlin/"},
        {"/home/playera/saves/", "/home/playera/saves/"},
        {"/tmp/saves/", "/tmp/saves/"},
        {"/media/usb/games/kavlin_saves/", "/media/usb/games/kavlin_saves/"}, // 30 fit
        {"/media/usb/games/kavlin_saves2/", "...ia/usb/games/kavlin_saves2/"},
        {"/media/usb/games/a_long_folder_for/kavlin/", "...s/a_long_folder_for/kavlin/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folder_for_menu(c.folder), c.shown) << c.folder;
    setenv("HOME", "/home/player/", 1);
    EXPECT_EQ(folder_for_menu("/home/player/kavlin/"), "~/kavlin/");
    if (home)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}

} // namespace
} // namespace kv
