// The endings of the conversations: every id with the kinds it touches present and absent, the
// ids without an entry, and the entries that use the controller in a room without one.
#include <functional>

#include "bosses/bouldrek/curtains.h"
#include "bosses/brassolo/brassolo.h"
#include "bosses/chessmaster/chessmaster.h"
#include "bosses/gloomkin/gloomkin_bosses.h"
#include "bosses/kragg/kragg.h"
#include "bosses/mosquito/mosquito.h"
#include "bosses/pirates/pirate_ship.h"
#include "bosses/theatre/theatre_bosses.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "core/globals.h"
#include "cutscene_fixture.h"
#include "cutscenes/fennora.h"
#include "cutscenes/gloomkin_actor.h"
#include "cutscenes/story_actors.h"
#include "cutscenes/vexhollow_actor.h"
#include "effects/effect.h"
#include "enemies/dark_kavlin.h"
#include "game/game.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/health_powerups.h"
#include "items/keys.h"
#include "items/pan.h"
#include "items/room_powerups.h"
#include "level/devices/devices.h"
#include "level/devices/door.h"
#include "level/rings/furniture.h"
#include "shops/shop_screens.h"
#include "story/dialogue.h"

namespace kv {
namespace {

using test::CutsceneTest;
using test::placed;

// Stands in as the room's own track. stage() starts it playing, so room_music_stopped() turns true
// when an ending silences it.
constexpr int kRoomMusic = mus_story;
// stage() puts the whole cast at this one point. An ending that swaps an actor for another kind is
// checked against it, and offsets are measured from it: the effect of id 6 is expected at 300 - 8
// = 292 and 100 - 52 = 48.
constexpr float kActorX = 300, kActorY = 100;

// Lets a test run one ending in isolation: stage() builds a new scene with a dialogue box, then
// end() closes a dialogue with the given id on that box. No step runs between the two, so the
// tests read the state exactly as the ending left it.
class EndingsTest : public CutsceneTest {
  protected:
    // A scene holding one instance of each kind named, the room's music playing.
    void stage(std::vector<const char*> kinds, int number = kRoom) {
        // Comes first so that nothing from the previous case carries over. Tests call stage() in
        // loops and count instances and effects afterwards.
        fresh();
        std::vector<PlacedInstance> cast;
        for (const char* k : kinds)
            cast.push_back(placed(k, kActorX, kActorY));
        scene(cast, number);
        // Needs the controller that scene() provides. The track is both entered in slot 0 and
        // really started, because the checks ask the audio system whether it still plays, not just
        // what the slot holds.
        game()->music[0] = kRoomMusic;
        audio_play_sound(kRoomMusic, 1, true);
        box_ = instance_create_layer<oCS_Text>(400, 0, "Instances");
    }
    // Dereferences the box made by stage(), so stage() has to run first.
    void end(double bonus) { cutscene_end(*box_, bonus); }

