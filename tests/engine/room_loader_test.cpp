// A room read from its file and entered: settings replace the create values, entry order kept,
// the visible terrain derived from the collision grid; the library reads a room's file only
// when the room is asked for, and tells a damaged file's faults then and never gives it; a room
// read ahead on a thread of its own is the room read when asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "engine/core/log.h"
#include "engine/readers/room_file.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "kavlin_data_dir.h"
#include "test_kinds.h"

namespace kv {
namespace {

std::vector<std::string> g_order;

struct tSign : Instance {
    int next = -1;
    std::string label = "created";
    Value text;
    void create() override { g_order.push_back("create:" + label + ":" + std::to_string(next)); }
    void room_start() override { g_order.push_back("room_start:" + label); }
};
KindRegistration<tSign> reg_tSign("tSign", [](KindBuilder<tSign>& k) {
    k.props({9300, -1, -1, 0, false, true, false});
    k.var("next", &tSign::next)
        .var("label", &tSign::label)
        .var("text", &tSign::text, SettingType::text);
});

const char* const kRoom = R"(room 40 LoaderTest
size 64 32
room-code yes
view 0 0 480 270
background Far depth 100 sprite -1 x 12 y 48
tiles Collision depth 0 hidden
..#/
####
end
instances Instances depth 0
instance tSign at 16 16 code 0
    next = 8
    label = "first"
    text[1,0] = "KAVLIN"
instance tSign at 32 16
instance tSign at 48 16 code 1
    label = "third"
)";

TEST(RoomLoader, SettingsReplaceCreateValuesInEntryOrder) {
    test::ensure_kinds();
    g_order.clear();
    RoomFile f;
    std::string error;
    ASSERT_TRUE(parse_room_file(kRoom, "LoaderTest.room", f, error)) << error;
    std::vector<std::string> codes;
    const RoomCodeRegistration room_code("LoaderTest", [&codes] { codes.push_back("room code"); });
    RoomDesc d = room_desc_from_file(f);
    // Each placed instance's kind is found once, as the file is read.
    for (const PlacedInstance& p : d.instances)
        EXPECT_EQ(p.number, KindRegistry::get().find("tSign")->number);

    World w;
    w.hooks.room_source.set([&](int) -> std::optional<RoomDesc> { return d; });
    w.hooks.instance_code.set([&](Instance& i, const RoomDesc&, const PlacedInstance& p) {
        codes.push_back("code " + std::to_string(p.code) +
                        " next=" + std::to_string(static_cast<tSign&>(i).next));
    });
    w.start(40);
    // Create sees the kind's own values; the settings come after it, instance by instance.
    EXPECT_EQ(g_order, (std::vector<std::string>{"create:created:-1", "create:created:-1",
                                                 "create:created:-1", "room_start:first",
                                                 "room_start:created", "room_start:third"}));
    EXPECT_EQ(codes, (std::vector<std::string>{"code 0 next=8", "code 1 next=-1", "room code"}));
    ASSERT_EQ(instance_number<tSign>(), 3);
    tSign* first = kv::first<tSign>(); // the oldest
    EXPECT_EQ(first->next, 8);
    EXPECT_EQ(first->text.at(1, 0), Value("KAVLIN"));
    EXPECT_EQ(w.room_width(), 64);

    // The collision grid is hidden data; a visible copy is what the player sees.
    int col = layer_get_id("Collision"), terrain = layer_get_id(kTerrainLayer);
    ASSERT_GE(col, 0);
    ASSERT_GE(terrain, 0);
    EXPECT_FALSE(layer_get_visible(col));
    EXPECT_TRUE(layer_get_visible(terrain));
    EXPECT_EQ(tilemap_get_at_pixel(layer_tilemap_get_id(col), 40, 0), 1);
    EXPECT_EQ(tilemap_get_at_pixel(layer_tilemap_get_id(col), 56, 0), 3);
    // A background layer stands where its line puts it.
    int far = layer_get_id("Far");
    ASSERT_GE(far, 0);
    EXPECT_EQ(w.layer(far)->x, 12);
    EXPECT_EQ(layer_get_y(far), 48);

    // A copy of the room whose file says it has no code of its own runs none.
    std::string copy = kRoom;
    copy.replace(copy.find("room-code yes"), 13, "room-code no");
    ASSERT_TRUE(parse_room_file(copy, "LoaderTest.room", f, error)) << error;
    EXPECT_FALSE(room_desc_from_file(f).creation_code);
}

// Creation code sets the engine's own variables too, under the engine's rules; a dump shows
// them beside the kind's.
TEST(RoomLoader, SettingsOfBuiltInVariablesAreApplied) {
    test::ensure_kinds();
    RoomFile f;
    std::string error;
    ASSERT_TRUE(parse_room_file(R"(room 41 BuiltinTest
layout none
instance tSign
    sprite_index = 9001
    image_index = 4
    image_speed = 0
    visible = 0
    alarm[0] = 5
    hspeed = -2
    depth = -3
    next = 6
)",
                                "BuiltinTest.room", f, error))
        << error;
    RoomDesc d = room_desc_from_file(f);
    World w;
    w.hooks.room_source.set([&](int) -> std::optional<RoomDesc> { return d; });
    w.start(41);
    tSign* s = first<tSign>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sprite_index, test::spr_slow);
    EXPECT_EQ(s->image_index, 4) << "set with the new sprite: kept, though it is the frame count";
    EXPECT_EQ(s->image_speed, 0);
    EXPECT_FALSE(s->visible);
    EXPECT_EQ(s->alarm[0], 5);
    EXPECT_EQ(s->speed, 2) << "speed and direction follow hspeed";
    EXPECT_EQ(s->direction, 180);
    EXPECT_EQ(s->depth, -3);
    EXPECT_EQ(s->next, 6);

    std::string dump = dump_instances({"tSign"});
    for (const char* shown :
         {" x=0 y=0 ", " sprite_index=9001 ", " image_index=4 ", " visible=0 ",
          " alarm=[5,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1] ", " depth=-3 ", " next=6 "})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown << " in " << dump;
}

