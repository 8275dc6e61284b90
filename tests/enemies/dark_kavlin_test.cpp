// The dark double: its recording and replay 101 recorded steps late, waiting and dormant starts,
// the catch, vanishing, the mask, the grimace, the sheets, and its drawing.
#include "animation/animation.h"
#include "core/globals.h"
#include "effects/effect.h"
#include "enemies/dark_kavlin.h"
#include "enemy_fixture.h"
#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/rings/furniture.h"

namespace kv::test {
namespace {

// What the double takes over from the hero, replayed or recorded.
struct Pose {
    double x, y, sprite, frame, dirx, ring, angle, pydiff, tiny;
};
Pose pose_of(const oPlayer& p) {
    return {p.x,           p.y,         double(p.sprite_index),
            p.image_index, p.dirx,      double(p.ringId),
            p.image_angle, p.platydiff, p.tiny};
}
Pose pose_of(const oDarkKavlin& d) {
    return {d.x,           d.y,         double(d.sprite_index),
            d.image_index, d.dirx,      d.ringId,
            d.image_angle, d.platydiff, d.tiny};
}
void expect_pose(const Pose& got, const Pose& want) {
    EXPECT_DOUBLE_EQ(got.x, want.x);
    EXPECT_DOUBLE_EQ(got.y, want.y);
    EXPECT_DOUBLE_EQ(got.sprite, want.sprite);
    EXPECT_DOUBLE_EQ(got.frame, want.frame);
    EXPECT_DOUBLE_EQ(got.dirx, want.dirx);
    EXPECT_DOUBLE_EQ(got.ring, want.ring);
    EXPECT_DOUBLE_EQ(got.angle, want.angle);
    EXPECT_DOUBLE_EQ(got.pydiff, want.pydiff);
    EXPECT_DOUBLE_EQ(got.tiny, want.tiny);
}

int effects_of(int sprite) {
    int n = 0;
    for (oEffect* e : with<oEffect>())
        n += e->sprite_index == sprite;
    return n;
}
int voices_of(int sound) {
    int n = 0;
    for (const AudioVoiceState& v : audio_debug_playing())
        n += v.sound == sound;
    return n;
}

constexpr int kSmoke = 639, kBurst = 1074;

class DarkDouble : public EnemyTest {
  protected:
    // A flat floor, the hero at (hx, kFloorY) and a double at (x, kFloorY).
    oDarkKavlin* stage(float hx, float x) {
        level(kFlat, {{hx, kFloorY}});
        return make<oDarkKavlin>(x, kFloorY);
    }
    // A replaying double whose every entry puts it on the hero.
    oDarkKavlin* on_the_hero() {
        oDarkKavlin* d = stage(100, 100);
        d->track = d->start = 1;
        d->xx.fill(hero()->x);
        d->yy.fill(hero()->y);
        return d;
    }
};

// Recording from its first step: 101 recorded steps standing where it was made, the burst there
// as the ring fills, then the hero of 101 recorded steps before, field for field, and the fist
// drawn from the entry recorded one step after the body shown. Frozen steps record nothing and
// move nothing, before and after the ring has filled.
TEST_F(DarkDouble, ItReplaysTheHeroOneHundredAndOneRecordedStepsLate) {
    oDarkKavlin* d = stage(48, 300);
    d->track = 1;
    oFist* f = fist_at(100, 100, 1);
    auto frozen = [](int k) { return (k >= 30 && k < 35) || (k >= 120 && k < 124); };
    std::vector<Pose> recorded;
    std::vector<double> fists;
    for (int k = 1; k <= 140; ++k) {
        SCOPED_TRACE(testing::Message() << "step " << k);
        oPlayer* p = hero();
        p->freeze = frozen(k);
        p->x = static_cast<float>(48 + k);
        p->dirx = k % 2 ? 1 : -1;
        p->ringId = k;
        f->x = static_cast<float>(100 + k);
        const double cursor = d->followIndex;
        const Pose before = pose_of(*d);
        steps(1);
        if (frozen(k)) {
            EXPECT_DOUBLE_EQ(d->followIndex, cursor);
            expect_pose(pose_of(*d), before);
            continue;
        }
        recorded.push_back(pose_of(*hero()));
        fists.push_back(f->x);
        const size_t n = recorded.size();
        if (n <= 100) {
            EXPECT_EQ(d->start, 0);
            EXPECT_EQ(d->x, 300);
            EXPECT_DOUBLE_EQ(d->followIndex, static_cast<double>(n));
        } else if (n == 101) {
            EXPECT_EQ(d->start, 1);
            EXPECT_EQ(d->followIndex, 0);
            EXPECT_EQ(d->x, 300);
            EXPECT_EQ(effects_of(kBurst), 1);
        } else {
            expect_pose(pose_of(*d), recorded[n - 102]);
            EXPECT_DOUBLE_EQ(d->fistx[static_cast<size_t>(d->followIndex)], fists[n - 101]);
        }
    }
    EXPECT_EQ(recorded.size(), 131u);
}

// Without a fist the entry holds (-32, -32), scales 1, angle 0; with one, the fist's own values.
TEST_F(DarkDouble, TheFistEntryTakesTheFistOrItsAbsence) {
    oDarkKavlin* d = stage(48, 300);
    d->track = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(d->fistx[0], -32);
    EXPECT_DOUBLE_EQ(d->fisty[0], -32);
    EXPECT_DOUBLE_EQ(d->fistxscale[0], 1);
    EXPECT_DOUBLE_EQ(d->fistyscale[0], 1);
    EXPECT_DOUBLE_EQ(d->fistangle[0], 0);
    oFist* f = fist_at(80, 100, 1);
    f->image_xscale = -1;
    f->image_yscale = 2;
    f->image_angle = 30;
    steps(1);
    EXPECT_DOUBLE_EQ(d->fistx[1], f->x);
    EXPECT_DOUBLE_EQ(d->fisty[1], f->y);
    EXPECT_DOUBLE_EQ(d->fistxscale[1], -1);
    EXPECT_DOUBLE_EQ(d->fistyscale[1], 2);
    EXPECT_DOUBLE_EQ(d->fistangle[1], 30);
}

// A waiting double starts recording in the step in which the hero's x reaches its own, equal
// included; until then it neither smokes nor records. Placed with `past` or brought by the cheat
// at the hero's room start, 8 pixels to his left.
TEST_F(DarkDouble, AWaitingDoubleRecordsOnceTheHeroReachesItsX) {
    level(kFlat, {{100, kFloorY}},
          {placed_with("oDarkKavlin", 140, kFloorY, {{"past", Value(1.0)}})});
    oDarkKavlin* d = first<oDarkKavlin>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->past, 1);
    EXPECT_EQ(d->sprite_index, spr_player_idle); // it stands as the idle pose
    for (float hx : {120.f, 139.f}) {
        hero()->x = hx;
        steps(1);
        EXPECT_EQ(d->track, 0);
        EXPECT_EQ(d->followIndex, 0);
        EXPECT_EQ(effects_of(kSmoke), 0);
    }
    hero()->x = 140;
    steps(1);
    EXPECT_EQ(d->past, 0);
    EXPECT_EQ(d->track, 1);
    EXPECT_EQ(d->followIndex, 1);
    EXPECT_DOUBLE_EQ(d->xx[0], 140);

