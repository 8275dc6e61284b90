// The controller oGame: room start and the restart after a death, the room changes of its
// alarms, the music alternation, the pause and full-screen keys and the gamepad in use.
#include "bonus/bonus.h"
#include "engine/core/kind.h"
#include "engine/readers/ini.h"
#include "engine/readers/sound_table.h"
#include "frontend/pause.h"
#include "game_world.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "rides/mosquito_ride.h"
#include "story/transition.h"

namespace kv {
namespace {

using test::game_room;
using test::GameWorldTest;
using test::placed;

constexpr int kLevel = rooms::Jungle2_1; // an ordinary level room
// Level with row 13 of the tile text in level_room at 16 pixels a tile (13 * 16 = 208), so the
// hero starts on the solid row. Change one only together with the other.
constexpr float kFloorY = 208;
// The music tests count steps by these lengths, so a change to either sound's duration changes the
// alarm values they expect.
constexpr int kTrackA = 20, kTrackB = 21; // short sounds, 42 and 30 steps long

bool playing(int snd) {
    return audio_is_playing(snd);
}

// level_room only builds a description; a test has to store it in rooms before entering that
// number. start_level does both and then waits, and die carries a running room through to
// whichever room the controller picks next. Tests that need settings or extra instances store
// their own description instead of calling start_level.
class ControllerTest : public GameWorldTest {
  protected:
    // A level room with the hero standing on a floor of solid collision tiles.
    RoomDesc level_room(int number, std::vector<PlacedInstance> others = {},
                        std::vector<std::pair<std::string, Value>> game_settings = {}) {
        // The hero comes first in the list, ahead of whatever instances a test adds.
        std::vector<PlacedInstance> all = {placed("oPlayer", 240, kFloorY)};
        all.insert(all.end(), others.begin(), others.end());
        RoomDesc r = game_room(number, all, std::move(game_settings));
        // 17 rows of 30 characters, of which row 13 alone is solid and spans the full width. The
        // map pairs '#' with tile 1.
        std::vector<std::string> rows(17, std::string(30, '.'));
        rows[13] = std::string(30, '#');
        r.layers.push_back(tile_layer_from_text("Collision", rows, {{'#', 1}}));
        return r;
    }

    // Starts in a level and lets the opening iris finish.
    void start_level(int number = kLevel) {
        // Overwrites whatever description an earlier loop pass left under this number, so each
        // call enters a plain level.
        rooms[number] = level_room(number);
        enter(number);
        // Tests that press pause or look for an iris need the opening one gone, since it blocks
        // the pause menu while it runs.
        steps(60);
    }

    // Dies as the hero does and waits for the room the controller goes to.
    void die() {
        // Sets the flag and makes the restart alarm due on the next step, which skips the wait of
        // a real death. The ASSERT below returns from this helper only, so after a failure the
        // calling test still runs on.
        global.dead = 1;
        game()->alarm[1] = 1;
        ASSERT_TRUE(run_until_room_entered());
    }