TEST(RoomLoader, OnlyVariablesOfTheKindOrBuiltInOnesCanBeSet) {
    test::ensure_kinds();
    World w;
    w.start(0);
    auto* s = instance_create_layer<tSign>(0, 0, "Instances");
    const std::pair<const char*, bool> cases[] = {
        {"next", true},       {"x", true},
        {"alarm[11]", true},  {"image_alpha", true},
        {"alarm[12]", false}, {"image_number", false},
        {"id", false},        {"object_index", false},
        {"bbox_left", false}, {"nothing", false},
        {"x[", false},
    };
    for (const auto& [name, set] : cases)
        EXPECT_EQ(instance_set(*s, name, Value(1.0)), set) << name;
    EXPECT_EQ(s->alarm[11], 1);
    EXPECT_EQ(instance_get(*s, "image_alpha").real(), 1);
    EXPECT_TRUE(instance_get(*s, "nothing").is_undefined());
}

// A dump line can be read back: a string is quoted, its quotes, backslashes and line breaks
// escaped, so spaces and "=" inside it do not end the value; numbers are written as the engine
// writes them, also inside arrays.
TEST(RoomLoader, ADumpQuotesStringsAndEscapesThem) {
    test::ensure_kinds();
    World w;
    w.start(0);
    auto* s = instance_create_layer<tSign>(0, 0, "Instances");
    const std::pair<const char*, const char*> cases[] = {
        {"first", R"("first")"},
        {"", R"("")"},
        {"two words = 3", R"("two words = 3")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\dir\\", R"("C:\\dir\\")"},
        {"\\\"", R"("\\\"")"},
        {"up\ndown", R"("up\ndown")"},
    };
    for (const auto& [label, shown] : cases) {
        s->label = label;
        const std::string dump = dump_instances({"tSign"});
        EXPECT_NE(dump.find(std::string(" label=") + shown + " "), std::string::npos)
            << label << " in " << dump;
        EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 1) << "one line: " << dump;
    }
    s->text.set(1, 0, Value("a \"b\""));
    s->text.set(1, 1, Value(2.5));
    s->next = 7;
    const std::string dump = dump_instances({"tSign"});
    EXPECT_NE(dump.find(R"( text=[[],["a \"b\"",2.50])"), std::string::npos) << dump;
    EXPECT_NE(dump.find(" next=7 "), std::string::npos) << dump;
    EXPECT_NE(dump.find(" x=0 y=0 "), std::string::npos) << dump;
}

