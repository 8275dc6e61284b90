// A level left through its exit sign for a room whose file is missing or has faults, or for a
// number the room table does not hold: the room is not entered, the player is told on screen and
// is back on the world map (the title menu where no slot was chosen), and the slot is as it was;
// the same where the next room is read and its pictures made ahead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/step_until.h"
#include "common/temp_folder.h"
#include "core/globals.h"
#include "engine/art/room_pictures.h"
#include "engine/art/sprite_art.h"
#include "engine/core/log.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/readers/files.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "game/room_refusal.h"
#include "game_fixture.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "kavlin_data_dir.h"
#include "level/devices/exit_sign.h"
#include "rooms/room_layers.h"
#include "save/achi_got.h"
#include "save/save.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const std::string kData = KAVLIN_DATA_DIR;
const std::string kDamaged = kData + "/../tests/fuzz/room_file/";

std::string text_of(const std::string& path) {
    std::string text;
    EXPECT_TRUE(read_whole_file(path, text)) << path;
    return text;
}

// The line of `path` that begins with `start`.
int line_of(const std::string& path, const std::string& start) {
    std::ifstream in(path);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (line.rfind(start, 0) == 0) return n;
    ADD_FAILURE() << start << " is not in " << path;
    return 0;
}

// The game's data as it is, but for the file of Jungle1_2, the room after Jungle1_1: `file`
// copied in its place, or none at all.
class DamagedNextRoom {
  public:
    explicit DamagedNextRoom(const std::string& file) {
        const std::string data = folder_.path();
        fs::create_symlink(kData + "/rooms.tsv", data + "/rooms.tsv");
        fs::create_symlink(kData + "/objects.tsv", data + "/objects.tsv");
        for (const auto& world : fs::directory_iterator(kData + "/rooms")) {
            const fs::path to = fs::path(data) / "rooms" / world.path().filename();
            fs::create_directories(to.parent_path());
            if (world.path().filename() != "jungle") {
                fs::create_directory_symlink(world.path(), to);
                continue;
            }
            fs::create_directory(to);
            for (const auto& room : fs::directory_iterator(world.path()))
                if (room.path().filename() != "Jungle1_2.room")
                    fs::create_symlink(room.path(), to / room.path().filename());
            if (!file.empty()) fs::copy_file(file, to / "Jungle1_2.room");
        }
    }
    std::string path() const { return folder_.path(); }
    std::string next_file() const { return folder_.path() + "/rooms/jungle/Jungle1_2.room"; }

  private:
    test::TempFolder folder_{"kavlin_refused_data_"};
};

struct Played {
    int room = -1;
    std::vector<std::string> log;
    std::vector<std::string> notices; // heading and text of each notice on show
    bool slot_kept = false;
};

// A new game in `start` (Jungle1_1) with the rooms of `data`, its slot chosen and saved or none
// chosen, whose hero is set at the exit sign placed on line `sign_line` of the room's file (any
// sign where it is 0; every sign leading to `next`, or where the room leads), played until the
// room changed and some time after; pictures made ahead or not at all.
Played play(const std::string& data, bool slot, bool ahead, int next = -1,
            int start = rooms::Jungle1_1, int sign_line = 0) {
    Played p;
    const test::TempFolder save("kavlin_refused_save_");
    const std::string previous = working_directory();
    EXPECT_TRUE(set_working_directory(save.path()));
    RoomLibrary library;
    std::string error;
    EXPECT_TRUE(library.load(data, error)) << error;
    audio_reset();
    draw_reset();
    input() = Input();
    sprite_art_make_ahead(ahead);
    {
        World w;
        w.rng.seed_with(1);
        InputScript script;
        EXPECT_TRUE(connect_world(w, RunOptions{}, script, error)) << error;
        connect_rooms(w, library);
        answer_refused_rooms(w);
        w.hooks.instance_code.set(run_instance_code);
        w.hooks.draw_layer.set(draw_room_layer);
        w.hooks.layer_pictures.set(make_room_layer_pictures);
        w.start(start);
        global.slotchosen = false;
        std::string saved;
        if (slot) {
            global.savename[0] = "KAV";
            choose_slot(0);
            save_current_slot();
            saved = text_of(slot_file(0));
            // Whatever the game writes into the slot from here on differs from what it holds.
            global.savename[0] = "NEW";
        }
        oSignExit* sign = nullptr;
        for (oSignExit* each : with<oSignExit>()) {
            if (next >= 0) each->next = next;
            const std::string at = w.placed_at(*each);
            if (sign_line == 0 || at.substr(at.rfind(' ') + 1) == std::to_string(sign_line))
                sign = each;
        }
        oPlayer* hero = first<oPlayer>();
        EXPECT_TRUE(sign && hero);
        if (!sign || !hero) return p;
        hero->x = sign->x;
        hero->y = sign->y - 1;
        debug_log_clear();
        test::step_until(
            w, [&] { return w.room() != start; }, 400);
        p.room = w.room();
        p.log = debug_log_lines();
        for (const oAchiGot* notice : with<oAchiGot>())
            p.notices.push_back(notice->heading + " / " + notice->text);
        w.run_steps(240); // past the map's autosave, had it been made
        p.slot_kept = slot ? file_exists(slot_file(0)) && text_of(slot_file(0)) == saved
                           : !file_exists(slot_file(0));
        sprite_art_settle();
    }
    sprite_art_make_ahead(true);
    set_working_directory(previous);
    return p;
}