    // Null while no closing iris exists, so tests assert on it before reading destination.
    oTransitionIn* iris() { return first<oTransitionIn>(); }
};

TEST_F(ControllerTest, RoomStartHidesCollisionPublishesItsMapAndSizesTheView) {
    rooms[kLevel] = level_room(kLevel);
    start(kLevel);
    const int layer = layer_get_id("Collision");
    EXPECT_FALSE(layer_get_visible(layer));
    // Hiding the layer leaves its tilemap in place; mapid must name that same tilemap.
    EXPECT_EQ(global.mapid, layer_tilemap_get_id(layer));
    EXPECT_EQ(camera_get_view_width(view_camera0), 480);

    // The view size is chosen at room start, so the new ratio shows only after the next room is
    // entered: 480 wide before, 320 by 240 after.
    global.aspectratio = 0;
    rooms[kLevel + 1] = level_room(kLevel + 1);
    room_goto(kLevel + 1);
    ASSERT_TRUE(run_until_room_entered());
    EXPECT_EQ(camera_get_view_width(view_camera0), 320);
    EXPECT_EQ(camera_get_view_height(view_camera0), 240);
}

TEST_F(ControllerTest, OpeningIrisInEveryRoomButStartIntroAndMap) {
    const std::pair<int, bool> cases[] = {{rooms::Startup, false}, {rooms::Menu, true},
                                          {rooms::Intro, false},   {rooms::Map, false},
                                          {rooms::Gameover, true}, {kLevel, true}};
    for (const auto& [number, iris_expected] : cases) {
        enter(number);
        EXPECT_EQ(instance_exists<oTransitionOut>(), iris_expected) << "room " << number;
    }
    // In a level the iris opens on the hero.
    rooms[kLevel] = level_room(kLevel);
    // Enters the level again, now with a hero at (240, 208), to give the iris a known centre. It
    // sits 24 above the hero's position, at 208 - 24 = 184.
    enter(kLevel);
    auto* opening = first<oTransitionOut>();
    ASSERT_NE(opening, nullptr);
    EXPECT_FLOAT_EQ(opening->posx, 240);
    EXPECT_FLOAT_EQ(opening->posy, kFloorY - 24);
}

TEST_F(ControllerTest, DeathRestartsTheRoomByTheModesLifeRule) {
    struct Case {
        double gamemode;
        int room;
        double lives_after;
    };
    const Case cases[] = {
        {1, kLevel, 2},        // "CLASSIC" takes a life
        {2, kLevel, 2},        // so does "DEMISE"
        {0, kLevel, 3},        // "CASUAL" never does
        {1, rooms::Final1, 3}, // nor does the first room of the final area
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("gamemode " + std::to_string(c.gamemode) + ", room " + std::to_string(c.room));
        start_level(c.room);
        // Set after start_level, so that entering the room cannot alter the values the death
        // starts from.
        global.gamemode = c.gamemode;
        global.lives = 3;
        global.healthMax = 4;
        global.healthCurrent = 1;
        global.healthBonus = 2;
        global.fistBonus = 3;
        global.fistType = 2;
        // Differs from the start (240, 208) on both axes, so the hero's position after the restart
        // can only have come from the checkpoint.
        global.savepos = {300, 120};
        die();

        EXPECT_EQ(room(), c.room);
        EXPECT_DOUBLE_EQ(global.lives, c.lives_after);
        // Health refills to healthMax, set to 4 above, and not to a fixed number.
        EXPECT_DOUBLE_EQ(global.healthCurrent, 4);
        EXPECT_DOUBLE_EQ(global.healthBonus, 0);
        // A death costs one level of fist bonus, 3 to 2, but the fist type is lost outright.
        EXPECT_DOUBLE_EQ(global.fistBonus, 2);
        EXPECT_DOUBLE_EQ(global.fistType, 0);
        EXPECT_DOUBLE_EQ(global.dead, 0);
        oPlayer* hero = first<oPlayer>();
        ASSERT_NE(hero, nullptr);
        EXPECT_FLOAT_EQ(hero->x, 300);
        EXPECT_FLOAT_EQ(hero->y, 120);
        // The camera centred on the hero, 64 ahead in its facing and 24 above it.
        EXPECT_FLOAT_EQ(camera_get_view_x(view_camera0),
                        static_cast<float>(300 - 240 + hero->dirx * 64));
        // Half of the 270-pixel view height is 135, so this comes to -39. The restart places the
        // camera above the room's top edge without clamping it.
        EXPECT_FLOAT_EQ(camera_get_view_y(view_camera0), 120 - 135 - 24);
        // 120 - 24 = 96. The current and the wanted camera heights start out equal.
        EXPECT_DOUBLE_EQ(hero->camy, 96);
        EXPECT_DOUBLE_EQ(hero->camydes, 96);
    }
}

TEST_F(ControllerTest, RestartDetails) {
    start_level();
    global.gamemode = 1;
    // With this flag the restart gives 1 health in place of healthMax.
    global.cheat[kCheatOneHp] = 1; // the code-page flag that leaves one health point
    // Starts at zero to show that the loss of one level stops there and does not reach -1.
    global.fistBonus = 0;
    global.savepos = {200, 100};
    die();
    EXPECT_DOUBLE_EQ(global.healthCurrent, 1);
    EXPECT_DOUBLE_EQ(global.fistBonus, 0);
}

TEST_F(ControllerTest, DeathInABonusLevelOrBossRushGoesToTheMagiciansRoom) {
    rooms[140] = level_room(140, {placed("oBonus", 0, 0)});
    start(140);
    steps(60);
    EXPECT_DOUBLE_EQ(global.inbonus, 1);
    global.gamemode = 1;
    global.lives = 3;
    global.healthCurrent = 1;
    die();
    EXPECT_EQ(room(), rooms::BonusShop);
    // Classic mode would take a life in an ordinary level; here the count stays at 3.
    EXPECT_DOUBLE_EQ(global.lives, 3);
    EXPECT_DOUBLE_EQ(global.healthCurrent, global.healthMax);
    EXPECT_DOUBLE_EQ(global.inbonus, 0);

    // The boss rush controller is persistent, yet a death ends the rush.
    rooms[150] = level_room(150, {placed("oBossrushController", 0, 0)});
    room_goto(rooms::BonusToys3);
    ASSERT_TRUE(run_until_room_entered());
    // The flag was 0 after the first death, so the rush has set it again and the second death
    // starts from the same state.
    EXPECT_DOUBLE_EQ(global.inbonus, 1);
    steps(60);
    die();
    EXPECT_EQ(room(), rooms::BonusShop);
    // A persistent instance survives a room change, so its absence shows that it was destroyed
    // explicitly.
    EXPECT_FALSE(instance_exists<oBossrushController>());
}

TEST_F(ControllerTest, NoLivesLeftGoesToTheGameOverRoom) {
    start_level();
    global.gamemode = 1;
    // The life is taken first, 0 to -1, and the negative count is what the game over room is
    // entered with.
    global.lives = 0;
    die();
    EXPECT_EQ(room(), rooms::Gameover);
    EXPECT_DOUBLE_EQ(global.lives, -1); // the life rule still runs there
}

TEST_F(ControllerTest, HubRoomsRefillHealthAndClearPowers) {
    for (int hub : {rooms::Map, rooms::BonusShop, rooms::GambleShop}) {
        // Each pass needs a fresh level and dirty values, because the hub before it has just
        // cleared them.
        start_level();
        global.healthCurrent = 1;
        global.healthBonus = 2;
        global.fistBonus = 2;
        global.fistType = 1;
        global.skipPhase = 1;
        room_goto(hub);
        ASSERT_TRUE(run_until_room_entered());
        EXPECT_DOUBLE_EQ(global.healthCurrent, 3) << hub;
        EXPECT_DOUBLE_EQ(global.healthBonus, 0) << hub;
        // Unlike a death, which takes one level, a hub removes the whole bonus, here 2 to 0.
        EXPECT_DOUBLE_EQ(global.fistBonus, 0) << hub;
        EXPECT_DOUBLE_EQ(global.fistType, 0) << hub;
        EXPECT_DOUBLE_EQ(global.skipPhase, 0) << hub;
    }
}

TEST_F(ControllerTest, RideHeroAndCameraGoToACheckpointBeyond320) {
    // One checkpoint on each side of 320: 400 moves the ride, 300 does not.
    const std::pair<double, bool> cases[] = {{400, true}, {300, false}};
    for (const auto& [checkpoint_x, moved] : cases) {
        rooms[160] =
            game_room(160, {placed("oPlayer_vimbo", 50, 50), placed("oVimbocamera", 60, 60)});
        enter(160);
        global.savepos = {checkpoint_x, 200};
        die();
        auto* camera = first<oVimbocamera>();
        ASSERT_NE(camera, nullptr);
        // Compares two truth values, so the same line demands a match for 400 and a mismatch for
        // 300.
        EXPECT_EQ(camera->x == static_cast<float>(checkpoint_x), moved) << checkpoint_x;
        if (moved) {
            EXPECT_FLOAT_EQ(camera->y, 200);
            // The hero is placed 32 above the checkpoint, 200 - 32 = 168, while the camera takes
            // the checkpoint's own height.
            EXPECT_FLOAT_EQ(first<oPlayer_vimbo>()->y, 168);
        }
        EXPECT_DOUBLE_EQ(camera->xspeed, 1); // the speed starts over from Create's
        EXPECT_DOUBLE_EQ(camera->yspeed, 0);
    }
}

TEST_F(ControllerTest, ScriptedCameraGoesToACheckpointAwayFromTheStartOnBothAxes) {
    // The hero starts at (240, kFloorY); every camera moves only when both coordinates differ.
    struct Case {
        double sx, sy;
        bool moved;
    };
    // The second case shares x = 240 with the hero's start and the third shares its y, so each has
    // one axis equal and the cameras stay where they were.
    const Case cases[] = {{300, 120, true}, {240, 120, false}, {300, kFloorY, false}};
    for (const auto& c : cases) {
        rooms[kLevel] =
            level_room(kLevel, {placed("oMovingcamera", 10, 10), placed("oMovingcamera", 700, 10)});
        enter(kLevel);
        steps(60);
        global.savepos = {c.sx, c.sy};
        die();
        int cameras = 0;
        for (oMovingcamera* camera : with<oMovingcamera>()) {
            ++cameras;
            // A moved camera has lost its original x, so xstart, fixed at creation, tells the two
            // apart whatever order they are visited in.
            const bool placed_first = camera->xstart == 10;
            const float want_x = c.moved ? static_cast<float>(c.sx) : placed_first ? 10 : 700;
            // Scripted cameras end 32 below the checkpoint, 120 + 32 = 152; unmoved ones keep y =
            // 10.
            const float want_y = c.moved ? static_cast<float>(c.sy + 32) : 10;
            EXPECT_FLOAT_EQ(camera->x, want_x) << c.sx << ", " << c.sy;
            EXPECT_FLOAT_EQ(camera->y, want_y) << c.sx << ", " << c.sy;
        }
        // Without this count the loop would pass even if no camera existed.
        EXPECT_EQ(cameras, 2);
    }
}

TEST_F(ControllerTest, RestartCentresTheCameraOnTheViewSizeJustSet) {
    start_level();
    // Changed in the running level, so the restart must resize the view before it centres the
    // camera. With y = 150 the new height gives 150 - 120 - 24 = 6; centring on the old 270 would
    // give -9.
    global.aspectratio = 0;
    global.savepos = {400, 150};
    die();
    oPlayer* hero = first<oPlayer>();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(camera_get_view_x(view_camera0),
                    static_cast<float>(400 - 160 + hero->dirx * 64));
    EXPECT_FLOAT_EQ(camera_get_view_y(view_camera0), 150 - 120 - 24);
}

TEST_F(ControllerTest, MusicAlternatesBetweenTheTwoRoomTracks) {
    rooms[kLevel] = level_room(kLevel, {}, {{"music[0]", kTrackA}, {"music[1]", kTrackB}});
    start(kLevel);
    EXPECT_TRUE(playing(kTrackA));
    // The alarm is loaded with the playing track's length in steps, and its firing starts the
    // other slot. A runs for steps 0 to 42, B for the next 30, then A again.
    EXPECT_EQ(game()->alarm[0], 42);
    steps(42);
    EXPECT_TRUE(playing(kTrackB));
    // currentMusic holds the index of the slot in turn, 0 or 1, not a sound number.
    EXPECT_DOUBLE_EQ(game()->currentMusic, 1);
    EXPECT_EQ(game()->alarm[0], 30);
    steps(30);
    EXPECT_TRUE(playing(kTrackA));
    EXPECT_FALSE(playing(kTrackB));
    EXPECT_DOUBLE_EQ(game()->currentMusic, 0);

    // A death silences the room music and stops the alternation.
    global.dead = 1;
    // The controller notices the flag during a step, so one must pass before the sound stops. An
    // alarm of -1 is not running.
    steps(1);
    EXPECT_FALSE(playing(kTrackA));
    EXPECT_EQ(game()->alarm[0], -1);
}

TEST_F(ControllerTest, SingleTrackReplaysAndEmptySlotPlaysNothing) {
    rooms[kLevel] = level_room(kLevel, {}, {{"music[0]", kTrackA}});
    start(kLevel);
    steps(42);
    EXPECT_TRUE(playing(kTrackA));
    // The index moves on to 1 although slot 1 was never given a track; the sound heard is still
    // the one from slot 0.
    EXPECT_DOUBLE_EQ(game()->currentMusic, 1);

    // No music settings at all: slots left at their default count as empty, so nothing plays and
    // no alarm is pending.
    rooms[kLevel + 1] = level_room(kLevel + 1);
    room_goto(kLevel + 1);
    ASSERT_TRUE(run_until_room_entered());
    EXPECT_TRUE(audio_debug_playing().empty());
    EXPECT_LE(game()->alarm[0], 0);
}

TEST_F(ControllerTest, OutOfRangeTrackNumbersAndLengthsAreSafe) {
    // A track longer than any alarm can count waits as long as an alarm can.
    constexpr int kEndless = 9990;
    // 1e300 does not fit in an int, and converting it directly would be undefined behaviour in
    // C++, so the length has to be clamped first.
    sound_add({kEndless, "tEndless", "music", 1e300, 1});
    rooms[kLevel] = level_room(kLevel, {}, {{"music[0]", kEndless}});
    start(kLevel);
    EXPECT_TRUE(playing(kEndless));
    EXPECT_EQ(game()->alarm[0], std::numeric_limits<int>::max());
    // A track number beyond the integers is refused and the slot keeps its default.
    rooms[kLevel + 1] = level_room(kLevel + 1, {}, {{"music[0]", 2147483648.0}});
    enter(kLevel + 1);
    EXPECT_EQ(game()->music[0], snd_land);
    // The valid number set next is accepted, so this refusal comes from the value and not from the
    // property name.
    EXPECT_FALSE(instance_set(*game(), "music[0]", Value(1e300)));
    EXPECT_TRUE(instance_set(*game(), "music[0]", Value(kTrackA)));
    EXPECT_EQ(game()->music[0], kTrackA);
}

// Starts a sound in its create event and puts it in the controller's boss-music slot, as the
// boss fights do.
struct tBossMusic : Instance {
    // Differs from kTrackA and kTrackB, so the tests can tell this sound from a room track.
    static constexpr int kSound = 22;
    void create() override {
        // Dereferences the controller directly, so oGame must already exist when this instance is
        // created.
        first<oGame>()->music[3] = kSound;
        audio_play_sound(kSound, 1, false);
    }
};
// Runs during static initialisation, before any test, so that placed("tBossMusic") can find the
// kind by name.
KindRegistration<tBossMusic> reg_tBossMusic("tBossMusic", [](auto& k) {
    k.props({9610, -1, -1, 0, false, false, false});
});

TEST_F(ControllerTest, RoomTrackStopsMusicTheRoomStartedBeforeIt) {
    // With a room track the controller silences its slots first; with none the sound goes on.
    const std::pair<int, bool> cases[] = {{kTrackA, false}, {0, true}};
    for (const auto& [track, boss_music_left] : cases) {
        rooms[kLevel] = level_room(kLevel, {placed("tBossMusic", 0, 0)}, {{"music[0]", track}});
        enter(kLevel);
        EXPECT_EQ(playing(tBossMusic::kSound), boss_music_left) << "room track " << track;
        EXPECT_EQ(playing(kTrackA), track != 0) << "room track " << track;
    }
}

TEST_F(ControllerTest, LeavingARoomStopsEverySound) {
    start_level();
    // Looped, so it cannot end by itself; silence afterwards means the room change stopped it.
    audio_play_sound(kTrackB, 1, true);
    room_goto(kLevel);
    ASSERT_TRUE(run_until_room_entered());
    EXPECT_TRUE(audio_debug_playing().empty());
}

TEST_F(ControllerTest, VictorySilencesTheMusic) {
    rooms[kLevel] = level_room(kLevel, {}, {{"music[0]", kTrackA}});
    start(kLevel);
    global.victory = 1;
    steps(1);
    EXPECT_FALSE(playing(kTrackA));
}

TEST_F(ControllerTest, EscapeOpensThePauseMenuOnlyWhereAllowed) {
    start_level();
    tap(vk_escape);
    EXPECT_TRUE(instance_exists<oPause>()) << "in a level";

    for (int r : {rooms::Startup, rooms::Menu, rooms::Intro, rooms::Gameover, rooms::Ending1,
                  rooms::Ending2}) {
        enter(r);
        // Lets any opening iris finish, since it would refuse the pause too and hide whether the
        // room itself forbids it.
        steps(60);
        tap(vk_escape);
        EXPECT_FALSE(instance_exists<oPause>()) << "room " << r;
    }
}

TEST_F(ControllerTest, NoPauseWhileDeadWinningOrDuringAnIris) {
    rooms[kLevel] = level_room(kLevel);
    start(kLevel);
    // Two steps in, the iris is still running; the 60 below end it. From there each condition is
    // set alone and cleared before the next, so every refusal has a single cause.
    steps(2);
    tap(vk_escape);
    EXPECT_FALSE(instance_exists<oPause>()) << "opening iris";
    steps(60);

    global.dead = 1;
    tap(vk_escape);
    EXPECT_FALSE(instance_exists<oPause>()) << "dead";
    global.dead = 0;
    global.victory = 1;
    tap(vk_escape);
    EXPECT_FALSE(instance_exists<oPause>()) << "victory";
    global.victory = 0;

    transition_in(kLevel);
    tap(vk_escape);
    EXPECT_FALSE(instance_exists<oPause>()) << "closing iris";
}

TEST_F(ControllerTest, GamepadStartPausesOnlyOnThePadInUse) {
    start_level();
    input().pad_connect(1);
    steps(1);
    // Pad 1 stays connected but is no longer the one in use, so its Start button must be ignored.
    global.gamepad_index = 0; // the discovery set it to 1
    input().button_down(1, gp_start);
    steps(1);
    // Released here so that the second button_down counts as a new press.
    input().button_up(1, gp_start);
    EXPECT_FALSE(instance_exists<oPause>());
    global.gamepad_index = 1;
    input().button_down(1, gp_start);
    steps(1);
    EXPECT_TRUE(instance_exists<oPause>());
}

TEST_F(ControllerTest, AltEnterTogglesFullScreenAndWritesIt) {
    start_level();
    auto stored_fullscreen = [this] {
        ini_open(file_path("options.ini"));
        // The fallback of -1 matches neither 0 nor 1, so a missing entry cannot pass for a stored
        // value.
        double v = ini_read_real("options", "fullscreen", -1);
        ini_close();
        return v;
    };
    // Alt held, then Enter.
    input().key_down(vk_lalt);
    // A step between the two keys makes the first one held by the time the second is pressed. The
    // toggle has to work in both orders.
    steps(1);
    tap(vk_enter);
    input().key_up(vk_lalt);
    steps(1);
    EXPECT_TRUE(window_get_fullscreen());
    EXPECT_DOUBLE_EQ(global.fullscreen, 1);
    EXPECT_DOUBLE_EQ(stored_fullscreen(), 1);

    // Enter held, then Alt: back to a window.
    input().key_down(vk_enter);
    steps(1);
    tap(vk_lalt);
    input().key_up(vk_enter);
    steps(1);
    EXPECT_FALSE(window_get_fullscreen());
    EXPECT_DOUBLE_EQ(stored_fullscreen(), 0);

    // The right Alt key does nothing.
    input().key_down(vk_ralt);
    steps(1);
    tap(vk_enter);
    input().key_up(vk_ralt);
    steps(1);
    EXPECT_FALSE(window_get_fullscreen());
}

TEST_F(ControllerTest, WonFightWaitsForThePauseMenuThenGoesToTheMap) {
    start_level();
    instance_create_layer<oPause>(0, 0, "Instances");
    // While the menu exists the alarm sets itself back to 1 each time it comes due, which is why
    // it still reads 1 after five steps and fires on the first step after the menu is gone.
    game()->alarm[2] = 1;
    steps(5);
    EXPECT_FALSE(instance_exists<oTransitionIn>());
    EXPECT_EQ(game()->alarm[2], 1);
    first<oPause>()->instance_destroy();
    steps(1);
    ASSERT_NE(iris(), nullptr);
    EXPECT_DOUBLE_EQ(iris()->destination, rooms::Map);
}

TEST_F(ControllerTest, WonFightInABossRushGoesToTheLobby) {
    rooms[150] = level_room(150, {placed("oBossrushController", 0, 0)});
    start(150);
    game()->alarm[2] = 1;
    steps(1);
    ASSERT_NE(iris(), nullptr);
    EXPECT_DOUBLE_EQ(iris()->destination, rooms::BossLobby);
    // The same alarm also makes the rush controller's own alarm due on its next step.
    EXPECT_EQ(first<oBossrushController>()->alarm[1], 1);
}

TEST_F(ControllerTest, ScriptedRoomChangesAndTheFinaleSound) {
    const std::pair<int, int> cases[] = {
        {4, rooms::Mountain4_4}, {5, rooms::Caves3_6}, {11, rooms::Map}};
    for (const auto& [alarm, destination] : cases) {
        // A new level for each case, so the iris examined is not left over from the previous
        // alarm.
        start_level();
        game()->alarm[alarm] = 1;
        steps(1);
        ASSERT_NE(iris(), nullptr) << "alarm " << alarm;
        EXPECT_DOUBLE_EQ(iris()->destination, destination) << "alarm " << alarm;
    }
    start_level();
    // Alarm 10 plays the sound and starts alarm 11, which leaves for the map as in the cases
    // above. Alarms run in ascending order, so 11 already loses one count in the step that set it.
    game()->alarm[10] = 1;
    steps(1);
    EXPECT_TRUE(playing(snd_game_finale));
    EXPECT_EQ(game()->alarm[11], 959); // set to 960 before its turn in the same alarm stage
}

TEST_F(ControllerTest, ShakeDiesDownChangingSign) {
    // Each firing flips the sign and brings the size one nearer to zero, 5 to -4 to 3. The last
    // two zeros check that it then stays at rest.
    const std::pair<double, std::vector<double>> cases[] = {{5, {-4, 3, -2, 1, 0, 0}},
                                                            {-3, {2, -1, 0, 0}}};
    for (const auto& [shake, expected] : cases) {
        start_level();
        global.screenShake = shake;
        // The shake changes once every two steps, so the loop samples it at that interval.
        game()->alarm[3] = 2;
        std::vector<double> seen;
        for (size_t i = 0; i < expected.size(); ++i) {
            steps(2);
            seen.push_back(global.screenShake);
        }
        EXPECT_EQ(seen, expected) << "from " << shake;
    }
}

TEST_F(ControllerTest, FollowsTheGamepadDiscovered) {
    start_level();
    input().pad_connect(3);
    steps(1);
    EXPECT_DOUBLE_EQ(global.gamepad_index, 3);
    input().pad_disconnect(3);
    steps(1);
    // With no pad left the index falls back to 0, so 0 alone does not mean that a pad is
    // connected.
    EXPECT_DOUBLE_EQ(global.gamepad_index, 0);
}

TEST_F(ControllerTest, CreationResetsThePerRoomGlobals) {
    start_level();
    // Every value is moved away from its reset state first; otherwise the checks would pass
    // without any reset.
    global.victory = 1;
    global.gendoor = 4;
    global.curse = 2;
    global.toykey = {1, 2, 3, 4};
    global.superseeds = global.superheli = global.paintfist = 1;
    global.stopTimer = 1;
    // Entering the same room again creates a new controller, and it is this creation that resets
    // the values.
    room_goto(kLevel);
    ASSERT_TRUE(run_until_room_entered());
    EXPECT_DOUBLE_EQ(global.victory, 0);
    EXPECT_DOUBLE_EQ(global.gendoor, 0);
    // The curse and the toy keys reset to -1, the other globals checked here to 0.
    EXPECT_DOUBLE_EQ(global.curse, -1);
    EXPECT_EQ(global.toykey, (std::array<double, 4>{-1, -1, -1, -1}));
    EXPECT_DOUBLE_EQ(global.superseeds, 0);
    EXPECT_DOUBLE_EQ(global.superheli, 0);
    EXPECT_DOUBLE_EQ(global.paintfist, 0);
    EXPECT_DOUBLE_EQ(global.stopTimer, 0);
    EXPECT_DOUBLE_EQ(game()->depth, -100);
}

} // namespace
} // namespace kv
