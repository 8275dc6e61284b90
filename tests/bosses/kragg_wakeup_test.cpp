// Kragg before the fight: the wake-up that drops the spiked platforms, and the chase. Alarm
// numbers as the runtime counts them: those set by the dialogue's end count as set (the music
// 1 step later, the first throw 100); alarm 1 after a catch or a hurt and alarm 3 after a shot
// fire 29 steps after their animation end (30), the walk's end 119 steps after alarm 1 (alarm 3
// = 120 from alarm 1), the shot 29 steps after the walk's end (alarm 4 from alarm 3), and the
// throw after a walk 30 (alarm 2, armed by the higher alarm 3).
#include <set>

#include "core/controller.h"
#include "core/sound.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "kragg_fixture.h"
#include "platforms/moving_platforms.h"
#include "story/dialogue.h"

namespace kv::test {
namespace {

constexpr int kWakeup = spr_kragg_wakeup, kIdle = spr_kragg_idle, kStomp = spr_kragg_stomp,
              kWalk = spr_kragg_walkback, kThrow1 = spr_kragg_throw1, kThrow2 = spr_kragg_throw2;
constexpr int kCatch = spr_kragg_throw3, kShoot1 = spr_kragg_shoot1, kShoot3 = spr_kragg_shoot3,
              kShoot2 = spr_kragg_shoot2, kHurt = spr_kragg_hurt;

class KraggBefore : public KraggTest {
  protected:
    std::map<int, std::set<int>> heard_; // the sound instances seen playing, by sound
    void listen() {
        for (const AudioVoiceState& v : audio_debug_playing())
            heard_[v.sound].insert(v.instance);
    }
    int starts(int snd) { return static_cast<int>(heard_[snd].size()); }
    // Steps once and notes the sounds that play.
    void step_listening(int n = 1) {
        for (int i = 0; i < n; ++i) {
            steps(1);
            listen();
        }
    }
    // The dialogue with bonus 16 read to its end.
    void end_dialogue() {
        auto* box = make<oCS_Text>(-100, -100);
        cutscene_end(*box, 16);
        box->instance_destroy();
    }
    static std::vector<std::string> rows(const oCS_Text& box) {
        std::vector<std::string> out;
        for (int i = 0; i < box.rows(); ++i)
            out.push_back(box.row(i, 0) + "|" + box.row(i, 1));
        return out;
    }
};

// Both kinds play the wake-up sounds at frames 20, 100, 147 and 153, then open their dialogue on
// the hero (bonus 16); the chase also turns the hero to the right.
TEST_F(KraggBefore, TheWakeUpsSoundsAndTheDialogue) {
    for (const bool chase : {false, true}) {
        level(kragg_arena(), std::pair<float, float>{100, kFloor});
        heard_.clear();
        hero()->dirx = -1;
        Instance* k = chase ? static_cast<Instance*>(make<oKraggChase>(400, kFloor))
                            : static_cast<Instance*>(make<oKraggWakeup>(400, kFloor));
        EXPECT_EQ(k->sprite_index, kWakeup);
        EXPECT_FLOAT_EQ(k->image_xscale, -1);
        EXPECT_DOUBLE_EQ(k->depth, -9);
        std::vector<int> at;
        for (int f = 1; f <= 189; ++f) {
            const int before = starts(93) + starts(94) + starts(41);
            step_listening();
            if (starts(93) + starts(94) + starts(41) > before) at.push_back(f);
        }
        EXPECT_EQ(at, (std::vector<int>{20, 100, 147, 153})) << chase;
        EXPECT_EQ(starts(41), 2);
        EXPECT_FALSE(instance_exists<oCS_Text>());
        steps(1);
        EXPECT_EQ(k->sprite_index, kIdle);
        ASSERT_EQ(instance_number<oCS_Text>(), 1);
        const oCS_Text* box = first<oCS_Text>();
        EXPECT_DOUBLE_EQ(box->bonus, 16);
        EXPECT_FLOAT_EQ(box->xstart, hero()->x);
        EXPECT_FLOAT_EQ(box->ystart, hero()->y);
        if (chase) {
            EXPECT_EQ(rows(*box),
                      (std::vector<std::string>{"MR. KRAGG|YOU'RE STILL HERE? I'LL TEACH YOU NOT "
                                                "TO DISTURB A SCORPION'S SLEEP!",
                                                "MR. KRAGG|I'LL CUT YOU INTO PIECES!"}));
            EXPECT_DOUBLE_EQ(hero()->dirx, 1);
        } else {
            EXPECT_EQ(
                rows(*box),
                (std::vector<std::string>{
                    "MR. KRAGG|WHO DARES DISTURB MY BEAUTY SLEEP? YOU WILL NOT GET AWAY WITH THIS!",
                    "MR. KRAGG|DROWN IN LAVA!"}));
            EXPECT_DOUBLE_EQ(hero()->dirx, -1);
        }
    }
}

TEST_F(KraggBefore, WithoutAHeroBothStayIdleAfterWakingUp) {
    level(kragg_arena());
    auto* w = make<oKraggWakeup>(400, kFloor);
    auto* c = make<oKraggChase>(200, kFloor);
    steps(400);
    EXPECT_EQ(w->sprite_index, kIdle);
    EXPECT_EQ(c->sprite_index, kIdle);
    EXPECT_FALSE(instance_exists<oCS_Text>());
    EXPECT_FLOAT_EQ(c->x, 200);
}

// The stomp at frame 28 sets every spiked platform falling, each with its own gravity, and 30
// steps later the wake-up's music plays from slot 3, until stop_all_music.
TEST_F(KraggBefore, TheStompDropsTheSpikedPlatformsAndStartsTheMusic) {
    for (const int platforms : {2, 0}) {
        level(kragg_arena(), std::pair<float, float>{100, kFloor});
        heard_.clear();
        auto* w = make<oKraggWakeup>(400, kFloor);
        for (int i = 0; i < platforms; ++i)
            make<oSpikeplatform>(150 + 100 * i, 80);
        sprite_set_framed(*w, kIdle, 0);
        end_dialogue();
        EXPECT_EQ(w->sprite_index, kStomp);
        step_listening(27);
        for (oSpikeplatform* p : with<oSpikeplatform>())
            EXPECT_FLOAT_EQ(p->gravity, 0);
        step_listening();
        EXPECT_EQ(starts(153), 1);
        std::set<float> gravities;
        for (oSpikeplatform* p : with<oSpikeplatform>()) {
            EXPECT_GE(p->gravity, 0.1f);
            EXPECT_LE(p->gravity, 0.3f);
            gravities.insert(p->gravity);
        }
        EXPECT_EQ(static_cast<int>(gravities.size()), platforms);
        EXPECT_EQ(w->alarm[0], 30);
        steps(29);
        EXPECT_FALSE(audio_is_playing(mus_chase));
        steps(1);
        EXPECT_EQ(game()->music[3], mus_chase);
        EXPECT_TRUE(audio_is_playing(mus_chase));
        EXPECT_EQ(until([&] { return w->sprite_index == kIdle; }), 66 - 28 - 30);
        stop_all_music();
        steps(1);
        EXPECT_FALSE(audio_is_playing(mus_chase));
    }
}

class KraggChase : public KraggBefore {
  protected:
    oKraggChase* c = nullptr;
    // A 1600-pixel floor with the hero ahead of the chase, the dialogue over.
    void begin(float cx, float hero_x = 700) {
        level(kragg_arena(100), std::pair<float, float>{hero_x, kFloor});
        harmless();
        c = make<oKraggChase>(cx, kFloor);
        sprite_set_framed(*c, kIdle, 0);
    }
    int until_state(int sprite, int limit = 3000) {
        return until([&] { return c->sprite_index == sprite; }, limit);
    }
    // The catch about to end.
    void catch_ends() {
        sprite_set_framed(*c, kCatch, 0);
        c->image_index = 23;
        steps(1);
    }
};

TEST_F(KraggChase, AfterTheDialogueTheMusicThenTheThrowAndTheCatch) {
    begin(200);
    end_dialogue();
    EXPECT_EQ(c->alarm[2], 100);
    steps(1);
    EXPECT_EQ(game()->music[3], mus_caves_fight);
    EXPECT_TRUE(audio_is_playing(mus_caves_fight));
    EXPECT_EQ(until_state(kThrow1), 99);
    EXPECT_EQ(until_state(kThrow2), 66);
    ASSERT_EQ(instance_number<oKraggScissor>(), 1);
    EXPECT_FLOAT_EQ(first<oKraggScissor>()->xstart, 100);
    EXPECT_EQ(voices(snd_whoosh), 1);
    ASSERT_GT(until_state(kCatch), 0);
    EXPECT_EQ(until([] { return instance_number<oKraggScissor>() == 0; }), 9);
    stop_all_music();
    steps(1);
    EXPECT_FALSE(audio_is_playing(mus_caves_fight));
}

// A catch in the left half leads through a walk to the next throw; in the right half through a
// walk to the shot, which throws one ball, then two idle waits to the throw.
TEST_F(KraggChase, TheCycleThrowsInTheLeftHalfAndShootsInTheRight) {
    begin(600);
    catch_ends();
    EXPECT_EQ(c->sprite_index, kIdle);
    EXPECT_DOUBLE_EQ(c->gonnashoot, 0);
    EXPECT_EQ(until_state(kWalk), 29);
    EXPECT_DOUBLE_EQ(c->xspeed, 2);
    EXPECT_EQ(until_state(kIdle), 119);
    EXPECT_FLOAT_EQ(c->x, 600 + 2 * 119); // alarm 3 stops him before the step's move
    EXPECT_EQ(until_state(kThrow1), 30);

    begin(900);
    catch_ends();
    EXPECT_DOUBLE_EQ(c->gonnashoot, 1);
    EXPECT_EQ(until_state(kWalk), 29);
    EXPECT_EQ(until_state(kIdle), 119);
    EXPECT_EQ(until_state(kShoot1), 29);
    EXPECT_EQ(until_state(kShoot3), 29);
    EXPECT_EQ(until([] { return instance_exists<oBlueball>(); }), 10);
    EXPECT_FLOAT_EQ(first<oBlueball>()->xstart, c->x - 80);
    EXPECT_FLOAT_EQ(first<oBlueball>()->ystart, kFloor - 114);
    EXPECT_EQ(until_state(kShoot2), 35);
    EXPECT_EQ(until_state(kIdle), 22);
    EXPECT_DOUBLE_EQ(c->gonnashoot, 0);
    EXPECT_EQ(c->alarm[3], 29);
    EXPECT_EQ(until_state(kThrow1), 29 + 30);
}

// A walk goes on (right) while he is in view or not right of his start, otherwise back (left,
// the animation reversed); past the room's right edge the walk never stops and he is gone once
// he is 320 beyond it.
TEST_F(KraggChase, TheWalksWayAndTheEndPastTheRightEdge) {
    struct Case {
        float x, xstart_shift;
        double xspeed;
        float image_speed;
    };
    for (const Case c0 : {Case{600, -200, 2, 1}, Case{1200, -600, -2, -1}, Case{1200, 0, 2, 1},
                          Case{1200, 600, 2, 1}}) {
        begin(c0.x);
        c->xstart += c0.xstart_shift;
        c->alarm1();
        EXPECT_DOUBLE_EQ(c->xspeed, c0.xspeed) << c0.x;
        EXPECT_FLOAT_EQ(c->image_speed, c0.image_speed) << c0.x;
    }
    begin(1590);
    const int id = c->id;
    c->alarm1(); // out of view, but not right of where he stands: on to the right
    EXPECT_DOUBLE_EQ(c->xspeed, 2);
    steps(6);
    EXPECT_EQ(c->alarm[3], -1);
    EXPECT_EQ(until([&] { return instance_find<oKraggChase>(id) == nullptr; }),
              160); // from 1602 to 1922
}

TEST_F(KraggChase, ContactPushesTheHeroLeftOnIceAndHurtsHim) {
    begin(400, 380);
    global.cheat[kCheatInvincible] = 0;
    steps(1);
    EXPECT_TRUE(hurt());
    EXPECT_DOUBLE_EQ(hero()->onIce, 1);
    EXPECT_DOUBLE_EQ(hero()->xspeed, -3);
}

// A returning scissor starts the catch in any state; a ball in his band interrupts him without
// stopping his walk; one outside the band flies on.
TEST_F(KraggChase, TheCatchAndTheBallHits) {
    begin(400, 100);
    auto* s = make<oKraggScissor>(380, kFloor - 8);
    s->hspeed = 0;
    steps(1);
    EXPECT_EQ(c->sprite_index, kIdle); // not yet returning
    s->returning = 1;
    steps(1);
    EXPECT_EQ(c->sprite_index, kCatch);

    begin(400, 100);
    c->alarm1();
    steps(3);
    const int out = make<oBlueball>(c->x - 20, c->y - 75)->id;
    instance_find<oBlueball>(out)->direction = 180;
    steps(1);
    EXPECT_NE(instance_find<oBlueball>(out), nullptr);
    EXPECT_EQ(c->sprite_index, kWalk);
    make<oBlueball>(c->x - 20, c->y - 30)->direction = 180;
    make<oKraggScissor>(100, 100);
    const float x = c->x;
    steps(1);
    EXPECT_EQ(c->sprite_index, kHurt);
    EXPECT_EQ(effects(1080), 1);
    EXPECT_EQ(voices(snd_kragg_hit), 1);
    EXPECT_EQ(instance_number<oKraggScissor>(), 0);
    for (int a = 1; a <= 4; ++a)
        EXPECT_EQ(c->alarm[static_cast<size_t>(a)], -1) << a;
    EXPECT_DOUBLE_EQ(c->xspeed, 2);
    EXPECT_FLOAT_EQ(c->x, x + 2);
    EXPECT_EQ(until_state(kIdle), 64);
    EXPECT_EQ(until_state(kWalk), 29);
}

// After a hit during a walk back the hurt runs backwards and ends at once, and image_speed stays
// -1 into the next (forward) walk until alarm 3 puts it back; gonnashoot survives the hit.
TEST_F(KraggChase, AHitDuringAWalkBackKeepsTheAnimationReversed) {
    begin(1200);
    c->xstart = 600;
    c->gonnashoot = 1;
    c->alarm1();
    ASSERT_FLOAT_EQ(c->image_speed, -1);
    steps(2);
    make<oBlueball>(c->x - 20, c->y - 30)->direction = 180;
    steps(1);
    EXPECT_EQ(c->sprite_index, kHurt);
    steps(1);
    EXPECT_EQ(c->sprite_index, kIdle);
    EXPECT_DOUBLE_EQ(c->gonnashoot, 1);
    c->x = c->xstart;
    ASSERT_GT(until_state(kWalk), 0);
    EXPECT_DOUBLE_EQ(c->xspeed, 2);
    EXPECT_FLOAT_EQ(c->image_speed, -1);
    ASSERT_GT(until_state(kIdle), 0);
    EXPECT_FLOAT_EQ(c->image_speed, 1);
    EXPECT_EQ(until_state(kShoot1), 29);
}

TEST_F(KraggChase, FootstepsAtTheWalksFrames) {
    begin(300);
    heard_.clear();
    c->alarm1();
    std::vector<int> at;
    for (int f = 1; f <= 59; ++f) {
        const int before = starts(51);
        step_listening();
        if (starts(51) > before) at.push_back(f);
    }
    EXPECT_EQ(at, (std::vector<int>{1, 17, 31, 47}));
}

} // namespace
} // namespace kv::test
