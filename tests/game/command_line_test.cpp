// The executable's command line and start: bad numbers, empty values and impossible
// screenshots are usage errors (exit 2), a damaged data folder (its tables, or the first room's
// file) or a room file given with faults stops the game before any room with one message naming
// the file and line (exit 1). Runs the
// kavlin built beside this test.
#include <gtest/gtest.h>

#include "common/table_cuts.h"
#include "common/temp_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include "kavlin_data_dir.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

const std::string kSource = fs::path(KAVLIN_DATA_DIR).parent_path().string();

struct Outcome {
    int code = -1;
    std::string output; // standard error and standard output together
};

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the game at `game` with `args`.
Outcome run_kavlin_at(const std::string& game, const std::vector<std::string>& args) {
    std::string command = quoted(game);
    for (const auto& a : args)
        command += " " + quoted(a);
    Outcome r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// Runs the kavlin built beside this test.
Outcome run_kavlin(const std::vector<std::string>& args) {
    return run_kavlin_at((fs::read_symlink("/proc/self/exe").parent_path() / "kavlin").string(),
                         args);
}

// A data folder at `data` whose `copied` entries are copies of the game's, to be damaged, and
// whose others are links to the game's.
void copy_data(const std::string& data, const std::vector<std::string>& copied) {
    fs::create_directory(data);
    for (const auto& e : fs::directory_iterator(KAVLIN_DATA_DIR)) {
        const fs::path name = e.path().filename();
        if (std::find(copied.begin(), copied.end(), name.string()) != copied.end())
            fs::copy(e.path(), data / name, fs::copy_options::recursive);
        else
            fs::create_symlink(e.path(), data / name);
    }
}

// `text` with `from` (which must be there) replaced by `to`, and the line `from` starts on.
std::pair<std::string, std::string> damaged(const std::string& text, const std::string& from,
                                            const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    std::string out = text;
    if (at != std::string::npos) out.replace(at, from.size(), to);
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
    return std::pair{out, std::to_string(line)};
}

// `text` up to the end of `last`, which must be there.
std::string cut_after(const std::string& text, const std::string& last) {
    const size_t at = text.find(last);
    EXPECT_NE(at, std::string::npos) << last;
    return text.substr(0, at == std::string::npos ? 0 : at + last.size());
}

using test::cut_after_rows;
using test::text_of;
using test::without_row;

class CommandLineTest : public ::testing::Test {
  protected:
    // A headless run in a fresh player's folder.
    Outcome headless(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--save-dir", dir_ + "/save"});
        return run_kavlin(args);
    }
    const test::TempFolder folder_{"kavlin_cli_"};
    const std::string dir_ = folder_.path();
};

TEST_F(CommandLineTest, BadNumbersAndEmptyValuesAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--steps", "99999999999999999999"}, "--steps needs a whole number"},
        {{"--steps", "-1"}, "--steps needs a whole number"},
        {{"--steps", " 6"}, "--steps needs a whole number"},
        {{"--steps", "+6"}, "--steps needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--scale", "4294967298"}, "--scale needs 1 to 8"},
        {{"--room", "4294967302"}, "no room 4294967302"},
        {{"--room", " 6"}, "no room  6"},
        {{"--room", "+6"}, "no room +6"},
        {{"--room", "-0"}, "no room -0"},
        {{"--room", ""}, "--room needs a room number or name"},
        {{"--room-file", ""}, "--room-file needs a path"},
        {{"--input", ""}, "--input needs a path"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--dump", ""}, "--dump needs a kind name"},
        {{"--screenshot", "18446744073709551616:x.png"}, "--screenshot needs STEP:PATH"},
        {{"--steps", "10", "--screenshot", "11:x.png"},
         "--screenshot step 11 comes after the last step, 10"},
        {{"--screenshot", "601:x.png"}, "--screenshot step 601 comes after the last step, 600"},
    };
    for (const Case& c : cases) {
        Outcome r = headless(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args) + "\n" + r.output);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.output.find("kavlin: " + c.message), std::string::npos);
        EXPECT_NE(r.output.find("usage: kavlin"), std::string::npos);
    }
    // The same numbers written plainly are taken.
    Outcome r = headless({"--steps", "10", "--seed", "18446744073709551615", "--room", "0",
                          "--screenshot", "10:" + dir_ + "/shot.png"});
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::is_regular_file(dir_ + "/shot.png"));
}