TEST(RoomRefusal, ALevelWhoseNextRoomCannotBePlayedGoesBackToTheMapWithTheSlotAsItWas) {
    test::ensure_game();
    const std::string sign_line =
        std::to_string(line_of(kData + "/rooms/jungle/Jungle1_1.room", "instance oSignExit"));
    const struct {
        std::string file; // what stands for Jungle1_2's file: "" none
        int next;         // the sign's next room, -1 as the room gives it
        std::string told; // the start of the fault's line in the log after the file's path
    } cases[] = {
        {"", -1, ": "},
        {kDamaged + "next_room_obj_quoted.room", -1,
         ": line 81: obj = \"oGrumbletWalk\" is a text, but oAppear_common takes a kind's name or "
         "a number"},
        {kDamaged + "next_room_obj_unknown_name.room", -1,
         ": line 81: the value of obj is neither a number nor a string in quotes nor the name of a "
         "kind, sprite, sound or room: oGrumbletWlak"},
        {kDamaged + "next_room_other_number.room", -1,
         ": line 11: the file gives room 8 Jungle1_2, but the room table gives room 7 Jungle1_2"},
        // Rooms that break what the game needs of a room, told by the line that breaks it.
        {kDamaged + "next_room_second_hero.room", -1,
         ": line 113: the room has 2 heroes oPlayer; at most one"},
        {kDamaged + "next_room_obj_no_kind.room", -1,
         ": line 81: obj 99999 is not an object number of the table"},
        {kDamaged + "next_room_partset_plain_sprite.room", -1,
         ": line 114: partset = spr_key is a sprite of kind \"sprite\", but oEnemyDead takes a "
         "part sheet for partset"},
        {kData + "/rooms/jungle/Jungle1_2.room", 2210, ""},
    };
    for (const auto& c : cases) {
        const DamagedNextRoom data(c.file);
        const std::string told =
            c.next < 0
                ? "Room file " + data.next_file() + " has faults:\n" + data.next_file() + c.told
                : data.path() + "/rooms/jungle/Jungle1_1.room: line " + sign_line +
                      ": the exit sign leads to room 2210: Room 2210 is not in the room "
                      "table.";
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(c.file + " " + std::to_string(c.next) + (ahead ? " ahead" : ""));
            const Played p = play(data.path(), true, ahead, c.next);
            EXPECT_EQ(p.room, rooms::Map);
            bool logged = false;
            for (const std::string& line : p.log)
                logged = logged || line.find(told) != std::string::npos;
            EXPECT_TRUE(logged) << told << "\n" << testing::PrintToString(p.log);
            EXPECT_EQ(p.notices, std::vector<std::string>{
                                     "ROOM NOT ENTERED / ITS FILE IS MISSING OR DAMAGED"});
            EXPECT_TRUE(p.slot_kept);
        }
    }
}

// Where several exit signs lead to the refused room, the log names the one the hero reached.
TEST(RoomRefusal, TheLogNamesTheExitSignTheHeroReached) {
    test::ensure_game();
    const std::string file = kData + "/rooms/jungle/Jungle3_1.room";
    for (const char* sign : {"instance oSignExit at 2792", "instance oSignExit at 2600"}) {
        const int line = line_of(file, sign);
        SCOPED_TRACE(line);
        const Played p = play(kData, true, false, 2210, rooms::Jungle3_1, line);
        EXPECT_EQ(p.room, rooms::Map);
        const std::string told = file + ": line " + std::to_string(line) +
                                 ": the exit sign leads to room 2210: Room 2210 is not in the room "
                                 "table.";
        bool logged = false;
        for (const std::string& l : p.log)
            logged = logged || l.find(told) != std::string::npos;
        EXPECT_TRUE(logged) << told << "\n" << testing::PrintToString(p.log);
    }
}

// Where no slot was chosen there is no map to go back to: the title menu comes, and no slot is
// written.
TEST(RoomRefusal, WithoutASlotTheRefusedRoomLeadsToTheTitleMenu) {
    test::ensure_game();
    const DamagedNextRoom data(kDamaged + "next_room_obj_quoted.room");
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead);
        const Played p = play(data.path(), false, ahead);
        EXPECT_EQ(p.room, rooms::Menu);
        EXPECT_EQ(p.notices.size(), 1u);
        EXPECT_TRUE(p.slot_kept);
    }
}

} // namespace
} // namespace kv
