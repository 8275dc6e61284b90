// The room creation code of the Canvasburg rooms, run as the rooms are entered from their files:
// the world's achievement revealed, the theatre claimed by the level entered first, and the three
// theatres waiting for their announcer or, after a death during the show, starting it at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/bouldrek/curtains.h"
#include "bosses/pirates/pirate_ship.h"
#include "bosses/theatre/theatre_bosses.h"
#include "engine/input/input.h"
#include "engine/runner/room_loader.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "level/devices/exit_sign.h"
#include "rooms/level_rooms.h"
#include "story/dialogue.h"
#include "terrain/tiles.h"

namespace kv {
namespace {

// The rooms as the game runs them, their instance codes (the claimed exits) included.
class CanvasburgRoomCode : public test::LevelRoomsTest {
  protected:
    void SetUp() override {
        LevelRoomsTest::SetUp();
        w().hooks.instance_code.set(run_instance_code);
    }
};

constexpr int kWaitingTrack = 232;

// Whether the track plays looped, at priority 1.
bool plays_looped(int track) {
    for (const AudioVoiceState& v : audio_debug_playing())
        if (v.sound == track) return v.loop && v.priority == 1;
    return false;
}

// A performer or prop of a theatre: how many the room holds, and the alarm the show starts it by.
struct Performer {
    const char* kind;
    int count;
    size_t alarm;
    int steps; // the alarm the show sets
    int (*number)();
    std::vector<int> (*alarms)(size_t);
};

template <class T> Performer performer(const char* kind, int count, size_t alarm, int steps) {
    return {kind,
            count,
            alarm,
            steps,
            [] { return instance_number<T>(); },
            [](size_t a) {
                std::vector<int> out;
                for (T* t : with<T>())
                    out.push_back(t->alarm[a]);
                return out;
            }};
}

struct Theatre {
    const char* room;
    int show_track;
    std::vector<Performer> cast;
};

std::vector<Theatre> theatres() {
    const Performer darkness = performer<oCurtainDarkness>("darkness", 1, 0, 150);
    const Performer curtains = performer<oCurtain>("curtains", 2, 1, 150);
    return {
        {"Canvasburg1_4", 230, {performer<oPirateship>("ship", 1, 0, 350), darkness, curtains}},
        {"Canvasburg3_4",
         230,
         {performer<oWoodhorse>("horse", 1, 0, 350), performer<oRomama>("Romama", 1, 0, 500),
          darkness, curtains}},
        {"Canvasburg4_4",
         231,
         {performer<oWashingmachine>("machine", 1, 0, 400), darkness, curtains}},
    };
}

// Entered with `skipPhase` 0 a theatre plays its waiting track looped, keeps its announcer and
// leaves every performer and prop waiting; entered with 1 it plays the show's track, removes the
// announcer and sets each performer's and prop's alarm as the end of the announcer's lines does.
TEST_F(CanvasburgRoomCode, TheatresWaitForTheAnnouncerOrStartTheShow) {
    for (const Theatre& t : theatres()) {
        for (const double skip : {0.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << t.room << " skipPhase " << skip);
            const int room = load_room_file(t.room);
            ASSERT_GE(room, 0);
            enter(room); // a first entry starts the game, which sets every global
            global.skipPhase = skip;
            enter(room);
            const bool show = real_eq(skip, 1);
            const int track = show ? t.show_track : kWaitingTrack;
            ASSERT_NE(game(), nullptr);
            EXPECT_EQ(game()->music[2], track);
            EXPECT_TRUE(plays_looped(track));
            EXPECT_FALSE(audio_is_playing(show ? kWaitingTrack : t.show_track));
            EXPECT_EQ(instance_number<oCS_Text>(), show ? 0 : 1);
            for (const Performer& p : t.cast) {
                ASSERT_EQ(p.number(), p.count) << p.kind;
                for (const int alarm : p.alarms(p.alarm))
                    EXPECT_EQ(alarm, show ? p.steps : -1) << p.kind;
            }
            EXPECT_DOUBLE_EQ(global.skipPhase, skip);
        }
    }
}

// A death during the show restarts the theatre with the show under way from the room's entry:
// no announcer, the show's track, the darkness opaque and the curtains closed again, each alarm
// counting from its start once more.
TEST_F(CanvasburgRoomCode, ADeathDuringTheShowRestartsItFromTheRoomsEntry) {
    for (const Theatre& t : theatres()) {
        SCOPED_TRACE(t.room);
        enter_room(t.room);
        global.skipPhase = 0;
        enter_room(t.room);
        oCS_Text* box = first<oCS_Text>();
        oPlayer* hero = first<oPlayer>();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(hero, nullptr);
        hero->x = box->x + 16;
        hero->y = box->bbox_bottom();
        for (int i = 0; i < 40 && instance_exists<oCS_Text>(); ++i) {
            steps(10);
            tap(vk_space);
        }
        ASSERT_FALSE(instance_exists<oCS_Text>()) << "the announcer did not finish";
        EXPECT_DOUBLE_EQ(global.skipPhase, 1);
        EXPECT_EQ(game()->music[2], t.show_track);
        steps_undrawn(200); // the darkness fading and the curtains opening
        ASSERT_TRUE(instance_exists<oCurtainDarkness>());
        EXPECT_LT(first<oCurtainDarkness>()->al, 1);

        global.healthCurrent = 1;
        first<oPlayer>()->inviTimer = 0;
        hurtplayer();
        ASSERT_TRUE(run_until_room_entered(1000)) << "the death did not restart the room";
        EXPECT_EQ(instance_number<oCS_Text>(), 0);
        EXPECT_EQ(game()->music[2], t.show_track);
        EXPECT_TRUE(plays_looped(t.show_track));
        EXPECT_DOUBLE_EQ(first<oCurtainDarkness>()->al, 1);
        for (oCurtain* c : with<oCurtain>())
            EXPECT_FLOAT_EQ(c->x, c->xstart);
        for (const Performer& p : t.cast)
            for (const int alarm : p.alarms(p.alarm))
                EXPECT_EQ(alarm, p.steps) << p.kind;
    }
}

// The claim: room 61 claims the theatre for level 13 and room 64 for level 14 when no level
// holds it, after their exit signs have chosen their way; a claim already made stays. The sign
// leads to the theatre when the claim is its level's, else it completes the level and leads to
// the map (also on the visit whose room code makes the claim).
TEST_F(CanvasburgRoomCode, TheLastRoomsOfLevels13And14ClaimTheTheatre) {
    struct Room {
        const char* name;
        double claim;
        double level;
    };
    for (const Room r : {Room{"Canvasburg2_3", 1, 13}, Room{"Canvasburg3_3", 2, 14}}) {
        for (const double before : {0.0, 1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << r.name << " claim " << before);
            const int room = load_room_file(r.name);
            ASSERT_GE(room, 0);
            enter(room);
            global.mamaUnlockWhich = before;
            enter(room);
            EXPECT_DOUBLE_EQ(global.mamaUnlockWhich, real_eq(before, 0) ? r.claim : before);
            ASSERT_EQ(instance_number<oSignExit>(), 1);
            const oSignExit* sign = first<oSignExit>();
            const bool theatre = real_eq(before, r.claim);
            EXPECT_DOUBLE_EQ(sign->next, theatre ? 65 : 3);
            EXPECT_DOUBLE_EQ(sign->completed, theatre ? -1 : r.level);
        }
    }
}

// The first room of the world reveals its achievement: a hidden one is shown, a shown or earned
// one stays as it is, and no other achievement moves.
TEST_F(CanvasburgRoomCode, TheFirstRoomRevealsTheWorldsAchievement) {
    for (const auto& [before, after] : {std::pair{0.0, 1.0}, {1.0, 1.0}, {2.0, 2.0}}) {
        SCOPED_TRACE(testing::Message() << "from " << before);
        const int room = load_room_file("Canvasburg1_1");
        ASSERT_GE(room, 0);
        enter(room);
        global.achievement.fill(0);
        global.achievement[3] = before;
        enter(room);
        for (size_t i = 0; i < global.achievement.size(); ++i)
            EXPECT_EQ(global.achievement[i], i == 3 ? after : 0) << i;
    }
}

// The last theatre's washing machine, started, follows its entry path onto the stage: where the
// path ends and Orbwidow comes out, and under every x of the stage where she can drop (the
// hero's, x 160 and her start), the floor is of "onground" tiles.
TEST_F(CanvasburgRoomCode, TheLastTheatresMachineLandsOnTheStage) {
    enter_room("Canvasburg4_4");
    oWashingmachine* machine = first<oWashingmachine>();
    ASSERT_NE(machine, nullptr);
    machine->alarm[0] = 1;
    for (int i = 0; i < 400 && !real_eq(machine->path_position, 1); ++i)
        steps_undrawn(1);
    ASSERT_TRUE(real_eq(machine->path_position, 1)) << "the machine did not reach its path's end";
    for (const double x :
         {double(machine->bbox_left()), double(machine->x), double(machine->bbox_right())})
        EXPECT_TRUE(tile_at(x, machine->bbox_bottom() + 1, TileCategory::onground))
            << "machine over x " << x;
    const double floor = 240;
    for (double x = 16; x < 320; x += 1)
        EXPECT_TRUE(tile_at(x, floor, TileCategory::onground)) << "stage floor at x " << x;
}

} // namespace
} // namespace kv
