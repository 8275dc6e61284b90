// The sax stone: its volley cycle, both volley tables, the good-note hits, the fist and the shove.
// The runtime's alarm numbers: the create's alarms count n (the first blow in the 80th step, the
// cue in the 40th); alarm 0 = 80 set at an animation end rests 79 steps, and the cue's alarm 1 =
// 40 set at the hurt animation's end sounds 39 steps later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/brassolo/brassolo.h"
#include "bosses/chimera_fixture.h"
#include "enemies/music/music.h"
#include "hazards/lava_ball.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/scenery/foreground.h"

namespace kv::test {
namespace {

constexpr int kIdle = spr_saxstone_idle, kBlow = spr_saxstone_blow, kHurt = spr_saxstone_hurt;

// What a volley made, in the order made: one line per projectile with its settings.
std::vector<std::string> made() {
    std::vector<std::pair<int, std::string>> all;
    auto n = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return std::string(buf);
    };
    for (oBadNoteBomb* b : with<oBadNoteBomb>()) {
        std::string alarm = b->alarm[0] > 0 ? " a0=" + n(b->alarm[0]) : " a1=" + n(b->alarm[1]);
        all.push_back({b->id, "bomb h=" + n(b->hspeed) + " v=" + n(b->vspeed) + alarm});
    }
    for (oLavaball* l : with<oLavaball>())
        all.push_back({l->id, "lava hp=" + n(l->hp) + " dirx=" + n(l->dirx) +
                                  " xbonus=" + n(l->xbonus) + " y=" + n(l->yspeed)});
    for (oBadNote* b : with<oBadNote>())
        all.push_back(
            {b->id, "note fall=" + n(b->fall) + " y=" + n(b->yspeed) + " dirx=" + n(b->dirx)});
    std::sort(all.begin(), all.end());
    std::vector<std::string> out;
    for (auto& [id, line] : all)
        out.push_back(line);
    return out;
}

void clear_projectiles() {
    for (oBadNoteBomb* b : with<oBadNoteBomb>())
        b->instance_destroy();
    for (oLavaball* l : with<oLavaball>())
        l->instance_destroy();
    for (oBadNote* b : with<oBadNote>())
        b->instance_destroy();
}

class Saxstone : public ChimeraFightTest {
  protected:
    oSaxstone* stone() { return make<oSaxstone>(48, 224); }
    // The sax stone's step at frame 26 of a blow.
    static void blow_at_26(oSaxstone& s) {
        s.sprite_index = kBlow;
        s.image_index = 26;
        s.step();
    }
};

// Volley 0, a rest, volleys 1 to 4 on consecutive passes, a rest, volley 5, a rest, and again.
TEST_F(Saxstone, BlowsItsVolleysInACycle) {
    arena(-1);
    auto* s = stone();
    EXPECT_EQ(s->depth, -8);
    EXPECT_EQ(s->partSet, 714);
    struct Volley {
        int step;
        const char* first; // the kind of its first projectile
    };
    std::vector<Volley> volleys;
    std::vector<std::string> kinds;
    int cue = -1;
    for (int st = 1; st <= 600; ++st) {
        steps(1);
        if (st == 80) {
            EXPECT_EQ(s->sprite_index, kBlow) << "the first blow";
        }
        if (cue < 0 && voices(snd_cue) > 0) cue = st;
        const std::vector<std::string> now = made();
        if (!now.empty()) {
            volleys.push_back({st, nullptr});
            kinds.push_back(now.front().substr(0, 4) + " x" + std::to_string(now.size()));
            clear_projectiles();
        }
    }
    std::vector<int> at;
    for (const Volley& v : volleys)
        at.push_back(v.step);
    EXPECT_EQ(cue, 40);
    // Each pass is 41 steps, the volley at frame 26, a rest 79 steps after a pass's end (121,
    // 364 and 484).
    EXPECT_EQ(at, (std::vector<int>{106, 226, 267, 308, 349, 469, 589}));
    EXPECT_EQ(kinds, (std::vector<std::string>{"bomb x3", "lava x1", "lava x1", "lava x1",
                                               "lava x1", "note x1", "bomb x3"}));
    EXPECT_EQ(voices(snd_cue), 0) << "no cue at the ordinary rests";
}

// Each table row as a separate case: the kinds made at (x + 32, y - 64) and their settings, in
// the order made.
TEST_F(Saxstone, EachVolleyMakesItsRow) {
    struct Case {
        int phase, shootTime, difficulty;
        std::vector<std::string> made;
    };
    const std::vector<std::string> first_bombs = {"bomb h=1.5 v=-4 a1=10", "bomb h=2 v=-3.5 a1=10",
                                                  "bomb h=1 v=-4.5 a1=10"};
    const std::string note = "note fall=1 y=-4 dirx=1";
    const std::vector<std::string> second_bombs = {"bomb h=1 v=-4 a0=60", "bomb h=2 v=-5 a0=80",
                                                   "bomb h=2 v=-3 a0=40"};
    std::vector<std::string> hard5 = first_bombs,
                             hard5_second = second_bombs; // the table's row 0, then row 5
    hard5.push_back(note);
    hard5_second.push_back(note);
    const std::vector<Case> cases = {
        {0, 0, 0, first_bombs},
        {1, 1, 0, {"lava hp=1 dirx=1 xbonus=2 y=-3"}},
        {0, 2, 0, {"lava hp=1 dirx=1 xbonus=0 y=-6"}},
        {0, 3, 0, {"lava hp=1 dirx=1 xbonus=4 y=-3"}},
        {0, 4, 0, {"lava hp=1 dirx=1 xbonus=1 y=-6"}},
        {0, 5, 0, {note}},
        {1, 5, 1, hard5},
        {2, 0, 0, second_bombs},
        {2, 1, 0, first_bombs},
        {3, 2, 0, {"lava hp=1 dirx=1 xbonus=2 y=-3"}},
        {2, 3, 0, {"bomb h=1.5 v=-4 a1=10", "bomb h=2 v=-4.5 a1=10", "bomb h=1 v=-3.5 a1=10"}},
        {2, 4, 0, {"lava hp=1 dirx=1 xbonus=2 y=-3"}},
        {2, 5, 0, {note}},
        {2, 5, 1, hard5_second},
        {0, 6, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phase) + " " + std::to_string(c.shootTime) + " " +
                     std::to_string(c.difficulty));
        arena(-1);
        global.bossdifficulty = c.difficulty;
        auto* s = stone();
        s->phase = c.phase;
        s->shootTime = c.shootTime;
        blow_at_26(*s);
        EXPECT_EQ(made(), c.made);
        EXPECT_EQ(s->shootTime, c.shootTime + 1) << "raised also after an empty volley";
        EXPECT_EQ(voices(snd_saxstone_blow), 1);
        for (oBadNoteBomb* b : with<oBadNoteBomb>()) {
            EXPECT_EQ(b->x, 80);
            EXPECT_EQ(b->y, 160);
        }
    }
}

