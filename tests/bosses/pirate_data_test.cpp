// The pirate play's data: every state sprite paces its animation (the same frame count, one
// frame a step, so that the frame actions at 19, 22, 27 and 35 and the backward frame 10 are
// each met exactly once), and the kinds' own sprites and masks.
#include <gtest/gtest.h>

#include "animation/animation.h"
#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

struct StateLook {
    int sprite;
    const char* anim;
};
constexpr StateLook kStates[] = {
    {411, "anim_pirate1_landing"},    {412, "anim_pirate1_hurt"},
    {413, "anim_pirate1_idle"},       {414, "anim_pirate1_throw"},
    {415, "anim_pirate1_duck1"},      {416, "anim_pirate1_duck2"},
    {417, "anim_pirate2_out"},        {418, "anim_pirate2_idle"},
    {419, "anim_pirate2_throw"},      {420, "anim_pirate2_hurt"},
    {421, "anim_pirate2_jumpout"},    {422, "anim_pirate2_landing"},
    {423, "anim_pirate2_idle2"},      {424, "anim_pirate2_throw2"},
    {425, "anim_pirate2_duck1"},      {426, "anim_pirate2_duck2"},
    {427, "anim_pirate2_hurt2"},      {430, "anim_piratemama_idle"},
    {431, "anim_piratemama_shoot"},   {432, "anim_piratemama_jump1"},
    {433, "anim_piratemama_jump2"},   {434, "anim_piratemama_fly"},
    {435, "anim_piratemama_landing"}, {436, "anim_piratemama_drop"},
    {437, "anim_piratemama_hurt"},
};

const SpriteInfo& sprite_of(int number) {
    const SpriteInfo* s = sprite_find(number);
    EXPECT_NE(s, nullptr) << number;
    static const SpriteInfo none;
    return s ? *s : none;
}
const KindProps& props_of(const char* kind) {
    return KindRegistry::get().find(kind)->props;
}

TEST(PirateData, EachStateSpriteHasItsAnimationsFramesAtOneFrameAStep) {
    ensure_game();
    for (const StateLook& s : kStates) {
        SCOPED_TRACE(s.sprite);
        ASSERT_TRUE(anim_exists(s.anim));
        EXPECT_EQ(sprite_get_number(s.sprite), anim_frame_count(s.anim));
        EXPECT_DOUBLE_EQ(sprite_get_speed(s.sprite), 60);
    }
    // The one-pose figures and the names the landing and drop sprites go by.
    EXPECT_EQ(sprite_get_number(spr_pirate1_fall), 1);
    EXPECT_EQ(sprite_get_number(spr_pirate2_fall), 1);
    EXPECT_EQ(sprite_of(435).name, "spr_piratemama_landing");
    EXPECT_EQ(sprite_of(436).name, "spr_piratemama_drop");
    EXPECT_EQ(sprite_get_number(spr_pirateship), 2);      // the hull's back and front
    EXPECT_EQ(sprite_get_number(spr_pirateship_head), 3); // the head whole, broken, just hit
    EXPECT_EQ(anim_frame_count("anim_pirate1_spin"), 11);
    EXPECT_EQ(anim_frame_count("anim_piratemama_comeout"), 16);
}

TEST(PirateData, TheMamasMaskReachesHerHeadWithItsBottomOnHerFeet) {
    ensure_game();
    const SpriteInfo& mask = sprite_of(props_of("oPiratemama").mask);
    EXPECT_EQ(mask.yorig, mask.bbox_bottom);
    EXPECT_GE(mask.yorig - mask.bbox_top, 92);
    EXPECT_GE(mask.xorig - mask.bbox_left, 16);
    EXPECT_GE(mask.bbox_right - mask.xorig, 16);
    // The bomb's bottom is 8 below its centre, where it finds the floor.
    const SpriteInfo& bomb = sprite_of(props_of("oBomb").sprite);
    EXPECT_EQ(bomb.height, 16);
    EXPECT_EQ(bomb.yorig, 8);
    // The thrown knife's tip is 16 below its origin.
    for (int look : {438, 439})
        EXPECT_EQ(sprite_of(look).height - 1 - sprite_of(look).yorig, 16);
    EXPECT_GE(props_of("oPirateknife").mask, 0);
    EXPECT_EQ(sprite_of(props_of("oPirateknife2").sprite).frames, 2);
    // The kinds start in the sprites their state machines begin with.
    EXPECT_EQ(props_of("oPirate2").sprite, 417);
    EXPECT_EQ(props_of("oPirate2_ground").sprite, 428);
    EXPECT_EQ(props_of("oPirate1").sprite, 409);
    EXPECT_EQ(props_of("oPirate1_fall").sprite, 409);
}

} // namespace
} // namespace kv::test
