// Creation code that settings cannot say: chosen when the instance is created, from the globals.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "game_fixture.h"
#include "ids/rooms.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

struct tCoded : Instance {
    double next = -1, completed = -1, bonus = 0, backId = 0;
    Value text;
};
KindRegistration<tCoded> reg_tCoded("tCoded", [](KindBuilder<tCoded>& k) {
    k.props({9600, -1, -1, 0, false, true, false});
    // The struct is local to this file, so the creation code can reach its fields just through the
    // names registered here.
    k.var("next", &tCoded::next).var("completed", &tCoded::completed).var("bonus", &tCoded::bonus);
    k.var("backId", &tCoded::backId).var("text", &tCoded::text, SettingType::text);
});

// Enters a one-instance room of that number whose instance carries the code number.
tCoded* enter(World& w, int room, int code) {
    // The requested number is ignored: whatever room is asked for, this one is handed out.
    w.hooks.room_source.set([room, code](int) -> std::optional<RoomDesc> {
        RoomDesc r;
        r.number = room;
        PlacedInstance p;
        p.kind = "tCoded";
        p.code = code;
        r.instances.push_back(p);
        return r;
    });
    // Both hooks must be in place before start, which creates the instance and runs its code.
    w.hooks.instance_code.set(run_instance_code);
    w.start(room);
    return first<tCoded>();
}

TEST(InstanceCode, ClaimedExitsFollowWhereTheMamaWasUnlocked) {
    test::ensure_game();
    struct Case {
        int room;
        int code;
        double which;
        double next, completed;
    };
    // A completed of -1 is the field's initial value, so those rows expect it to be left
    // unwritten: in Canvasburg2_3, which 1 gives next 65 alone, while which 2 gives next 3 and
    // completed 13.
    const Case cases[] = {
        {rooms::Canvasburg2_3, 30, 1, 65, -1},
        {rooms::Canvasburg2_3, 30, 2, 3, 13},
        {rooms::Canvasburg3_3, 28, 2, 65, -1},
        {rooms::Canvasburg3_3, 28, 0, 3, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << " " << c.which);
        global.mamaUnlockWhich = c.which;
        World w;
        tCoded* sign = enter(w, c.room, c.code);
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->next, c.next);
        EXPECT_EQ(sign->completed, c.completed);
    }
    global.mamaUnlockWhich = 0;
}

// A copy of a room of the table given by a file is played under a number of its own, and its
// coded instances still run the code of the room its file gives.
TEST(InstanceCode, ACopyOfATableRoomGivenByAFileRunsThatRoomsCode) {
    test::ensure_game();
    RoomLibrary library;
    std::string error;
    ASSERT_TRUE(library.load(KAVLIN_DATA_DIR, error)) << error;
    const int copy =
        library.add_file(std::string(KAVLIN_DATA_DIR) + "/rooms/toys/Toys4_1.room", error);
    ASSERT_GE(copy, 0) << error;
    // With equal numbers the test would pass without showing that the copy finds the table room's
    // code.
    ASSERT_NE(copy, rooms::Toys4_1);
    std::optional<RoomDesc> room = library.get(copy);
    ASSERT_TRUE(room) << library.fault(copy);
    PlacedInstance door;
    door.kind = "tCoded";
    door.code = 3;
    // The door replaces the file's own instances, while the rest of the loaded description stays
    // as it was.
    room->instances = {door};
    World w;
    // The hook holds room by reference, so room is declared before the World and outlives it.
    w.hooks.room_source.set([&room](int) { return room; });
    w.hooks.instance_code.set(run_instance_code);
    w.start(copy);
    const tCoded* t = first<tCoded>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->bonus, 21);
}

TEST(InstanceCode, TheMasterDoorSpeaksByTheKey) {
    test::ensure_game();
    for (double key : {0.0, 1.0}) {
        global.masterkey = key;
        World w;
        tCoded* t = enter(w, rooms::Toys4_1, 3);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text.height_2d(), key == 1 ? 2u : 3u);
        EXPECT_EQ(t->text.at(0, 0), Value("MASTER DOOR"));
        EXPECT_EQ(t->text.at(1, 1).str(),
                  key == 1 ? "WELL, YOU HAVE PROVEN YOURSELF WORTHY. YOU SHALL PASS."
                           : "MY KEY IS GUARDED BY THE CHESSMASTER AND HE IS A FORMIDABLE FOE!");
        EXPECT_EQ(t->bonus, 21);
    }
    global.masterkey = 0;
}

TEST(InstanceCode, TheLonelyCliffFollowsTheChaosEvent) {
    test::ensure_game();
    struct Case {
        double chaos, completed;
        double back;
        bool spoken;
    };
    // With chaosevent 2 and gamecompleted 1, backId stays 40 but the instance with code 12 is
    // gone.
    for (Case c : {Case{0, 0, 14, false}, Case{1, 0, 40, true}, Case{2, 0, 40, true},
                   Case{2, 1, 40, false}}) {
        SCOPED_TRACE(testing::Message() << c.chaos << " " << c.completed);
        global.chaosevent = c.chaos;
        global.gamecompleted = c.completed;
        {
            World w;
            EXPECT_EQ(enter(w, rooms::LonelyCliff, 1)->backId, c.back);
        }
        World w;
        enter(w, rooms::LonelyCliff, 12);
        EXPECT_EQ(instance_exists<tCoded>(), c.spoken);
    }
    global.chaosevent = global.gamecompleted = 0;
}

} // namespace
} // namespace kv