TEST_F(CommandLineTest, InputsThatCannotBeUsedStopTheRunNamingTheirLine) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--input", dir_}, dir_ + ": is not a regular file"},
        {{"--input", "/dev/zero"}, "/dev/zero: is not a regular file"},
        {{"--input", kSource + "/tests/data/bad_line_script.txt"},
         kSource + "/tests/data/bad_line_script.txt:3: unknown change 'jump'"},
    };
    for (const Case& c : cases) {
        Outcome r = headless(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args) + "\n" + r.output);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.output.find(c.message), std::string::npos);
    }
}

TEST_F(CommandLineTest, ADamagedDataFolderStopsTheGameWithOneMessage) {
    // The game's data folder, its object table and its room files copied so that they can be
    // damaged.
    const std::string data = dir_ + "/data";
    fs::create_directory(data);
    for (const auto& e : fs::directory_iterator(KAVLIN_DATA_DIR)) {
        const fs::path name = e.path().filename();
        if (name == "objects.tsv" || name == "rooms")
            fs::copy(e.path(), data / name, fs::copy_options::recursive);
        else
            fs::create_symlink(e.path(), data / name);
    }
    const std::string table = data + "/objects.tsv";
    std::string objects, line;
    for (std::ifstream in(table); std::getline(in, line);)
        if (line.find("\toPlayer\t") == std::string::npos) objects += line + "\n";
    auto expect_stop = [&](const std::string& message, std::vector<std::string> args = {}) {
        args.insert(args.end(), {"--data-dir", data, "--steps", "5"});
        Outcome r = headless(args);
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_EQ(r.output.rfind("kavlin: the game's data is damaged: " + message, 0), 0u)
            << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    };
    const std::string original = [&] {
        std::ifstream in(table);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const std::pair<std::string, std::string> tables[] = {
        {objects, table + ": kind oPlayer has no row in the object table"},
        {"", table + ": no header line"},
        {"\x01junk\n", table + ":1: expected the header"},
    };
    for (const auto& [text, message] : tables) {
        std::ofstream(table, std::ios::binary) << text;
        expect_stop(message);
    }
    fs::remove(table);
    fs::create_directory(table);
    expect_stop(table + ": is not a regular file");
    fs::remove(table);
    std::ofstream(table, std::ios::binary) << original;

    // A damaged room file is read only when its room is entered: a run elsewhere starts, and a
    // run that starts in that room stops before it with the fault's file and line.
    const std::string room = data + "/rooms/caves/Caves2_5.room";
    int lines = 0;
    for (std::ifstream in(room); std::getline(in, line);)
        ++lines;
    std::ofstream(room, std::ios::app) << "instance oPlayer at 0 -2147483648\n";
    Outcome elsewhere = headless({"--data-dir", data, "--steps", "5"});
    EXPECT_EQ(elsewhere.code, 0) << elsewhere.output;
    expect_stop(room + ": line " + std::to_string(lines + 1) + ": expected \"at <x> <y>\"",
                {"--room", "Caves2_5"});
}

// Every fault of the first room stops the game before it, naming the file and the line (exit 1):
// a fault of its text, a name no table holds, a setting of the wrong type, a header whose number
// is not the room table's, a file that is missing, a rule of what the game needs of a room; for a
// room of the table (--room) and for a file given (--room-file) alike.
TEST_F(CommandLineTest, EveryFaultOfTheFirstRoomStopsTheGameNamingItsFileAndLine) {
    const std::string damaged = kSource + "/tests/fuzz/room_file/";
    const std::string data = dir_ + "/data", jungle = data + "/rooms/jungle";
    fs::create_directories(jungle);
    for (const auto& e : fs::directory_iterator(KAVLIN_DATA_DIR))
        if (e.path().filename() != "rooms")
            fs::create_symlink(e.path(), data / e.path().filename());
    for (const auto& e : fs::directory_iterator(std::string(KAVLIN_DATA_DIR) + "/rooms"))
        if (e.path().filename() != "jungle")
            fs::create_directory_symlink(e.path(), fs::path(data) / "rooms" / e.path().filename());
    for (const auto& e : fs::directory_iterator(std::string(KAVLIN_DATA_DIR) + "/rooms/jungle"))
        if (e.path().filename() != "Jungle1_2.room")
            fs::create_symlink(e.path(), jungle / e.path().filename());
    const std::string room = jungle + "/Jungle1_2.room";
    const std::string quoted =
        ": line 81: obj = \"oGrumbletWalk\" is a text, but oAppear_common takes a kind's name or a "
        "number";
    const std::string unknown =
        ": line 81: the value of obj is neither a number nor a string in quotes "
        "nor the name of a kind, sprite, sound or room: oGrumbletWlak";
    const struct {
        std::string file, fault; // what stands for Jungle1_2's file ("": none), after its path
    } cases[] = {
        {damaged + "next_room_obj_quoted.room", quoted},
        {damaged + "next_room_obj_unknown_name.room", unknown},
        {damaged + "next_room_other_number.room",
         ": line 11: the file gives room 8 Jungle1_2, but the room table gives room 7 Jungle1_2"},
        {"", ": "},
        // What the game needs of a room, named by the line that breaks it.
        {damaged + "next_room_second_hero.room",
         ": line 113: the room has 2 heroes oPlayer; at most one"},
        {damaged + "next_room_partset_plain_sprite.room",
         ": line 114: partset = spr_key is a sprite of kind \"sprite\", but oEnemyDead takes a "
         "part "
         "sheet for partset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove(room);
        if (!c.file.empty()) fs::copy_file(c.file, room);
        Outcome r = headless({"--data-dir", data, "--steps", "5", "--room", "Jungle1_2"});
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_EQ(r.output.rfind("kavlin: the game's data is damaged: " + room + c.fault, 0), 0u)
            << r.output;
    }
    const struct {
        std::string file, fault;
    } given[] = {
        {damaged + "next_room_obj_quoted.room", quoted},
        {damaged + "next_room_obj_unknown_name.room", unknown},
        {kSource + "/tests/data/huge_position.room",
         ": line 5: expected \"at <x> <y>\" with numbers from -1e6 to 1e6"},
        {damaged + "rules_two_heroes.room",
         ": line 15: the room has 2 heroes oPlayer; at most one"},
        {dir_ + "/no_such.room", ": "},
    };
    for (const auto& c : given) {
        Outcome r = headless({"--steps", "5", "--room-file", c.file});
        SCOPED_TRACE(r.output);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.output.rfind("kavlin: the room file has faults: " + c.file + c.fault, 0), 0u);
    }
}

// What one table names in another is checked at the start, and a table that names what is not
// there (or holds no rows to start from) stops the game naming its file, and its line where a
// line holds the fault.
TEST_F(CommandLineTest, TablesThatDisagreeStopTheGameNamingTheFileAndLine) {
    const std::string data = dir_ + "/data";
    copy_data(data, {"sprites.tsv", "objects.tsv", "rooms.tsv", "game"});
    const std::string sprites = data + "/sprites.tsv", objects = data + "/objects.tsv",
                      rooms = data + "/rooms.tsv", skins = data + "/game/skins.tsv",
                      achievements = data + "/game/achievements.tsv";
    const std::string idle =
        "0\tspr_player_idle\tanimation state\t14\t70\t73\t42\t72\t29\t0\t54\t72\t60\t0";
    const auto [idle_100, idle_line] =
        damaged(text_of(sprites), idle,
                "0\tspr_player_idle\tanimation state\t100\t70\t73\t42\t72\t29\t0\t54\t72\t60\t0");
    const auto [idle_hex, hex_line] =
        damaged(text_of(sprites), idle,
                "0\tspr_player_idle\tanimation state\t14\t70\t73\t42\t72\t29\t0\t54\t72\t0x1p3\t0");
    const auto [skin_gone, skin_line] = damaged(text_of(skins), "hero\t0\t78\n", "hero\t0\t9999\n");
    // The default hero's part sheet and the moth's one short of the subimages their animations
    // draw (the tables as they are, the last run below, hold just enough).
    const auto [skin0_short, skin0_line] =
        damaged(text_of(sprites), "78\tspr_player_skin0\tpart sheet\t145\t",
                "78\tspr_player_skin0\tpart sheet\t144\t");
    const auto [moth_short, moth_line] =
        damaged(text_of(sprites), "262\tspr_moth_parts\tpart sheet\t28\t",
                "262\tspr_moth_parts\tpart sheet\t27\t");
    const std::string figures = data + "/art/figures.tsv";
    const std::string moth_figure_line = damaged(text_of(figures), "\n262\tmoth\t", "").second;
    const auto [player_gone, player_line] =
        damaged(text_of(objects), "\toPlayer\t-\t-1\t", "\toPlayer\t-\t9999\t");
    const auto [block_mask_gone, block_line] =
        damaged(text_of(objects), "\toBlockHalf\t-\t-1\t1262\t", "\toBlockHalf\t-\t-1\t9999\t");
    const struct {
        std::string path, text, message;
    } cases[] = {
        {sprites, idle_100,
         sprites + ":" + idle_line +
             ": sprite 0 has 100 frames, but the animation it paces, anim_player_idle, has 14"},
        {sprites, idle_hex,
         sprites + ":" + hex_line + ": speed \"0x1p3\" is not a number from 0 to 1000"},
        {skins, skin_gone,
         skins + ":" + skin_line + ": sprite 9999 is not a part sheet of the sprite table"},
        {sprites, skin0_short,
         skins + ":" + skin_line + ": sprite 78 has 144 frames in the sprite table (" + sprites +
             ":" + skin0_line + "), but the hero's animations draw its subimages up to 144"},
        // The figure's line names the animation that draws the highest subimage.
        {sprites, moth_short,
         figures + ":" + std::to_string(std::stoi(moth_figure_line) + 1) +
             ": sprite 262 has 27 frames in the sprite table (" + sprites + ":" + moth_line +
             "), but anim_moth_"},
        {objects, player_gone,
         objects + ":" + player_line + ": sprite 9999 is not in the sprite table"},
        {objects, block_mask_gone,
         objects + ":" + block_line + ": mask 9999 is not in the sprite table"},
        {rooms, "number\tname\tworld\n", rooms + ": holds no rooms"},
        // Well formed but cut short after a whole row: rooms the game's code is written for
        // are missing, which is a damaged install and no slip of the code.
        {rooms, cut_after(text_of(rooms), "\n107\tCake1_3\tcake\n"),
         rooms + ": lacks rooms the game's code is written for: "},
        // Even the last room, which no code of its own names.
        {rooms, cut_after(text_of(rooms), "\n177\tEnding3\tending\n"),
         rooms + ": lacks rooms the game's code is written for: 178 Blank;"},
        {achievements, "number\tname\ttitle\tdescription\n0\tA\tA\tA\n",
         achievements + ": index 1 is missing"},
        // A table of its header alone lacks every row.
        {achievements, "number\tname\ttitle\tdescription\n", achievements + ": index 0 is missing"},
    };
    for (const auto& c : cases) {
        const std::string original = text_of(c.path);
        std::ofstream(c.path, std::ios::binary) << c.text;
        Outcome r = headless({"--data-dir", data, "--steps", "5"});
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_EQ(r.output.rfind("kavlin: the game's data is damaged: " + c.message, 0), 0u)
            << r.output;
        std::ofstream(c.path, std::ios::binary) << original;
    }
    Outcome r = headless({"--data-dir", data, "--steps", "5"});
    EXPECT_EQ(r.code, 0) << r.output;
}

// A table cut short after a whole row stops the game naming that table (exit 1), not a table read
// after it that names what it lacks, nor a room file: a table of what the game's code names
// (sprites, sounds, worlds' palettes, music styles, world looks) lacks some of them, a looks table
// the looks of sprites or sounds the game draws or plays, or is not the table the game was built
// with. A name that is not a name (a control
// character in it) stops the game too, and every message shows a control character of a cell as
// its escape, so that printing it cannot clear the terminal.
TEST_F(CommandLineTest, ATableCutShortOrANameThatIsNoNameStopsTheGameNamingTheTable) {
    const std::string data = dir_ + "/data", art = data + "/art";
    copy_data(data, {"sprites.tsv", "sounds.tsv", "objects.tsv", "rooms.tsv", "game", "art"});
    const std::string written_for = " the game's code is written for: ";
    // A looks table whose cut leaves only sprites lacking their looks, which a table read after
    // it finds, is named as the table the game was not built with.
    const std::string cut = ": is not the table this game was built with (it has ";
    const struct {
        std::string table;
        int rows;
        std::string message;
    } cuts[] = {
        {"sprites.tsv", 142, data + "/sprites.tsv: lacks sprites" + written_for},
        {"sprites.tsv", 713, data + "/sprites.tsv: lacks sprites" + written_for},
        {"sprites.tsv", 1283, data + "/sprites.tsv: lacks sprites" + written_for},
        {"sounds.tsv", 36, data + "/sounds.tsv: lacks sounds" + written_for + "36 snd_"},
        {"sounds.tsv", 183, data + "/sounds.tsv: lacks sounds" + written_for},
        {"sounds.tsv", 330, data + "/sounds.tsv: lacks sounds" + written_for},
        {"art/backdrop_palettes.tsv", 5,
         art + "/backdrop_palettes.tsv: lacks worlds" + written_for},
        {"art/music_styles.tsv", 10, art + "/music_styles.tsv: lacks music styles" + written_for},
        {"art/world_looks.tsv", 5, art + "/world_looks.tsv: lacks world looks" + written_for},
        {"art/part_looks.tsv", 198, art + "/part_looks.tsv" + cut},
        {"art/part_looks.tsv", 2066, art + "/part_looks.tsv" + cut},
        {"art/sprite_words.tsv", 119, art + "/sprite_words.tsv" + cut},
        {"art/scene_looks.tsv", 44, art + "/scene_looks.tsv" + cut},
        {"art/sprite_looks.tsv", 58, art + "/sprite_looks.tsv" + cut},
        {"art/no_looks.tsv", 2, art + "/no_looks.tsv" + cut},
        {"art/figures.tsv", 150, art + "/figures.tsv" + cut},
        {"art/backdrop_layers.tsv", 50, art + "/backdrop_layers.tsv: lacks the roles of layers: "},
        {"art/sound_looks.tsv", 100, art + "/sound_looks.tsv: lacks the looks of sounds: "},
        // The pose pictures past the cut would go undrawn, their parts drawn as the sheet gives.
        {"art/pose_parts.tsv", 5,
         art + "/pose_parts.tsv: no row gives subimage 5 of spr_bouldrek_poses to a frame"},
    };
    const auto expect_stop = [&](const std::string& path, const std::string& text,
                                 const std::string& message) {
        SCOPED_TRACE(path);
        const std::string original = text_of(path);
        std::ofstream(path, std::ios::binary) << text;
        Outcome r = headless({"--data-dir", data, "--steps", "5"});
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_EQ(r.output.rfind("kavlin: the game's data is damaged: " + message, 0), 0u)
            << r.output;
        EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << r.output;
        std::ofstream(path, std::ios::binary) << original;
    };
    for (const auto& c : cuts)
        expect_stop(data + "/" + c.table, cut_after_rows(text_of(data + "/" + c.table), c.rows),
                    c.message);

    // A figure's row lost: the figure is named as the table lost it, not the pose table whose rows
    // its sheets no longer play.
    const std::string figures = art + "/figures.tsv";
    expect_stop(figures, without_row(text_of(figures), "710\thonker\t"),
                figures + cut + "157 lines");

    // The escape sequence that clears a terminal, in a name.
    const std::string clear = "\x1b[2J", shown = "\\x1B[2J";
    const std::string sprites = data + "/sprites.tsv", sounds = data + "/sounds.tsv",
                      levels = data + "/game/levels.tsv", objects = data + "/objects.tsv",
                      rooms = data + "/rooms.tsv", achievements = data + "/game/achievements.tsv";
    const struct {
        std::string path, from, to, message;
    } names[] = {
        {sprites, "\tspr_player_walk\t", "\tspr_player_walk" + clear + "\t",
         ": sprite 1's name \"spr_player_walk" + shown + "\" is not a name"},
        {sounds, "\tsnd_hit\t", "\tsnd" + clear + "\t", ": sound 38's name \"snd" + shown + "\""},
        {levels, "\tANGUISH LAGOON\t", "\tANGUISH" + clear + " LAGOON\t",
         ": name \"ANGUISH" + shown +
             " LAGOON\" holds byte 0x1B at its character 8, which the "
             "game's fonts cannot draw"},
        {levels, "\tANGUISH LAGOON\t", "\tANGUISH\x7f\t", ": name \"ANGUISH\\x7F\""},
        // A text the player reads with a byte the fonts hold no glyph for: a control character,
        // or one above '~'.
        {data + "/game/worlds.tsv", "\tTHE VERDANT JUNGLE\t", "\tTHE VERDA\xffNT JUNGLE\t",
         ": name \"THE VERDA\\xFFNT JUNGLE\" holds byte 0xFF at its character 10"},
        {achievements, "\tMASTER OF TUNEVALE\t", "\tMASTER OF" + clear + " TUNEVALE\t",
         ": title \"MASTER OF" + shown + " TUNEVALE\" holds byte 0x1B at its character 10"},
        {achievements, "\tCOMPLETE ALL TUNEVALE|LEVELS\n", "\tCOMPLETE ALL TUNEVALE|LEVELS\x80\n",
         ": description \"COMPLETE ALL TUNEVALE|LEVELS\\x80\" holds byte 0x80 at its character 29"},
        {art + "/sprite_words.tsv", "\tKAVLIN\n", "\tKAV\x1bLIN\n",
         ": text \"KAV\\x1BLIN\" holds byte 0x1B at its character 4"},
        {objects, "\toPlayer\t", "\toPlayer" + clear + "\t",
         ": name \"oPlayer" + shown + "\" is not a kind name"},
        {rooms, "\tCake1_3\t", "\tCake1_3" + clear + "\t",
         ": name \"Cake1_3" + shown + "\" is not a room name"},
    };
    for (const auto& n : names) {
        const auto [text, line] = damaged(text_of(n.path), n.from, n.to);
        expect_stop(n.path, text, n.path + ":" + line + n.message);
    }
    // A world look's room prefix that begins no room's name leaves its rooms to another look.
    const std::string world_looks = art + "/world_looks.tsv";
    for (const auto& [prefix, named] :
         {std::pair<std::string, std::string>{"Bonus\x1bToys", "Bonus\\x1BToys"},
          {"anim_nosuch", "anim_nosuch"}})
        expect_stop(
            world_looks,
            damaged(text_of(world_looks), "\tToys BonusToys\t", "\tToys " + prefix + "\t").first,
            world_looks + ": the room prefix \"" + named +
                "\" of the look toys begins no room's name");
    Outcome r = headless({"--data-dir", data, "--steps", "5"});
    EXPECT_EQ(r.code, 0) << r.output;
}

// Whole tables of the game's with one damage each that once started the game drawing another
// (tests/data/damaged_tables/): each in place of its table stops the game naming that table, and
// what its rows' checks find wrong where they can see it; a row lost, or one changed into another
// well-formed row, as the table the game was not built with (the copies are of the tables as they
// were, so how many lines they have against the game's is not held here).
TEST_F(CommandLineTest, EachDamagedTableKeptStopsTheGameNamingIt) {
    const std::string data = dir_ + "/data", art = data + "/art", game = data + "/game";
    copy_data(data, {"art", "game"});
    const std::string built = ": is not the table this game was built with (";
    const std::string fonts = ", which the game's fonts cannot draw";
    const struct {
        std::string file, table, message;
    } cases[] = {
        {"sprite_words.del-line14.tsv", art + "/sprite_words.tsv", built},
        {"sprite_words.esc-line14.tsv", art + "/sprite_words.tsv",
         "text \"KAV\\x1BLIN\" holds byte 0x1B at its character 4" + fonts},
        {"sprite_words.esc-line87.tsv", art + "/sprite_words.tsv",
         "text \"\\x1B-\" holds byte 0x1B at its character 1" + fonts},
        {"sprite_looks.del-line156.tsv", art + "/sprite_looks.tsv", built},
        {"sprite_looks.line695-overlap.tsv", art + "/sprite_looks.tsv", built},
        {"scene_looks.del-line53.tsv", art + "/scene_looks.tsv", built},
        {"world_looks.esc-line23.tsv", art + "/world_looks.tsv",
         ": the room prefix \"Bo\\x1BnusToys\" of the look toys begins no room's name"},
        {"figures.cut-after-line150.tsv", art + "/figures.tsv", built},
        {"pose_parts.frames-past-anim.tsv", art + "/pose_parts.tsv",
         "anim_honker_hurt has 28 frames, but the row runs to frame 999"},
        {"pose_parts.frames-wholly-past.tsv", art + "/pose_parts.tsv",
         "anim_honker_hurt has 28 frames, but the row runs to frame 999"},
        {"pose_parts.other-figure-sheet.tsv", art + "/pose_parts.tsv",
         "the figure drawn from spr_bouldrek_parts never plays anim_honker_hurt"},
        {"pose_parts.two-poses-one-frame.tsv", art + "/pose_parts.tsv",
         "frame 0 of anim_honker_hurt draws part 22 of spr_honker_parts from a pose line "},
        {"pose_parts.del-line41.tsv", art + "/pose_parts.tsv", built},
        {"levels.ff-line3.tsv", game + "/levels.tsv",
         "name \"PINK PLA\\xFFNT WOODS\" holds byte 0xFF at its character 9" + fonts},
        {"worlds.ff-line3.tsv", game + "/worlds.tsv",
         "name \"THE VERDA\\xFFNT JUNGLE\" holds byte 0xFF at its character 10" + fonts},
        {"achievements.esc-ff-title.tsv", game + "/achievements.tsv",
         "title \"MASTER\\x1B[2J OF THE \\xFFJUNGLE\" holds byte 0x1B at its character 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string original = text_of(c.table);
        std::ofstream(c.table, std::ios::binary)
            << text_of(kSource + "/tests/data/damaged_tables/" + c.file);
        Outcome r = headless({"--data-dir", data, "--steps", "5"});
        EXPECT_EQ(r.code, 1) << r.output;
        // The table named first, and what is wrong in it (its line is where the damage stands in
        // the copy, which follows the table's rows as they change).
        EXPECT_EQ(r.output.rfind("kavlin: the game's data is damaged: " + c.table + ":", 0), 0u)
            << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        std::ofstream(c.table, std::ios::binary) << original;
    }
    EXPECT_EQ(headless({"--data-dir", data, "--steps", "5"}).code, 0);
}

// A game copied into an install's tree (PREFIX/games/kavlin) reads the install's data folder,
// PREFIX/share/games/kavlin/data, and nothing else: with that folder empty it stops naming a table
// of it, rather than falling back to the source tree's data.
TEST_F(CommandLineTest, AnInstalledGameReadsOnlyTheInstallsData) {
    const fs::path prefix = dir_ + "/prefix", data = prefix / "share/games/kavlin/data";
    fs::create_directories(prefix / "games");
    fs::create_directories(data);
    fs::copy_file(fs::read_symlink("/proc/self/exe").parent_path() / "kavlin",
                  prefix / "games/kavlin");
    const auto run_installed = [&] {
        return run_kavlin_at((prefix / "games/kavlin").string(),
                             {"--headless", "--steps", "5", "--save-dir", dir_ + "/save"});
    };
    Outcome empty = run_installed();
    EXPECT_EQ(empty.code, 1) << empty.output;
    EXPECT_EQ(empty.output.rfind("kavlin: the game's data is damaged: " + data.string() + "/", 0),
              0u)
        << empty.output;
    // With the data in place the installed game plays.
    fs::remove(data);
    fs::create_directory_symlink(KAVLIN_DATA_DIR, data);
    Outcome full = run_installed();
    EXPECT_EQ(full.code, 0) << full.output;
}

// The fonts are drawn from the glyph files of the data folder given, whose faults are logged.
TEST_F(CommandLineTest, TheFontsComeFromTheDataFolderGiven) {
    const std::string data = dir_ + "/data";
    fs::create_directory(data);
    for (const auto& e : fs::directory_iterator(KAVLIN_DATA_DIR)) {
        const fs::path name = e.path().filename();
        if (name == "fonts")
            fs::copy(e.path(), data / name, fs::copy_options::recursive);
        else
            fs::create_symlink(e.path(), data / name);
    }
    std::ofstream(data + "/fonts/glyphs_5x7.txt", std::ios::binary) << "glyph 99999999\n";
    Outcome r = headless({"--data-dir", data, "--steps", "5"});
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find(data + "/fonts/glyphs_5x7.txt:1: expected \"glyph CODE\""),
              std::string::npos)
        << r.output;
}

} // namespace
} // namespace kv