  private:
    // Replaced on each stage() call. It is private, and TEST_F bodies are derived classes, so they
    // reach it through stage() and end(); a test that needs a box for another purpose makes its
    // own.
    oCS_Text* box_ = nullptr;
};

// Gives the first instance of a kind as a reference, for use inside checks. When there is none,
// the failure is recorded but the test goes on with a default-made T, so one missing actor does
// not crash the rest of the table. T must be default constructible.
template <class T> T& the() {
    T* t = first<T>();
    EXPECT_NE(t, nullptr);
    // Static so that the returned reference stays valid after the function ends. There is one for
    // each T.
    static T none;
    return t ? *t : none;
}

// Looks through the instances of the kind, not just the first, and compares coordinates exactly.
// That works for the whole-number positions used here, which a float holds without rounding.
template <class T> bool at(float x, float y) {
    for (T* t : with<T>())
        if (t->x == x && t->y == y) return true;
    return false;
}

// Slot 3 of the controller must name the track and the track must be audible; either one alone is
// not enough. The controller is dereferenced unchecked, so this is for staged scenes that have
// one.
bool boss_music(int track) {
    return first<oGame>()->music[3] == track && audio_is_playing(track);
}
bool room_music_stopped() {
    return !audio_is_playing(kRoomMusic);
}

TEST_F(EndingsTest, EveryEntryWithItsKinds) {
    // One row of the table. The hooks take no arguments and find their instances through the
    // world, because the cast does not exist yet when the table is built.
    struct Case {
        double bonus;
        std::vector<const char*> kinds;
        // Runs after the scene is built and before the ending. It moves values away from what the
        // ending should set, so that a check cannot pass on a value that was already there.
        std::function<void()> before;
        std::function<void()> check;
    };
    const std::function<void()> nothing = [] {};
    const Case cases[] = {
        {1,
         {"oCS_Gloomkin", "oCS_Fennora"},
         [] { first<oCS_Gloomkin>()->image_index = 5; },
         [] {
             EXPECT_TRUE(room_music_stopped());
             EXPECT_TRUE(boss_music(mus_gloomkin_fight));
             EXPECT_EQ(the<oCS_Gloomkin>().sprite_index, spr_gloomkin_in);
             EXPECT_FLOAT_EQ(the<oCS_Gloomkin>().image_index, 5); // set directly: the frame stays
             EXPECT_FLOAT_EQ(the<oCS_Fennora>().vspeed, -1);
             EXPECT_DOUBLE_EQ(global.skipPhase, 1);
         }},
        {3,
         {"oCS_Vimbo"},
         nothing,
         [] {
             EXPECT_TRUE(boss_music(mus_boss_vimbo));
             EXPECT_EQ(instance_number<oCS_Vimbo>(), 0);
             // The boss takes over the exact spot of the actor, which is gone by now.
             EXPECT_TRUE(at<oVimbo>(kActorX, kActorY));
         }},
        {5,
         {"oCS_Junglor"},
         [] { first<oCS_Junglor>()->image_speed = 0; },
         [] {
             EXPECT_TRUE(audio_is_playing(snd_junglor_jump));
             EXPECT_FLOAT_EQ(the<oCS_Junglor>().vspeed, -8);
             EXPECT_EQ(the<oCS_Junglor>().sprite_index, spr_junglor_jump2);
             // Stopped at 0 beforehand, so 1 shows that the ending sets the animation going again.
             EXPECT_FLOAT_EQ(the<oCS_Junglor>().image_speed, 1);
         }},
        {6,
         {"oGlimTotem", "oPinkring"},
         [] {
             first<oGlimTotem>()->shake = 1;
             first<oGlimTotem>()->alarm[2] = 2;
             first<oPinkring>()->alarm[0] = 5;
         },
         [] {
             EXPECT_DOUBLE_EQ(the<oGlimTotem>().shake, 0);
             // An alarm of -1 is off. It was pending with 2 steps left, so this shows that the
             // ending cancels the shaking as well as clearing the shake value.
             EXPECT_EQ(the<oGlimTotem>().alarm[2], -1);
             EXPECT_DOUBLE_EQ(the<oGlimTotem>().done, 1);
             EXPECT_TRUE(at<oEffect>(kActorX - 8, kActorY - 52));
             EXPECT_TRUE(audio_is_playing(snd_defeat));
             // The three totem endings each fill their own slot: id 6 sets slot 0, id 11 slot 1
             // and id 18 slot 2.
             EXPECT_DOUBLE_EQ(global.pink[0], 1);
             EXPECT_DOUBLE_EQ(the<oPinkring>().active, 1);
             EXPECT_EQ(the<oPinkring>().alarm[0], -1);
             EXPECT_EQ(the<oPinkring>().sprite_index, spr_ring_active);
         }},
        {7,
         {"oBrassoloShoot"},
         nothing,
         [] {
             EXPECT_DOUBLE_EQ(the<oBrassoloShoot>().active, 1);
             EXPECT_EQ(the<oBrassoloShoot>().alarm[0], 1);
         }},
        {9,
         {"oCS_musician"},
         nothing,
         [] {
             EXPECT_EQ(the<oCS_musician>().sprite_index, spr_musician_play);
             // ASSERT leaves just this lambda, so the velocity checks are skipped when the item is
             // missing while the loop goes on to the next case.
             ASSERT_TRUE(at<oPowerup_superheli>(kActorX, kActorY));
             EXPECT_FLOAT_EQ(the<oPowerup_superheli>().hspeed, 1);
             EXPECT_FLOAT_EQ(the<oPowerup_superheli>().vspeed, -3);
             // This track goes in slot 2, unlike the fights, which use slot 3, so boss_music()
             // does not fit here.
             EXPECT_EQ(first<oGame>()->music[2], mus_musician);
             EXPECT_TRUE(audio_is_playing(mus_musician));
         }},
        {10,
         {"oCS_Gloomkin", "oCS_Fennora"},
         nothing,
         [] {
             EXPECT_TRUE(boss_music(mus_gloomkin_fight));
             EXPECT_EQ(the<oCS_Gloomkin>().sprite_index, spr_gloomkin_in);
             EXPECT_FLOAT_EQ(the<oCS_Fennora>().vspeed, 0); // the fairy is left alone
             EXPECT_DOUBLE_EQ(global.skipPhase, 1);
         }},
        {11,
         {"oGlimTotem", "oPinkspring"},
         [] { first<oPinkspring>()->image_speed = 0; },
         [] {
             EXPECT_DOUBLE_EQ(the<oGlimTotem>().done, 1);
             EXPECT_DOUBLE_EQ(global.pink[1], 1);
             EXPECT_DOUBLE_EQ(the<oPinkspring>().active, 1);
             EXPECT_EQ(the<oPinkspring>().sprite_index, spr_spring_idle);
             EXPECT_FLOAT_EQ(the<oPinkspring>().image_speed, 1);
         }},
        {12,
         {"oPictureMagician", "oPictureShop", "oPictureQuilbo"},
         nothing,
         [] {
             EXPECT_EQ(the<oPictureMagician>().alarm[0], 1);
             EXPECT_EQ(the<oPictureShop>().alarm[0], 1);
             EXPECT_EQ(the<oPictureQuilbo>().alarm[0], 1);
             EXPECT_DOUBLE_EQ(the<oPlayer>().freeze, 1);
         }},
        {13,
         {"oCS_quilbo"},
         [] {
             global.savepos = {50, 60};
         },
         [] {
             EXPECT_EQ(the<oCS_quilbo>().sprite_index, spr_quilbo2);
             // Seeded with 50 and 60, so the zeros can only come from the ending wiping the saved
             // position.
             EXPECT_DOUBLE_EQ(global.savepos[0], 0);
             EXPECT_DOUBLE_EQ(global.savepos[1], 0);
             EXPECT_DOUBLE_EQ(the<oTransitionIn>().destination, 75);
         }},
        {14,
         {"oFennorashop"},
         nothing,
         [] {
             EXPECT_EQ(the<oFennorashop>().alarm[0], 1);
             EXPECT_DOUBLE_EQ(the<oPlayer>().freeze, 1);
         }},
        {16,
         {"oKraggWakeup", "oKraggChase"},
         nothing,
         [] {
             EXPECT_EQ(the<oKraggWakeup>().sprite_index, spr_kragg_stomp);
             EXPECT_EQ(the<oKraggChase>().sprite_index, spr_kragg_idle);
             EXPECT_EQ(the<oKraggChase>().alarm[0], 1);
             EXPECT_EQ(the<oKraggChase>().alarm[2], 100);
         }},
        {17,
         {"oCS_Gloomkin"},
         nothing,
         [] {
             EXPECT_TRUE(boss_music(mus_gloomkin_fight));
             EXPECT_EQ(the<oCS_Gloomkin>().sprite_index, spr_gloomkin_in);
         }},
        {18,
         {"oGlimTotem", "oPinkpole"},
         [] { first<oPinkpole>()->x += 40; },
         [] {
             EXPECT_DOUBLE_EQ(global.pink[2], 1);
             EXPECT_DOUBLE_EQ(the<oPinkpole>().active, 1);
             // Shifted to 340 before the ending, so this shows the pole being put back at 300,
             // where it was placed.
             EXPECT_FLOAT_EQ(the<oPinkpole>().x, kActorX);
         }},
        {19,
         {"oChessmaster_king1"},
         nothing,
         [] {
             EXPECT_DOUBLE_EQ(the<oChessmaster_king1>().active, 1);
             EXPECT_TRUE(room_music_stopped());
             EXPECT_TRUE(boss_music(mus_boss_fight));
         }},
        {20,
         {"oChessmaster"},
         [] { first<oChessmaster>()->image_speed = 0; },
         [] {
             EXPECT_DOUBLE_EQ(global.masterkey, 1);
             EXPECT_DOUBLE_EQ(global.levelcompleted[22], 1);
             EXPECT_FLOAT_EQ(the<oChessmaster>().image_speed, 1);
             EXPECT_EQ(the<oChessmaster>().sprite_index, spr_chessmaster_hat_shoot);
         }},
        {21,
         {"oDoor"},
         [] {
             first<oDoor>()->talking = 1;
             global.masterkey = 1;
         },
         [] {
             EXPECT_DOUBLE_EQ(the<oDoor>().talking, 0);
             // The key appears at the hero, 24 pixels above the floor, not at the door. The next
             // case repeats the id with no master key held and expects no key to appear.
             EXPECT_TRUE(at<oMasterKey>(CutsceneTest::kHeroX, test::kFloorY - 24));
         }},
        {21,
         {"oDoor"},
         [] { global.masterkey = 0; },
         [] { EXPECT_EQ(instance_number<oMasterKey>(), 0); }},
        {22,
         {"oCS_Gloomkin"},
         [] { first<oCS_Gloomkin>()->image_index = 5; },
         [] {
             EXPECT_TRUE(room_music_stopped());
             EXPECT_FLOAT_EQ(the<oCS_Gloomkin>().hspeed, -0.25f);
             EXPECT_EQ(the<oCS_Gloomkin>().sprite_index, spr_gloomkin_supershoot);
             // Started from 5, so 0 means the animation is restarted. Id 1 differs: there the
             // frame stays at 5 after the sprite change.
             EXPECT_FLOAT_EQ(the<oCS_Gloomkin>().image_index, 0);
             // A fixed point in the room, unrelated to the Gloomkin at 300, 100.
             EXPECT_TRUE(at<oCS_Vexhollow>(336, 80));
         }},
        {23,
         {"oCS_Vexhollow"},
         [] { first<oPlayer>()->dirx = -1; },
         [] {
             EXPECT_EQ(the<oCS_Vexhollow>().sprite_index, spr_vexhollow_shoot);
             EXPECT_FLOAT_EQ(the<oCS_Vexhollow>().image_index, 0);
             EXPECT_DOUBLE_EQ(the<oPlayer>().freeze, 1);
             // Turned to face left beforehand, so 1 shows the ending turning the hero round.
             EXPECT_DOUBLE_EQ(the<oPlayer>().dirx, 1);
         }},
        {24,
         {"oCS_Vexhollow"},
         nothing,
         [] { EXPECT_EQ(the<oCS_Vexhollow>().sprite_index, spr_vexhollow_out); }},
        {26,
         {"oCS_Vexhollow3", "oDarkKavlin"},
         nothing,
         [] {
             EXPECT_EQ(the<oCS_Vexhollow3>().sprite_index, spr_vexhollow_out);
             EXPECT_DOUBLE_EQ(the<oDarkKavlin>().track, 1);
         }},
        {27,
         {"oCS_Vexhollow3"},
         nothing,
         [] { EXPECT_EQ(the<oCS_Vexhollow3>().sprite_index, spr_vexhollow_shoot); }},
        {28,
         {"oCS_Vexhollow4"},
         [] { first<oCS_Vexhollow4>()->image_xscale = -1; },
         [] {
             EXPECT_EQ(instance_number<oCS_Vexhollow4>(), 0);
             ASSERT_TRUE(at<oVexhollow>(kActorX, kActorY));
             // The actor was mirrored beforehand; the boss that replaces it must keep facing the
             // same way.
             EXPECT_FLOAT_EQ(the<oVexhollow>().image_xscale, -1);
         }},
        {29, {"oVexhollow_dead"}, nothing, [] { EXPECT_EQ(the<oVexhollow_dead>().alarm[2], 1); }},
        {30,
         {},
         nothing,
         [] {
             // Needs no cast: the item and its effect come at fixed room coordinates whatever is
             // present.
             EXPECT_TRUE(at<oPowerup_paintfist>(400, 1056));
             EXPECT_TRUE(at<oEffect>(400, 1056));
         }},
        {31, {"oCS_jesterfriend"}, nothing, [] { EXPECT_EQ(the<oCS_jesterfriend>().alarm[0], 1); }},
        {32,
         {"oCS_icecreammachine"},
         nothing,
         [] { EXPECT_DOUBLE_EQ(the<oCS_icecreammachine>().canhit, 1); }},
        {33, {}, nothing, [] { EXPECT_TRUE(at<oPan>(368, 432)); }},
        {34,
         {"oVexhollow2_start"},
         nothing,
         [] { EXPECT_EQ(the<oVexhollow2_start>().alarm[2], 1); }},
        {35,
         {"oVexhollow2_dead"},
         nothing,
         [] { EXPECT_EQ(the<oVexhollow2_dead>().alarm[3], 10); }},
        {36, {"oCS_darkmagician"}, nothing, [] { EXPECT_EQ(the<oCS_darkmagician>().alarm[0], 1); }},
        {40, {}, nothing, [] { EXPECT_EQ(first<oGame>()->alarm[10], 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus);
        stage(c.kinds);
        c.before();
        end(c.bonus);
        // Read before any step, so alarms still hold the value just set: an alarm of 1 has not
        // fired yet.
        c.check();
    }
}

TEST_F(EndingsTest, EntriesWithoutTheirKindsKeepOnlyTheirUnconditionalParts) {
    // Ids that must neither add nor remove an instance on a stage without their kinds. Ids 13, 22,
    // 30 and 33 are left out because they create something regardless, and 2 because it replaces
    // the hero. Ids 4, 8, 15 and 39 have no entry.
    const double all_ids[] = {1,  3,  5,  6,  7,  9,  10, 11, 12, 14, 16, 17, 18, 19, 20, 21,
                              23, 24, 25, 26, 27, 28, 29, 31, 32, 34, 35, 36, 37, 38, 40};
    for (double id : all_ids) {
        SCOPED_TRACE(id);
        stage({});
        const int before = instance_number(all);
        end(id);
        EXPECT_EQ(instance_number(all), before);
    }
    // What the entries do whatever exists.
    stage({});
    global.masterkey = 0;
    end(20);
    EXPECT_DOUBLE_EQ(global.masterkey, 1);
    EXPECT_DOUBLE_EQ(global.levelcompleted[22], 1);
    stage({});
    end(22);
    EXPECT_EQ(instance_number<oCS_Vexhollow>(), 1);
    stage({});
    end(13);
    EXPECT_EQ(instance_number<oTransitionIn>(), 1);
}

TEST_F(EndingsTest, IdsWithoutAnEntryDoNothing) {
    // Covers both sides of the range, its gaps, and a fraction. Ids are doubles, and 22.5 must not
    // be cut down to 22, which would stop the music and bring in another actor.
    for (double id : {0.0, 4.0, 8.0, 15.0, 39.0, 41.0, 22.5}) {
        SCOPED_TRACE(id);
        stage({"oCS_Gloomkin", "oCS_Fennora", "oGloomkin1", "oCS_Vexhollow3"});
        const int before = instance_number(all);
        end(id);
        EXPECT_EQ(instance_number(all), before);
        EXPECT_FALSE(room_music_stopped());
        EXPECT_EQ(first<oCS_Gloomkin>()->sprite_index, spr_gloomkin_actor_sparks);
        EXPECT_EQ(first<oCS_Vexhollow3>()->sprite_index, spr_vexhollow_idle);
        EXPECT_DOUBLE_EQ(first<oGloomkin1>()->escape, 0);
    }
}

TEST_F(EndingsTest, BeatenGloomkinLeavesByTheFirstBossKindThatExists) {
    struct Case {
        std::vector<const char*> bosses;
        int alarm; // the controller's alarm set to 300; -1 none
    };
    const Case cases[] = {
        {{"oGloomkin1", "oGloomkin2", "oGloomkin3"}, 2},
        {{"oGloomkin2", "oGloomkin3"}, 4},
        {{"oGloomkin3"}, 5},
        {{}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alarm);
        stage(c.bosses);
        end(2);
        // With all three bosses present, alarm 2 is expected at 300 while 4 and 5 stay at -1, so
        // the first match ends the search.
        for (int a : {2, 4, 5})
            EXPECT_EQ(first<oGame>()->alarm[static_cast<size_t>(a)], a == c.alarm ? 300 : -1);
        // Kinds that are absent count as 0. A sum of 1 means that a single boss was told to escape
        // even when several exist.
        const double escapes = (first<oGloomkin1>() ? first<oGloomkin1>()->escape : 0) +
                               (first<oGloomkin2>() ? first<oGloomkin2>()->escape : 0) +
                               (first<oGloomkin3>() ? first<oGloomkin3>()->escape : 0);
        EXPECT_DOUBLE_EQ(escapes, c.alarm < 0 ? 0 : 1);
        // The hero becomes its victory pose in every case.
        EXPECT_EQ(instance_number<oPlayer>(), 0);
        EXPECT_TRUE(at<oPlayerWin>(kHeroX, test::kFloorY));
    }
    stage({"oGloomkin2"});
    end(2);
    EXPECT_EQ(first<oGloomkin2>()->sprite_index, spr_gloomkin_in);
}

TEST_F(EndingsTest, VillainFallingWhenHisDialogueEndsLandsOnceThenShoots) {
    stage({});
    // Starts 124 pixels above the landing height of 3024, so the dialogue ends while he is still
    // in the air.
    auto* v = instance_create_layer<oCS_Vexhollow2>(208, 2900, "Instances");
    end(25);
    EXPECT_DOUBLE_EQ(v->done, 1);
    EXPECT_FLOAT_EQ(v->y, 3024);
    EXPECT_FLOAT_EQ(v->vspeed, 0);
    EXPECT_EQ(v->sprite_index, spr_vexhollow_shoot);
    EXPECT_FLOAT_EQ(v->image_index, 0);
    EXPECT_EQ(instance_number<oEffect>(), 20);
    EXPECT_TRUE(audio_is_playing(snd_heavy_land));
    EXPECT_TRUE(audio_is_playing(snd_fire));
    EXPECT_FALSE(audio_is_playing(v->sndFlam));
    EXPECT_DOUBLE_EQ(the<oPlayer>().freeze, 1);
    // Ended again (a second box) with the actor already down: only the pose is set again.
    v->image_index = 9;
    end(25);
    // Still 20, not 40: the landing burst is not repeated once he is down.
    EXPECT_EQ(instance_number<oEffect>(), 20);
    EXPECT_FLOAT_EQ(v->image_index, 0);
}

TEST_F(EndingsTest, TheatreMusicByRoomAndTheShowsAlarms) {
    const std::vector<const char*> show = {"oPirateship",     "oWoodhorse",       "oRomama",
                                           "oWashingmachine", "oCurtainDarkness", "oCurtain"};
    // Room 69 has its own track; 58 and 65 stand for the rooms that share the other.
    for (auto [number, music] :
         {std::pair{69, mus_theatre_last_show}, std::pair{58, mus_theatre_show},
          std::pair{65, mus_theatre_show}}) {
        SCOPED_TRACE(number);
        stage(show, number);
        end(37);
        EXPECT_TRUE(room_music_stopped());
        EXPECT_EQ(first<oGame>()->music[2], music);
        EXPECT_TRUE(audio_is_playing(music));
        EXPECT_DOUBLE_EQ(global.skipPhase, 1);
        EXPECT_EQ(the<oPirateship>().alarm[0], 350);
        EXPECT_EQ(the<oWoodhorse>().alarm[0], 350);
        EXPECT_EQ(the<oRomama>().alarm[0], 500);
        EXPECT_EQ(the<oWashingmachine>().alarm[0], 400);
        EXPECT_EQ(the<oCurtainDarkness>().alarm[0], 150);
        EXPECT_EQ(the<oCurtain>().alarm[1], 150);
    }
}

TEST_F(EndingsTest, TheLonelyCliffsFairyTalksOnlyThroughHerDialogue) {
    stage({});
    global.chaosevent = 1; // the line-up stands only while the late event runs
    // Two instances of one kind, told apart by sprite alone. The dialogue may change just the one
    // showing the fairy, to talking at its start and back to idle at its end.
    auto* fairy = instance_create_layer<oCS_finalnpc>(200, 100, "Instances");
    auto* other = instance_create_layer<oCS_finalnpc>(250, 100, "Instances");
    fairy->sprite_index = spr_fennora_idle;
    other->sprite_index = spr_back_caves;
    oCS_Text box;
    cutscene_start(box, 38);
    EXPECT_EQ(fairy->sprite_index, spr_fennora_talk);
    EXPECT_EQ(other->sprite_index, spr_back_caves);
    end(38);
    EXPECT_EQ(fairy->sprite_index, spr_fennora_idle);
    EXPECT_EQ(other->sprite_index, spr_back_caves);
}

TEST_F(EndingsTest, EntriesThatUseTheControllerInARoomWithoutOne) {
    // These endings write to the controller: 2 and 40 set one of its alarms, the others a music
    // slot. Without a controller they must skip that part and not crash.
    for (double id : {1.0, 2.0, 3.0, 10.0, 17.0, 19.0, 9.0, 37.0, 40.0}) {
        SCOPED_TRACE(id);
        fresh();
        RoomDesc r;
        // The room is built by hand because stage() writes to the controller's music and so cannot
        // run without one.
        r.number = kRoom;
        r.name = "bare";
        r.instances = {placed("oPlayer", kHeroX, 50), placed("oCS_Gloomkin", 200, 50),
                       placed("oGloomkin1", 250, 50), placed("oCS_Vimbo", 300, 50)};
        rooms[kRoom] = r;
        start(kRoom);
        ASSERT_EQ(first<oGame>(), nullptr);
        oCS_Text box;
        cutscene_end(box, id);
        // Lets the room run on for a step, so that anything the ending left behind also has to
        // cope without a controller.
        steps(1);
        // The entries still act on their kinds.
        if (id == 1) {
            EXPECT_EQ(first<oCS_Gloomkin>()->sprite_index, spr_gloomkin_in);
        } else if (id == 2) {
            EXPECT_DOUBLE_EQ(first<oGloomkin1>()->escape, 1);
        } else if (id == 3) {
            EXPECT_EQ(instance_number<oVimbo>(), 1);
        }
    }
}

} // namespace
} // namespace kv
