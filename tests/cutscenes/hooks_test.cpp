// The staging hooks at a conversation's start and at its further rows: each entry with its actors
// present and absent, the row conditions and which entries pause the conversation.
#include <functional>

#include "bosses/mosquito/mosquito.h"
#include "cutscene_fixture.h"
#include "cutscenes/fennora.h"
#include "cutscenes/gloomkin_actor.h"
#include "cutscenes/story_actors.h"
#include "cutscenes/vexhollow_actor.h"
#include "enemies/dark_kavlin.h"
#include "game/game.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices/door.h"
#include "story/dialogue.h"

namespace kv {
namespace {

using test::CutsceneTest;
using test::placed;

// The staging and the checks share this one id, so a stopped room track can't be mistaken for some
// other sound having ended.
constexpr int kRoomMusic = mus_story;

// box_ is null until stage() has run, so the_box() may only be used after it. Each later stage()
// call points box_ at a new box, which lets one test walk a whole table of cases.
class HooksTest : public CutsceneTest {
  protected:
    // A scene with every actor the hooks address, or none; the room's music plays.
    void stage(bool actors) {
        fresh();
        global.chaosevent = 1; // the line-up stands only while the late event runs
        std::vector<PlacedInstance> cast;
        if (actors) {
            for (const char* kind :
                 {"oCS_Fennora", "oCS_Vimbo", "oCS_quilbo", "oCS_quilbo2", "oDoor",
                  "oCS_jesterfriend", "oCS_clown", "oCS_monk", "oCS_Vexhollow3"})
                cast.push_back(placed(kind, 300, 100));
            // Two instances of the same type differ only in their sprite. That gives the entry for
            // bonus 38 something to choose between: the fairy's has to change while the other
            // keeps spr_back_caves.
            PlacedInstance fairy = placed("oCS_finalnpc", 200, 100);
            fairy.settings.emplace_back("sprite_index", Value(spr_fennora_idle));
            PlacedInstance other = placed("oCS_finalnpc", 250, 100);
            other.settings.emplace_back("sprite_index", Value(spr_back_caves));
            cast.push_back(fairy);
            cast.push_back(other);
        }
        scene(cast);
        game()->music[0] = kRoomMusic;
        audio_play_sound(kRoomMusic, 1, true);
        // Facing left and moving at 2 are values the hooks would visibly change: turning the hero
        // gives 1, halting him gives 0. They must stay equal to the defaults in Expect.
        hero()->dirx = -1;
        hero()->xspeed = 2;
        box_ = instance_create_layer<oCS_Text>(400, 0, "Instances");
    }
    oCS_Text& the_box() { return *box_; }
    bool music_stopped() const { return !audio_is_playing(kRoomMusic); }