    global.cheat[kCheatDarkKavlin] = 1;
    level(kFlat, {{100, kFloorY}});
    d = first<oDarkKavlin>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->x, hero()->x - 8);
    EXPECT_EQ(d->past, 0); // the room's first step already saw the hero to its right
    EXPECT_EQ(d->track, 1);
    EXPECT_EQ(d->followIndex, 1);
}

// A dormant double smokes once a step and records nothing; a recording one smokes too.
TEST_F(DarkDouble, ADormantDoubleSmokesAndRecordsNothing) {
    oDarkKavlin* d = stage(48, 300);
    steps(1);
    EXPECT_EQ(effects_of(kSmoke), 1);
    steps(1);
    EXPECT_EQ(effects_of(kSmoke), 2);
    EXPECT_EQ(d->followIndex, 0);
    d->track = 1;
    steps(1);
    EXPECT_EQ(effects_of(kSmoke), 3);
    EXPECT_EQ(d->followIndex, 1);
}

// Touching a recording double does nothing; a replaying one empties the hero's health even while
// he is invincible, and bursts in the same step; the shield cheat stops all of it.
TEST_F(DarkDouble, OnlyAReplayingDoubleCatchesTheHero) {
    struct Case {
        const char* name;
        double start, invincible, shield;
        bool caught;
    };
    for (const Case c :
         {Case{"recording", 0, 0, 0, false}, Case{"replaying", 1, 0, 0, true},
          Case{"invincible hero", 1, 40, 0, true}, Case{"shield cheat", 1, 0, 1, false}}) {
        SCOPED_TRACE(c.name);
        audio_reset();
        global.cheat[kCheatInvincible] = c.shield;
        global.healthCurrent = 3; // the last case's catch left the hero dead
        oDarkKavlin* d = on_the_hero();
        global.healthBonus = 2; // the room's start clears it
        d->start = c.start;
        hero()->inviTimer = c.invincible;
        steps(1);
        EXPECT_EQ(global.healthCurrent, c.caught ? 0 : 3);
        EXPECT_EQ(global.healthBonus, c.caught ? 0 : 2);
        EXPECT_EQ(audio_is_playing(snd_defeat), c.caught);
        EXPECT_EQ(instance_number<oDarkKavlin>(), c.caught ? 0 : 1);
        if (c.caught)
            EXPECT_EQ(effects_of(kBurst), 1);
        else
            EXPECT_EQ(d->start, c.start);
    }
    global.cheat[kCheatInvincible] = 0;
}