// A hit in the blow before frame 26 leaves that pass without a volley; after it, the volley is
// out. Either way the next volley after the hurt is volley 0; a note while hurt still hits.
TEST_F(Saxstone, AGoodNoteHitsInEveryState) {
    struct Case {
        int frame;
        bool volley_out;
    };
    for (const Case& c : {Case{20, false}, Case{30, true}}) {
        SCOPED_TRACE(c.frame);
        arena(-1);
        for (int p : {898, 900, 902})
            make<oGlasspainting>(40, 80)->sprite_index = p;
        make<oDarkChimera>(300, 40)->active = 0;
        auto* s = stone();
        s->alarm[0] = -1;
        s->shootTime = 2;
        s->sprite_index = kBlow;
        s->image_index = 0;
        steps(c.frame);
        s->on_good_note(*make<oGoodNote>(48, 200));
        EXPECT_EQ(s->sprite_index, kHurt);
        EXPECT_EQ(s->shootTime, 0);
        EXPECT_EQ(s->phase, 1);
        EXPECT_EQ(s->hp, 3);
        EXPECT_EQ(bar_hp(), 23);
        EXPECT_EQ(count<oGoodNote>(), 0);
        EXPECT_EQ(effects(1077), 1);
        std::vector<int> flickered;
        for (oGlasspainting* p : with<oGlasspainting>())
            if (p->alarm[0] == 1) flickered.push_back(p->sprite_index);
        std::sort(flickered.begin(), flickered.end());
        EXPECT_EQ(flickered, (std::vector<int>{898, 900}));
        EXPECT_EQ(count<oLavaball>(), c.volley_out ? 1 : 0);
        // Hurt: a second note hits too, and the animation runs on.
        steps(3);
        s->on_good_note(*make<oGoodNote>(48, 200));
        EXPECT_EQ(s->image_index, 3) << "not restarted";
        EXPECT_EQ(s->phase, 2);
        EXPECT_EQ(bar_hp(), 22);
        // The hurt ends (10 frames), the cue sounds 39 steps later and the next blow 79 after the
        // end.
        int end = -1, cue = -1, blow = -1;
        audio_stop_all();
        for (int st = 1; st <= 100 && blow < 0; ++st) {
            steps(1);
            if (end < 0 && s->sprite_index == kIdle) end = st;
            if (cue < 0 && voices(snd_cue) > 0) cue = st;
            if (s->sprite_index == kBlow) blow = st;
        }
        EXPECT_EQ(end, 7);
        EXPECT_EQ(cue, end + 39);
        EXPECT_EQ(blow, end + 79);
        clear_projectiles();
        steps(26);
        EXPECT_EQ(count<oBadNoteBomb>(), 3) << "volley 0 of the second table";
        EXPECT_EQ(first<oBadNoteBomb>()->alarm[0] > 0, true);
    }
}