// A data folder of two rooms: Good, and Bad, whose file has a fault (or is missing, or carries
// another number or name than the room table's). Loading the library reads neither file; asking
// for Bad reads it then and names the file and the line. A room with faults is never given, and
// each later ask tells its faults again.
TEST(RoomLoader, RoomFilesAreReadWhenFirstAskedForAndARoomWithFaultsIsNeverGiven) {
    test::ensure_kinds();
    const test::TempFolder folder("kavlin_room_library_");
    const std::string data = folder.path(), bad = data + "/rooms/test/Bad.room";
    std::filesystem::create_directories(data + "/rooms/test");
    std::ofstream(data + "/rooms.tsv") << "number\tname\tworld\n0\tGood\ttest\n1\tBad\ttest\n";
    std::ofstream(data + "/objects.tsv")
        << "number\tname\tparent\tsprite\tmask\tdepth\tpersistent\tvisible\tours\tsolid\n";
    std::ofstream(data + "/rooms/test/Good.room")
        << "room 0 Good\nsize 64 32\ntiles Collision\n....\n....\nend\n";
    const struct {
        const char* file; // nullptr: no file at all
        std::string fault;
    } cases[] = {
        {"room 1 Bad\nsize 64 32\ninstance tSign at 8 8\ninstance tSign at 8 -1e99\n",
         bad + ": line 4: expected \"at <x> <y>\""},
        {nullptr, bad + ": "},
        {"# Bad, under another room's number.\nroom 0 Bad\nsize 64 32\n",
         bad + ": line 2: the file gives room 0 Bad, but the room table gives room 1 Bad\n"},
        {"room 1 Good\nsize 64 32\n",
         bad + ": line 1: the file gives room 1 Good, but the room table gives room 1 Bad\n"},
        {"room 1 Bad\nsize 64 32\ninstance tSign at 8 8\n    next = \"8\"\n",
         bad + ": line 4: next = \"8\" is a text, but tSign takes a number\n"},
        {"room 1 Bad\nsize 64 32\ninstance tNothing at 8 8\n",
         bad + ": line 3: the game has no kind tNothing; the instance is left out\n"},
        {"room 1 Bad\nsize 64 32\ntiles Collision\n....\nend\n",
         bad + ": line 3: tile layer Collision (4 by 1 tiles) does not cover the room's 64 by 32 "
               "pixels\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        std::filesystem::remove(bad);
        if (c.file) std::ofstream(bad) << c.file;
        for (bool through_get : {false, true}) {
            RoomLibrary rooms;
            std::string error;
            ASSERT_TRUE(rooms.load(data, error)) << error;
            ASSERT_TRUE(rooms.read(0, error)) << error;
            if (through_get) {
                EXPECT_FALSE(rooms.get(1));
                const std::string why = rooms.fault(1);
                EXPECT_EQ(why.rfind("Room file " + bad + " has faults:\n" + c.fault, 0), 0u) << why;
            } else {
                EXPECT_FALSE(rooms.read(1, error));
                EXPECT_EQ(error.rfind(c.fault, 0), 0u) << error;
            }
            // Asked again, the room is refused again with the same faults.
            std::string again;
            EXPECT_FALSE(rooms.read(1, again));
            EXPECT_EQ(again.rfind(c.fault, 0), 0u) << again;
            EXPECT_FALSE(rooms.get(1));
            EXPECT_TRUE(rooms.get(0));
        }
    }
    RoomLibrary rooms;
    std::string error;
    ASSERT_TRUE(rooms.load(data, error)) << error;
    EXPECT_EQ(rooms.fault(2210), "Room 2210 is not in the room table.");
    EXPECT_EQ(rooms.fault(0), "");
}

// A room file given outside the room table is refused on any fault, a setting the game cannot
// apply and a rule of the format among them, naming the file and the setting's line.
TEST(RoomLoader, AFileGivenWithAFaultIsRefused) {
    test::ensure_kinds();
    const test::TempFolder folder("kavlin_room_library_");
    const std::string path = folder.path() + "/Signs.room";
    const std::string grid = "tiles Collision\n....\n....\nend\n";
    const struct {
        std::string text, fault;
    } cases[] = {
        {"room 900 Signs\nsize 64 32\ninstance tSign at 8 8\n    label = \"sign\"\n"
         "    next = \"8\"\n" +
             grid,
         "line 5: next = \"8\" is a text, but tSign takes a number"},
        {"room 900 Signs\nsize 64 32\ninstance tSign at 8 8 code 1\n" + grid,
         "line 3: code 1 where code 0 comes next: coded instances run 0, 1, 2 ... in room order"},
        {"room 900 Signs\nsize 64 32\ninstance tSign at 8 8\n",
         "a laid-out room needs the tile layer Collision"},
    };
    for (const auto& c : cases) {
        std::ofstream(path) << c.text;
        RoomLibrary rooms;
        std::string error;
        EXPECT_EQ(rooms.add_file(path, error), -1);
        EXPECT_EQ(error, path + ": " + c.fault + "\n");
    }
    std::ofstream(path) << "room 900 Signs\nsize 64 32\ninstance tSign at 8 8\n" + grid;
    RoomLibrary rooms;
    std::string error;
    EXPECT_GE(rooms.add_file(path, error), 0) << error;
}

// The room as a text of everything the world takes from it, to compare two readings.
std::string room_text(const RoomDesc& r) {
    std::string s = std::to_string(r.number) + " " + r.name + " " + std::to_string(r.width) + "x" +
                    std::to_string(r.height) + " view " + std::to_string(r.view.enabled) + " " +
                    std::to_string(r.view.x) + " " + std::to_string(r.view.y) + " " +
                    std::to_string(r.view.width) + "x" + std::to_string(r.view.height) + "\n";
    for (const Layer& l : r.layers) {
        s += "layer " + l.name + " " + std::to_string(static_cast<int>(l.type)) + " " +
             std::to_string(l.depth) + " " + std::to_string(l.visible) + " " +
             std::to_string(l.bg_sprite) + " " + std::to_string(l.bg_alpha) + " " +
             std::to_string(l.x) + " " + std::to_string(l.y) + " " + std::to_string(l.bg_htiled) +
             std::to_string(l.bg_vtiled) + std::to_string(l.bg_stretch) + " " +
             std::to_string(l.tiles.columns) + "x" + std::to_string(l.tiles.rows) + ":";
        for (int t : l.tiles.cells)
            s += " " + std::to_string(t);
        s += "\n";
    }
    for (const PlacedInstance& p : r.instances) {
        s += "instance " + p.kind + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
             std::to_string(p.xscale) + " " + std::to_string(p.yscale) + " " +
             std::to_string(p.angle) + " " + std::to_string(p.frame) + " " +
             std::to_string(p.code) + ":";
        for (const auto& [name, value] : p.settings)
            s += " " + name + "=" + dump_text(value);
        s += "\n";
    }
    return s + "code " + std::to_string(static_cast<bool>(r.creation_code)) + "\n";
}

// Every room of the game read ahead is the room its plain read gives, and has the faults that
// read finds (here, where only the test kinds are built, the kinds the game builds are faults);
// the next get() takes the read ahead, and a second read ahead of a room read already gives it
// as it is kept.
TEST(RoomLoader, ARoomReadAheadIsTheRoomItsFileGives) {
    test::ensure_kinds();
    RoomLibrary plain, ahead;
    std::string error;
    ASSERT_TRUE(plain.load(KAVLIN_DATA_DIR, error)) << error;
    ASSERT_TRUE(ahead.load(KAVLIN_DATA_DIR, error)) << error;
    // A few at a time, as their threads may run together.
    constexpr size_t kTogether = 6;
    const std::vector<RoomRow>& rows = ahead.rows();
    for (size_t first = 0; first < rows.size(); first += kTogether) {
        std::vector<std::shared_future<RoomDesc>> read, read_plain;
        for (size_t i = first; i < rows.size() && i < first + kTogether; ++i) {
            read.push_back(ahead.read_ahead(rows[i].number));
            read_plain.push_back(plain.read_ahead(rows[i].number));
        }
        for (size_t i = 0; i < read.size(); ++i) {
            const int number = rows[first + i].number;
            SCOPED_TRACE(rows[first + i].name);
            ASSERT_TRUE(read[i].valid());
            const std::string expected = room_text(read_plain[i].get());
            EXPECT_EQ(room_text(read[i].get()), expected);
            const std::string fault = plain.fault(number);
            EXPECT_EQ(ahead.fault(number), fault);
            if (!fault.empty()) continue;
            EXPECT_EQ(room_text(*ahead.get(number)), expected);
            EXPECT_EQ(room_text(ahead.read_ahead(number).get()), expected);
        }
    }
    EXPECT_FALSE(ahead.read_ahead(-5).valid()); // in no table
}

// A damaged room read ahead has its faults when the game asks for it, as a room read then does
// (what could not be read, then a setting the game cannot apply), and is not given.
TEST(RoomLoader, TheFaultsOfARoomReadAheadAreToldWhenItIsAskedFor) {
    test::ensure_kinds();
    const test::TempFolder folder("kavlin_room_ahead_");
    const std::string data = folder.path(), bad = data + "/rooms/test/Bad.room";
    std::filesystem::create_directories(data + "/rooms/test");
    std::ofstream(data + "/rooms.tsv") << "number\tname\tworld\n0\tBad\ttest\n";
    std::ofstream(data + "/objects.tsv")
        << "number\tname\tparent\tsprite\tmask\tdepth\tpersistent\tvisible\tours\tsolid\n";
    std::ofstream(bad) << "room 0 Bad\nsize 64 32\ninstance tSign at 8 8\n    next = \"8\"\n"
                          "instance tSign at 8 x\n";
    std::vector<std::string> told[2];
    for (bool read_ahead : {false, true}) {
        RoomLibrary rooms;
        std::string error;
        ASSERT_TRUE(rooms.load(data, error)) << error;
        debug_log_clear();
        if (read_ahead) {
            const std::shared_future<RoomDesc> room = rooms.read_ahead(0);
            ASSERT_TRUE(room.valid());
            room.wait();
            EXPECT_TRUE(debug_log_lines().empty()) << "told before the room was asked for";
        }
        EXPECT_FALSE(rooms.get(0));
        told[read_ahead] = {rooms.fault(0)};
    }
    ASSERT_EQ(told[0].size(), 1u);
    EXPECT_EQ(told[0][0].rfind("Room file " + bad + " has faults:\n" + bad + ": line 5:", 0), 0u)
        << told[0][0];
    EXPECT_NE(told[0][0].find("\n" + bad +
                              ": line 4: next = \"8\" is a text, but tSign takes a "
                              "number\n"),
              std::string::npos)
        << told[0][0];
    EXPECT_EQ(told[1], told[0]);
}

} // namespace
} // namespace kv