// Without a hero, or with `die` set from outside, it bursts in the next end step: twenty smokes
// and the burst, 24 pixels up.
TEST_F(DarkDouble, ItVanishesWithoutAHeroOrByDie) {
    for (bool by_die : {false, true}) {
        SCOPED_TRACE(by_die ? "die" : "no hero");
        oDarkKavlin* d = stage(48, 300);
        d->track = 1;
        d->past = 1; // no dormant smoke to count
        if (by_die)
            d->die = 1;
        else
            hero()->instance_destroy();
        steps(1);
        EXPECT_EQ(instance_number<oDarkKavlin>(), 0);
        EXPECT_EQ(effects_of(kSmoke), 20);
        ASSERT_EQ(effects_of(kBurst), 1);
        for (oEffect* e : with<oEffect>()) {
            EXPECT_EQ(e->x, 300);
            EXPECT_EQ(e->y, kFloorY - 24);
        }
    }
}

TEST_F(DarkDouble, TheSmallMaskGoesWithTheSmallOrDuckingState) {
    struct Case {
        int sprite;
        double tiny;
        int mask;
    };
    oDarkKavlin* d = stage(48, 300);
    for (const Case c :
         {Case{0, 1, 52}, Case{15, 1, 54}, Case{16, 1, 54}, Case{14, 1, 52}, Case{0, 2, 54}}) {
        SCOPED_TRACE(testing::Message() << "sprite " << c.sprite << " tiny " << c.tiny);
        d->sprite_index = c.sprite;
        d->tiny = c.tiny;
        steps(1);
        EXPECT_EQ(d->mask_index, c.mask);
    }
}

// Only the double's own state counts, at exactly frame 7, and it repeats every step it holds:
// a replaying double with a frozen hero stands on the frame.
TEST_F(DarkDouble, TheGrimaceCountsFromTheDoublesOwnStateEveryStep) {
    oDarkKavlin* d = stage(48, 300);
    d->past = 1;
    hero()->sprite_index = spr_player_grimace;
    hero()->image_index = 7;
    hero()->image_speed = 0;
    steps(1);
    EXPECT_EQ(voices_of(snd_dark_kavlin_grimace), 0);
    d->sprite_index = spr_player_grimace;
    d->image_index = 7.5f;
    steps(1);
    EXPECT_EQ(voices_of(snd_dark_kavlin_grimace), 0);
    EXPECT_EQ(global.achievement[21], 0);

    d->track = d->start = 1;
    d->past = 0;
    d->image_index = 7;
    hero()->freeze = 1;
    for (int n = 1; n <= 3; ++n) {
        steps(1);
        EXPECT_EQ(voices_of(snd_dark_kavlin_grimace), n);
    }
    EXPECT_EQ(global.achievement[21], 2);
}

TEST_F(DarkDouble, SkinFourteenGivesTheDarkerSheets) {
    oDarkKavlin* d = stage(48, 300);
    global.skin = 14;
    steps(1);
    EXPECT_EQ(d->spriteSet, spr_player_skin21);
    EXPECT_EQ(d->spriteFist, 75);
    global.skin = 3;
    steps(1);
    EXPECT_EQ(d->spriteSet, spr_player_skin14);
    EXPECT_EQ(d->spriteFist, 60);
}

// ---- drawing ----

