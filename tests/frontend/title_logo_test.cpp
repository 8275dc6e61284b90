// The title logo: the halves' timing and arrival, the dust and the drop from the subimage-0 half
// only, the wobble, exactly one whole logo and its rise, and the figure's bounces.
#include "effects/effect.h"
#include "front_end_fixture.h"
#include "ids/sounds.h"

namespace kv {
namespace {

using test::FrontEndTest;
using test::game_room;
using test::placed;

TEST_F(FrontEndTest, TheHalvesMeetOnceWithOneThudAndOneWholeLogoThatRisesTo72) {
    enter_title();
    auto halves = with<oMenu_logo_part>();
    ASSERT_EQ(halves.size(), 2u);
    oMenu_logo_part* rising = first<oMenu_logo_part>(); // the coded one, placed first
    EXPECT_EQ(rising->dir, -1);
    EXPECT_EQ(rising->image_index, 1); // the setting wins over the create's subimage 0
    steps(60);
    EXPECT_EQ(rising->y, 200);
    EXPECT_EQ(rising->move, 0);
    steps(1);
    EXPECT_EQ(rising->move, 1);
    EXPECT_LT(rising->y, 200);

    int thuds = 0, arrivals = 0;
    std::vector<double> wobble;
    const int rising_id = rising->id;
    for (int i = 0; i < 200 && instance_exists<oMenu_logo_part>(); ++i) {
        audio_stop_all();
        steps(1);
        thuds += audio_is_playing(snd_thud);
        if (oMenu_logo_part* r = instance_find<oMenu_logo_part>(rising_id)) {
            if (wobble.empty() || wobble.back() != r->ydiff) wobble.push_back(r->ydiff);
            arrivals += r->alarm[4] == 59;
        }
    }
    EXPECT_EQ(thuds, 1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(wobble, (std::vector<double>{0, 8, 0, 7, 6, 5, 4, 3, 2, 1, 0}));
    ASSERT_EQ(instance_number<oMenu_logo_full>(), 1);
    oMenu_logo_full* whole = first<oMenu_logo_full>();
    EXPECT_EQ(whole->y, 100 - 1);
    steps(40);
    EXPECT_EQ(whole->y, 72);
    EXPECT_EQ(whole->vspeed, 0);
}

TEST_F(FrontEndTest, OnlyTheSubimageZeroHalfMakesDustAndDropsTheFigure) {
    // Both halves start past y 100 and arrive in the first step they move; the rising half has
    // subimage 1.
    PlacedInstance up = placed("oMenu_logo_part", 160, 90);
    up.settings = {{"dir", Value(-1)}, {"image_index", Value(1)}};
    rooms[926] = game_room(926, {up, placed("oMenu_Body", 256, 40)});
    enter(926);
    steps(61);
    oMenu_logo_part* half = first<oMenu_logo_part>();
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->y, 100);
    EXPECT_EQ(half->move, 0);
    EXPECT_EQ(instance_number<oEffect>(), 0);
    EXPECT_EQ(first<oMenu_Body>()->gravity, 0);

    rooms[927] =
        game_room(927, {placed("oMenu_logo_part", 160, 120), placed("oMenu_logo_part", 160, 130),
                        placed("oMenu_Body", 256, 40)});
    enter(927);
    steps(61);
    EXPECT_EQ(instance_number<oEffect>(), 12); // six for each subimage-0 half
    EXPECT_FLOAT_EQ(first<oMenu_Body>()->gravity, 0.1f);
    steps(60);
    EXPECT_EQ(instance_number<oMenu_logo_full>(), 1); // both arrived together: one whole logo
    EXPECT_EQ(instance_number<oMenu_logo_part>(), 0);
}

TEST_F(FrontEndTest, TheFigureBouncesFourTimesRestsAt111AndPlaysEvery200Steps) {
    rooms[926] = game_room(926, {placed("oMenu_Body", 256, 40)});
    enter(926);
    oMenu_Body* b = first<oMenu_Body>();
    b->gravity = 0.1f;
    for (int i = 0; i < 300 && b->times < 4; ++i)
        steps(1);
    EXPECT_EQ(b->times, 4);
    EXPECT_EQ(b->y, 111);
    EXPECT_EQ(b->vspeed, 0);
    EXPECT_EQ(b->gravity, 0);
    EXPECT_EQ(b->image_speed, 1);
    steps(20);
    EXPECT_EQ(b->image_index, 16); // the animation held on its last frame
    EXPECT_EQ(b->image_speed, 0);
    for (int i = 0; i < 400 && b->image_speed == 0; ++i)
        steps(1); // alarm 0 plays it again
    EXPECT_EQ(b->image_speed, 1);
    EXPECT_EQ(b->alarm[0], 200);
}

TEST_F(FrontEndTest, ASkipBeforeTheArrivalMakesNoThudAndNoDust) {
    enter_title();
    steps(30);
    press(test::kEnter);
    for (int i = 0; i < 120; ++i) {
        steps(1);
        EXPECT_FALSE(audio_is_playing(snd_thud));
    }
    EXPECT_EQ(instance_number<oEffect>(), 0);
    EXPECT_EQ(first<oMenu_logo_full>()->y, 72);
}

} // namespace
} // namespace kv