  private:
    oCS_Text* box_ = nullptr;
};

// The defaults describe a scene the hook left alone, so {} in a table means no pause, no turn, no
// halt and the music still on. Read in order, {1, 1, 0, false} is a paused box, a hero turned
// right and stopped, and music that plays on.
struct Expect {
    double wait = 0;
    double hero_dirx = -1;
    double hero_xspeed = 2;
    bool music_stops = false;
};

// The hero is read through first<oPlayer>() without a null test, so he must still exist when this
// is called.
void expect_scene(HooksTest& t, oCS_Text& box, const Expect& e) {
    EXPECT_DOUBLE_EQ(box.wait, e.wait);
    EXPECT_DOUBLE_EQ(first<oPlayer>()->dirx, e.hero_dirx);
    EXPECT_DOUBLE_EQ(first<oPlayer>()->xspeed, e.hero_xspeed);
    EXPECT_EQ(!audio_is_playing(kRoomMusic), e.music_stops);
}

// The Gloomkin dropped in at its fixed point with its entry motion.
void expect_gloomkin(float x, float y, float xscale, float hspeed) {
    // A failed ASSERT returns from this helper only, so the caller's remaining checks still run.
    auto* g = first<oCS_Gloomkin>();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->x, x);
    EXPECT_FLOAT_EQ(g->y, y);
    EXPECT_FLOAT_EQ(g->image_xscale, xscale);
    EXPECT_FLOAT_EQ(g->hspeed, hspeed);
    EXPECT_FLOAT_EQ(g->vspeed, 3);
    // The full count is expected because the hook is called directly and no step has run since to
    // lower the alarm.
    EXPECT_EQ(g->alarm[0], 50);
}

// The -1 for a missing instance turns an absent actor into a failed comparison in the equality
// checks instead of a null dereference.
template <class T> int sprite_of() {
    return first<T>() ? first<T>()->sprite_index : -1;
}

TEST_F(HooksTest, StartEntriesWithTheirActors) {
    struct Case {
        double bonus;
        Expect scene;
        std::function<void()> check; // with every actor present
    };
    // Most entries only change an actor's sprite and carry {}. The others differ in what they
    // hold: bonus 3 pauses the box and turns the hero but leaves his speed at 2, while bonus 22
    // halts him without pausing the box.
    const Case cases[] = {
        {0, {}, [] { EXPECT_EQ(sprite_of<oCS_Fennora>(), spr_fennora_sleep); }},
        {2, {}, [] { EXPECT_EQ(sprite_of<oCS_Fennora>(), spr_fennora_sleep); }},
        {1, {}, [] { EXPECT_EQ(sprite_of<oCS_Fennora>(), spr_fennora_wakeup); }},
        {14, {}, [] { EXPECT_EQ(sprite_of<oCS_Fennora>(), spr_fennora_wakeup); }},
        {3, {1, 1, 2, true}, [] { EXPECT_EQ(first<oCS_Vimbo>()->alarm[3], 60); }},
        {10, {1, 1, 0, false}, [] { expect_gloomkin(337, -16, -1, -1); }},
        {17, {1, 1, 0, true}, [] { expect_gloomkin(320, -16, -1, -1); }},
        {22, {0, 1, 0, true}, [] { expect_gloomkin(320, 80, -1, -1); }},
        {13, {}, [] { EXPECT_EQ(sprite_of<oCS_quilbo>(), spr_quilbo1); }},
        {15, {}, [] { EXPECT_EQ(sprite_of<oCS_quilbo2>(), spr_quilbo4); }},
        {21, {}, [] { EXPECT_DOUBLE_EQ(first<oDoor>()->talking, 1); }},
        {25,
         {0, 1, 0, true},
         [] { // the villain holds the hero as he comes
             // stage() places an oCS_Vexhollow3 but no oCS_Vexhollow2, so finding one shows that
             // the entry itself created it.
             auto* v = first<oCS_Vexhollow2>();
             ASSERT_NE(v, nullptr);
             EXPECT_FLOAT_EQ(v->x, 208);
             EXPECT_FLOAT_EQ(v->y, 2816);
         }},
        {31,
         {},
         [] {
             EXPECT_EQ(sprite_of<oCS_jesterfriend>(), spr_friendjester_comeout);
             EXPECT_TRUE(audio_is_playing(snd_out));
         }},
        {32, {}, [] { EXPECT_EQ(sprite_of<oCS_clown>(), spr_clown2); }},
        {38,
         {},
         [] {
             // Comparing the whole list checks the number of characters too: an extra or lost
             // instance fails as surely as a wrong sprite.
             std::vector<int> sprites;
             for (auto* n : with<oCS_finalnpc>())
                 sprites.push_back(n->sprite_index);
             EXPECT_EQ(sprites,
                       (std::vector<int>{spr_back_caves, spr_fennora_talk})); // newest first
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus);
        // The room is staged anew for each case, because several entries leave the same sprite and
        // a leftover from the case before would satisfy the check.
        stage(true);
        cutscene_start(the_box(), c.bonus);
        // The hero is turned towards the scene in the entry that holds it; a hook never clears
        // the pause.
        expect_scene(*this, the_box(), c.scene);
        c.check();
    }
}

TEST_F(HooksTest, StartEntriesWithoutActorsCreateOnlyTheirOwn) {
    // These entries address actors that should already be there. With none present the call has to
    // return normally and must not create a replacement.
    for (double bonus : {1.0, 3.0, 13.0, 14.0, 15.0, 21.0, 31.0, 32.0, 38.0}) {
        SCOPED_TRACE(bonus);
        stage(false);
        // Counted after staging, so the hero and the box are in both totals and only what the hook
        // adds or removes can make a difference.
        const int before = instance_number(all);
        cutscene_start(the_box(), bonus);
        EXPECT_EQ(instance_number(all), before);
    }
    // These entries bring their own character in, so an empty room must still end up with exactly
    // one.
    for (double bonus : {10.0, 17.0, 22.0}) {
        stage(false);
        cutscene_start(the_box(), bonus);
        EXPECT_EQ(instance_number<oCS_Gloomkin>(), 1) << bonus;
    }
    stage(false);
    cutscene_start(the_box(), 25);
    EXPECT_EQ(instance_number<oCS_Vexhollow2>(), 1);
}

TEST_F(HooksTest, StartEntriesThatStageAtTheFirstRowOnly) {
    for (double bonus : {3.0, 10.0, 17.0, 22.0}) {
        SCOPED_TRACE(bonus);
        stage(true);
        // Rows count from 0, so this is the second row, as when the start hook runs again later in
        // a conversation.
        the_box().currentLine = 1;
        cutscene_start(the_box(), bonus);
        // Bonus 3, 17 and 22 stop the music at row 0; here even that must not happen.
        expect_scene(*this, the_box(), {});
        EXPECT_EQ(instance_number<oCS_Gloomkin>(), 0);
        // An alarm that isn't running reads -1; at row 0 the same entry sets this one to 60.
        EXPECT_EQ(first<oCS_Vimbo>()->alarm[3], -1);
    }
}

TEST_F(HooksTest, FurtherRowsOfTheFairysDialogueAndTheOthers) {
    struct Case {
        double bonus, line;
        Expect scene;
        std::function<void()> check;
    };
    // Rows with an entry sit beside neighbours without one: bonus 8 acts at row 2 but not at row
    // 1, and bonus 26 at row 2 but not at row 3. This catches a condition that tests only the
    // bonus, or a range of rows.
    const Case cases[] = {
        {1, 6, {0, -1, 2, true}, [] { EXPECT_EQ(sprite_of<oCS_Fennora>(), spr_fennora_idle); }},
        {1,
         7,
         {1, -1, 2, false},
         [] {
             expect_gloomkin(112, -16, 1, 1); // facing as its create event left it
             EXPECT_EQ(sprite_of<oCS_Fennora>(), spr_fennora_sleep);
         }},
        {1, 9, {1, 1, 2, false}, [] { EXPECT_EQ(sprite_of<oCS_Fennora>(), spr_fennora_magic1); }},
        {1,
         8,
         {},
         [] {
             // Row 7 leaves the sleeping sprite as well, so the sprite can't tell the two rows
             // apart; the absence of the Gloomkin does.
             EXPECT_EQ(sprite_of<oCS_Fennora>(), spr_fennora_sleep);
             EXPECT_EQ(instance_number<oCS_Gloomkin>(), 0);
         }},
        {8, 2, {}, [] { EXPECT_EQ(sprite_of<oCS_monk>(), spr_monk2); }},
        {8, 1, {}, [] { EXPECT_NE(sprite_of<oCS_monk>(), spr_monk2); }},
        {26,
         2,
         {},
         [] {
             // No oDarkKavlin is staged, so this one comes from the hook, at a fixed point that
             // doesn't depend on where the hero or the villain stands.
             auto* d = first<oDarkKavlin>();
             ASSERT_NE(d, nullptr);
             EXPECT_FLOAT_EQ(d->x, 64);
             EXPECT_FLOAT_EQ(d->y, 864);
             EXPECT_EQ(sprite_of<oCS_Vexhollow3>(), spr_vexhollow_shoot);
         }},
        {26, 3, {}, [] { EXPECT_EQ(instance_number<oDarkKavlin>(), 0); }},
        {3, 2, {}, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus << " row " << c.line);
        stage(true);
        the_box().currentLine = c.line;
        // The row is set by hand and the hook called directly, so no dialogue has to be played
        // through to reach it.
        cutscene_bonus(the_box(), c.bonus);
        expect_scene(*this, the_box(), c.scene);
        c.check();
    }
    // Without actors: row 6 still stops the music, row 7 still brings the Gloomkin in.
    stage(false);
    the_box().currentLine = 6;
    cutscene_bonus(the_box(), 1);
    EXPECT_TRUE(music_stopped());
    the_box().currentLine = 7;
    cutscene_bonus(the_box(), 1);
    EXPECT_EQ(instance_number<oCS_Gloomkin>(), 1);
}

} // namespace
} // namespace kv