class DarkDoubleDraw : public DarkDouble {
  protected:
    void SetUp() override {
        DarkDouble::SetUp();
        d = stage(48, 200);
        d->y = 100;
        draw_record_enable(true);
        draw_record_clear();
    }
    void TearDown() override {
        draw_record_enable(false);
        draw_record_clear();
        DarkDouble::TearDown();
    }
    // The sprites drawn since the last call (the colour setting aside).
    static std::vector<DrawCall> sprites_drawn() {
        std::vector<DrawCall> out;
        for (const DrawCall& c : draw_record())
            if (c.function != "draw_set_colour") out.push_back(c);
        draw_record_clear();
        return out;
    }
    std::vector<DrawCall> drawn() {
        d->draw();
        return sprites_drawn();
    }
    // What `anim` draws for the double on its sheet at (x, y) with the scales, in white.
    std::vector<DrawCall> body(const char* anim, double x, double y, double xscale, double yscale) {
        AnimCall call;
        call.sheet = static_cast<int>(d->spriteSet);
        call.x = x;
        call.y = y;
        call.xscale = xscale;
        call.yscale = yscale;
        call.colour = c_white;
        anim_draw(anim, *d, call);
        return sprites_drawn();
    }
    static bool same(const std::vector<DrawCall>& a, const std::vector<DrawCall>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].function != b[i].function || a[i].args != b[i].args) return false;
        return true;
    }
    oDarkKavlin* d = nullptr;
};

// A state of each form draws its own animation on the double's sheet, mirrored by the facing
// and halved by the size, white whatever the blend; the states without one draw nothing,
// the hero's boss win among them.
TEST_F(DarkDoubleDraw, EachStateDrawsItsAnimationOrNothing) {
    d->spriteSet = 101;
    d->image_blend = 255;
    struct Case {
        int state;
        const char* anim;
        double dirx, tiny;
    };
    for (const Case c :
         {Case{0, "anim_player_idle", 1, 1}, Case{1, "anim_player_walk", -1, 1},
          Case{15, "anim_player_duck_idle", 1, 2}, Case{31, "anim_player_jump_spin", -1, 2},
          Case{38, "anim_player_grimace", -1, 1}, Case{45, "anim_player_edge_left", 1, 2}}) {
        SCOPED_TRACE(c.anim);
        d->sprite_index = c.state;
        d->image_index = 0;
        d->dirx = c.dirx;
        d->tiny = c.tiny;
        std::vector<DrawCall> got = drawn();
        ASSERT_FALSE(got.empty());
        EXPECT_TRUE(same(got, body(c.anim, d->x, d->y, c.dirx / c.tiny, 1 / c.tiny)));
        EXPECT_EQ(got[0].args[0], 101);
    }
    d->dirx = d->tiny = 1;
    for (int none : {32, 33, 35, 37, 43, 46, -1}) {
        d->sprite_index = none;
        EXPECT_TRUE(drawn().empty()) << none;
    }
}

// The swing is drawn 48 pixels towards the ring, at 1 / tiny whatever the facing; nothing once
// the ring is gone.
TEST_F(DarkDoubleDraw, TheRingSwingReachesTowardsTheRingUnmirrored) {
    auto* r = make<oPinkring>(d->x, d->y - 100); // straight above
    d->ringId = r->id;
    d->sprite_index = spr_player_ring;
    d->dirx = -1;
    for (double tiny : {1.0, 2.0}) {
        d->tiny = tiny;
        std::vector<DrawCall> got = drawn();
        ASSERT_FALSE(got.empty());
        EXPECT_TRUE(same(got, body("anim_player_ring", d->x, d->y - 48, 1 / tiny, 1 / tiny)))
            << tiny;
    }
    r->instance_destroy();
    steps_undrawn(1);
    EXPECT_TRUE(drawn().empty());
}

// The fist is drawn only while replaying, from the cursor's entry, over the body.
TEST_F(DarkDoubleDraw, TheFistIsDrawnFromTheCursorsEntryOnlyWhileReplaying) {
    d->sprite_index = spr_player_idle;
    d->spriteFist = 75;
    d->followIndex = 5;
    d->fistx[5] = 70;
    d->fisty[5] = 90;
    d->fistxscale[5] = -1;
    d->fistyscale[5] = 0.5;
    d->fistangle[5] = 20;
    const size_t body_calls = body("anim_player_idle", d->x, d->y, 1, 1).size();
    struct Case {
        double track, start, die;
        bool fist;
    };
    for (const Case c :
         {Case{1, 1, 0, true}, Case{1, 0, 0, false}, Case{0, 1, 0, false}, Case{1, 1, 1, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "track " << c.track << " start " << c.start << " die " << c.die);
        d->track = c.track;
        d->start = c.start;
        d->die = c.die;
        std::vector<DrawCall> got = drawn();
        ASSERT_EQ(got.size(), body_calls + (c.fist ? 1 : 0));
        if (!c.fist) continue;
        const DrawCall& f = got.back();
        EXPECT_EQ(f.function, "draw_sprite_ext");
        EXPECT_EQ(f.args, (std::vector<double>{75, 0, 70, 90, -1, 0.5, 20, c_white, 1}));
    }
}

} // namespace
} // namespace kv::test