TEST_F(Saxstone, TheFistOnlyBounces) {
    arena(40);
    auto* s = stone();
    oFist* f = fist_at(48, 180, -1);
    s->on_fist(*f);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    EXPECT_EQ(effects(1073), 1);
    EXPECT_EQ(s->hp, 4);
    oFist* spent = fist_at(48, 180, -1);
    spent->used = 1;
    s->on_fist(*spent);
    EXPECT_EQ(spent->returning, 0);
    EXPECT_EQ(effects(1073), 1);
}

// The invincible hero is shoved right at every step of contact, also on the defeat step.
TEST_F(Saxstone, ShovesTheHeroEvenOnItsDefeatStep) {
    arena(60);
    auto* fg = make<oForeground>(0, 0);
    auto* c = make<oDarkChimera>(300, 40);
    c->active = 0;
    c->speed = 0;
    auto* s = stone();
    s->alarm[0] = -1;
    hero()->inviTimer = 50;
    for (int st = 0; st < 2; ++st) {
        hero()->xspeed = 0;
        hero()->onIce = 0;
        steps(1);
        EXPECT_EQ(hero()->onIce, 1);
        EXPECT_EQ(hero()->xspeed, 3);
    }
    set_bar_hp(1);
    s->hp = 1;
    s->on_good_note(*make<oGoodNote>(48, 200));
    hero()->x = 60;
    hero()->xspeed = 0;
    steps(1);
    EXPECT_EQ(count<oSaxstone>(), 0);
    EXPECT_EQ(hero()->xspeed, 3) << "the contact test runs after the defeat";
    EXPECT_EQ(c->x, 48);
    EXPECT_EQ(c->y, 224 - 48);
    EXPECT_EQ(c->alarm[2], 1);
    EXPECT_EQ(c->dead, 0);
    EXPECT_EQ(fg->alarm[5], 1);
    EXPECT_EQ(effects(639), 30);
    EXPECT_EQ(bar_hp(), 0);
}

// Its body hurts and shoves from 42 px each side of it up to 94 px above its foot: the hero's box
// just inside the top and the front edge is shoved, a pixel further out it is not.
TEST_F(Saxstone, ItsBodyShovesOnlyWithinItsEdges) {
    struct Case {
        const char* where;
        int left, bottom; // the hero's box's left side and bottom row
        bool shoved;
    };
    const int x = 48, y = 224;
    for (Case c : {Case{"on its top", x, y - 94, true}, Case{"above it", x, y - 95, false},
                   Case{"at its front", x + 42, y, true}, Case{"ahead of it", x + 43, y, false}}) {
        SCOPED_TRACE(c.where);
        arena(200);
        auto* s = stone();
        s->alarm[0] = -1;
        oPlayer& h = *hero();
        h.x += static_cast<float>(c.left - h.bbox_left());
        h.y += static_cast<float>(c.bottom - h.bbox_bottom());
        h.xspeed = 0;
        h.onIce = 0;
        s->step();
        EXPECT_EQ(h.onIce == 1, c.shoved);
    }
}

TEST_F(Saxstone, FightsAloneWithoutABarOrAChimera) {
    arena(-1);
    auto* s = stone();
    steps(120);
    for (int i = 0; i < 4; ++i)
        s->on_good_note(*make<oGoodNote>(48, 200));
    steps(1);
    EXPECT_EQ(count<oSaxstone>(), 0);
}

} // namespace
} // namespace kv::test
